// CommandWrapper: the cache of outside command objects by command text, one instance in
// Start::Program().g_oCommandWrapper; every state refresh makes a new, empty one.
//
// A command text is Name or Name#Parameter, split at the first "#" (further "#" belong to the
// parameter). "Undo", "Redo", "LayoutExecute" and "LayoutEditParams" (compared exactly) and ""
// are served by the main window itself and have no command object. Texts that differ only in
// letter case share one object.
#pragma once

#include <map>
#include <string>

#include "schematic/BehaviorInterfaces.h"

namespace designer {

class CommandWrapper {
 public:
  // Executes the command when it is enabled; an error of the execution reaches the caller.
  void ExecuteCommand(const std::string& text);
  // False when the command has no object or any failure occurs.
  bool IsCommandEnabled(const std::string& text);
  bool IsCommandChecked(const std::string& text);
  // The text itself without a command object; "(GetCommandToolTip) <description>" on failure.
  std::string GetCommandToolTip(const std::string& text);
  // The text itself without a command object; "(GetCommandStatus) <description>" on failure.
  std::string GetCommandStatus(const std::string& text);
  // None for the texts the main window serves itself; else GetCommandVXG.
  com::ComPtr<IVxCommand> GetCommand(const std::string& text);
  // The cached command object of the text, made on first use; none without the project
  // object or for "". A failed creation is not cached and raises an error with the source
  // "CommandWrapper.GetCommandVXG" and the description "<description>: <text>".
  com::ComPtr<IVxCommand> GetCommandVXG(const std::string& text);

  size_t Count() const { return commands_.size(); }

 private:
  // Keyed by the text in upper case.
  std::map<std::string, com::ComPtr<IVxCommand>> commands_;
};

// A new, empty command cache in Start::Program().g_oCommandWrapper, when the project object exists.
void CreateCommandWrapper();

}  // namespace designer
