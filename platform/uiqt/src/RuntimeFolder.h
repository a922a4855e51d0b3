// RuntimeFolder: Qt keeps a session's files under XDG_RUNTIME_DIR; where it is not set (a root
// shell, su, a container) Qt says so on the terminal and makes a folder of its own in /tmp. The
// display sets it, before Qt starts, to a folder of the user's own in the temporary folder.
#pragma once

namespace uiqt {

// Where XDG_RUNTIME_DIR is not set: makes "corvane-runtime-<uid>" in the temporary folder (mode
// 0700), kept from run to run so that a run ended by a signal leaves nothing behind, and sets it
// there. A folder of that name that is not this user's own private folder (another user made it
// first, or it is a link) is not used, and Qt speaks as before.
void UsePrivateRuntimeFolder();

}  // namespace uiqt
