// UIInit: what a module calls first at start-up to prepare the user-interface library.
#pragma once

namespace morrow {

// Prepares the library once per process (later calls find it prepared): the toolkit the
// library's windows live in.
void QwUIInit();
bool IsUIInitialized();

}  // namespace morrow
