// The record of executed commands: every Execute of a VxCommand in this
// process, as "Name" or "Name#Parameter", in order.
#pragma once

#include <string>
#include <vector>

namespace schematic {

std::vector<std::string> ExecutedCommands();
void ClearExecutedCommands();

}  // namespace schematic
