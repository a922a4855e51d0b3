// DisplayLoss: a display whose person's screen goes away (the X server ended) under the program.
// The display says so through DisplayWentAway before its toolkit would end the process, and
// touches the toolkit no more. By default the process then ends with status 1 (the lost handler
// of ui/Display.h first), as the toolkit would end it. A program whose work winds down without
// a person (an import undone as after Cancel) asks to run on instead: the display is dropped, the
// program runs headless from then, and DisplayGone() says so.
#pragma once

namespace ui {

void SetRunOnWhenDisplayGoes(bool runOn);
void DisplayWentAway();
bool DisplayGone();

}  // namespace ui
