// VexloUtilsExt: the project commands the main window and shutdown share.
#pragma once

namespace designer::VexloUtilsExt {

// Asks the dataset manager to close the current project.
void CloseProject();

}  // namespace designer::VexloUtilsExt
