/*
 * Keeps process-wide records of executed commands and calls, plus scripted answers looked up by
 * command name. All functions go through State and hold its one mutex for their whole body. The
 * mutex is not recursive, so none of them may call another while holding it.
 */
#include "CallRecord.h"

#include <map>
#include <mutex>

namespace schematic {
namespace {

struct Records {
  std::mutex mutex;
  std::vector<std::string> executed;
  std::vector<std::string> calls;
  std::map<std::string, CommandAnswers> scripts;
};

// The local static is built on first use, so recording works even from another file's static
// initialisation.
Records& State() {
  static Records records;
  return records;
}

}  // namespace

std::vector<std::string> ExecutedCommands() {
  std::lock_guard lock(State().mutex);
  // The copy is made before the lock is released, so the caller can walk it while other threads
  // keep recording.
  return State().executed;
}

void ClearExecutedCommands() {
  std::lock_guard lock(State().mutex);
  State().executed.clear();
}

std::vector<std::string> RecordedCalls() {
  std::lock_guard lock(State().mutex);
  return State().calls;
}

void ClearRecordedCalls() {
  std::lock_guard lock(State().mutex);
  State().calls.clear();
}

void ScriptCommand(const std::string& name, CommandAnswers answers) {
  std::lock_guard lock(State().mutex);
  // Scripting a name again replaces its earlier answers.
  State().scripts[name] = std::move(answers);
}

void ClearCommandScripts() {
  std::lock_guard lock(State().mutex);
  State().scripts.clear();
}

void RecordExecutedCommand(const std::string& command) {
  std::lock_guard lock(State().mutex);
  State().executed.push_back(command);
}

void RecordCall(const std::string& call) {
  std::lock_guard lock(State().mutex);
  State().calls.push_back(call);
}

CommandAnswers ScriptedAnswers(const std::string& name) {
  std::lock_guard lock(State().mutex);
  // Uses find rather than operator[], which would add an empty script for each unknown name. A
  // found script is copied and stays in place for the next command.
  auto found = State().scripts.find(name);
  return found == State().scripts.end() ? CommandAnswers{} : found->second;
}

}  // namespace schematic
