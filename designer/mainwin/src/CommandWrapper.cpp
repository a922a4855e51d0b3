/*
 * Turns command texts such as "CommandFitAll" into command objects of the outside library, and
 * runs or queries them. Every query goes through GetCommand, which filters out the texts the main
 * window serves itself, and then GetCommandVXG, which creates an object once and caches it.
 * Queries swallow failures, while ExecuteCommand passes on those of the command's run.
 */
#include "mainwin/CommandWrapper.h"

#include <memory>

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/ErrorInfo.h"
#include "foundation/Start.h"
#include "schematic/Classes.h"
#include "win/Text.h"

namespace designer {

namespace {

// These texts get no command object, so they read as disabled and unchecked, and their tooltip and
// status are the text itself.
bool IsServedByMainWindow(const std::string& text) {
  return text == "Undo" || text == "Redo" || text == "LayoutExecute" || text == "LayoutEditParams";
}

// A text member of the command, or `text` itself without a command object; `label` and the
// description on failure.
std::string CommandText(CommandWrapper& wrapper, const std::string& text, const char* label,
                        HRESULT (IVxCommand::*member)(com::Bstr*)) {
  try {
    auto command = wrapper.GetCommand(text);
    if (!command) return text;
    com::Bstr value;
    com::ThrowIfFailed((command.Get()->*member)(&value));
    return value.str();
  } catch (const std::exception& failure) {
    // Clears the thread's COM error object, so that the failure handled here is not picked up with
    // a later one.
    SetErrorInfo(0, nullptr);
    return std::string(label) + failure.what();
  }
}

// A missing command object and a failure both read as false, so a command that cannot be created
// looks disabled.
bool CommandFlag(CommandWrapper& wrapper, const std::string& text,
                 HRESULT (IVxCommand::*member)(VARIANT_BOOL*)) {
  try {
    auto command = wrapper.GetCommand(text);
    if (!command) return false;
    VARIANT_BOOL value = VARIANT_FALSE;
    com::ThrowIfFailed((command.Get()->*member)(&value));
    return value != VARIANT_FALSE;
  } catch (const std::exception&) {
    SetErrorInfo(0, nullptr);
    return false;
  }
}

}  // namespace

// A disabled or unavailable command is skipped silently; the enabled check has already cached the
// object that is run here.
void CommandWrapper::ExecuteCommand(const std::string& text) {
  if (!IsCommandEnabled(text)) return;
  if (auto command = GetCommand(text)) com::ThrowIfFailed(command->Execute());
}

bool CommandWrapper::IsCommandEnabled(const std::string& text) {
  return CommandFlag(*this, text, &IVxCommand::Enabled);
}

bool CommandWrapper::IsCommandChecked(const std::string& text) {
  return CommandFlag(*this, text, &IVxCommand::Checked);
}

std::string CommandWrapper::GetCommandToolTip(const std::string& text) {
  return CommandText(*this, text, "(GetCommandToolTip) ", &IVxCommand::ToolTip);
}

std::string CommandWrapper::GetCommandStatus(const std::string& text) {
  return CommandText(*this, text, "(GetCommandStatus) ", &IVxCommand::StatusText);
}

com::ComPtr<IVxCommand> CommandWrapper::GetCommand(const std::string& text) {
  if (IsServedByMainWindow(text)) return nullptr;
  return GetCommandVXG(text);
}

com::ComPtr<IVxCommand> CommandWrapper::GetCommandVXG(const std::string& text) {
  if (!Start::Program().g_oProject || text.empty()) return nullptr;
  // The cache ignores case but covers the whole text, parameter included, so the four
  // "CommandSymmetry#..." texts get four separate objects.
  const std::string key = win::ToUpper(text);
  if (auto cached = commands_.find(key); cached != commands_.end()) return cached->second;
  try {
    com::ComPtr<IVxCommand> command;
    com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxCommand, &command));
    const size_t hash = text.find('#');
    const std::string name = hash == std::string::npos ? text : text.substr(0, hash);
    const std::string parameter = hash == std::string::npos ? "" : text.substr(hash + 1);
    com::ThrowIfFailed(command->SetName(name));
    com::ThrowIfFailed(command->SetParameter(parameter));
    // Stored only after name and parameter are set, so a failed attempt leaves no entry and the
    // next call tries again.
    commands_.emplace(key, command);
    return command;
  } catch (const com::ComError& failure) {
    throw com::ComError(failure.Number(), failure.Description() + ": " + text,
                        "CommandWrapper.GetCommandVXG");
  }
}

// A new wrapper starts with an empty cache; without a project object the present wrapper stays.
void CreateCommandWrapper() {
  if (Start::Program().g_oProject)
    Start::Program().g_oCommandWrapper = std::make_shared<CommandWrapper>();
}

}  // namespace designer
