// The pages and cells are public (surveycore/SpillPages.h): modules that hold what grows with a
// book use them too.
#pragma once

#include "surveycore/SpillPages.h"
