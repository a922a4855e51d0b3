// A test program is the host of the windows it drives: its message boxes carry "Test".
#include "ui/Application.h"

namespace {

const bool kHostTitleSet = (ui::App().SetHostTitle("Test"), true);

}  // namespace
