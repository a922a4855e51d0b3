// What Rendula hands to the hosts that link it; the rest of the library stays hidden.
#pragma once

#define RENDULA_EXPORT __attribute__((visibility("default")))
