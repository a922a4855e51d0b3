// The model's side of CommandLog.h: what its members add to the records and read of the
// scripts.
#pragma once

#include <string>

#include "schematic/CommandLog.h"

namespace schematic {

void RecordExecutedCommand(const std::string& command);
void RecordCall(const std::string& call);
// The scripted answers for commands of `name` (all unset when none were scripted).
CommandAnswers ScriptedAnswers(const std::string& name);

}  // namespace schematic
