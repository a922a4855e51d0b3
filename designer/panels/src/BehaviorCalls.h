// How the behaviour panel's sources read a behaviour and a command's parameter text, and make a
// free command (names are read through PanelCalls.h).
// Private to designer/panels.
#pragma once

#include <cstdint>
#include <string>

#include "PanelCalls.h"
#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/ComPtr.h"
#include "schematic/BehaviorInterfaces.h"
#include "schematic/Classes.h"

namespace designer::BehaviorCalls {

// The stored name of the diagram-load event and the name the panel shows for it.
inline constexpr const char* kStoredLoadDiagramEvent = "VXGOnLoadDiagram";
inline constexpr const char* kShownLoadDiagramEvent = "OnLoadDiagram";

// What tells a behaviour of the project from the others.
struct Identity {
  std::string eventName;
  std::string objectTypeName;
  int32_t metaType = 0;
};

inline Identity IdentityOf(IVxBehavior& behavior) {
  Identity identity;
  identity.eventName = panels::TextOf(behavior, &IVxBehavior::EventName);
  LONG metaType = 0;
  com::ThrowIfFailed(behavior.MetaType(&metaType));
  identity.metaType = metaType;
  identity.objectTypeName = panels::TextOf(behavior, &IVxBehavior::ObjectTypeName);
  return identity;
}

inline std::string ParameterOf(IVxCommand& command) {
  return panels::TextOf(command, &IVxCommand::Parameter);
}

// A new VxCommand, attached to no behaviour.
inline com::ComPtr<IVxCommand> NewCommand(const std::string& name, const std::string& parameter) {
  com::ComPtr<IVxCommand> command;
  com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxCommand, &command));
  com::ThrowIfFailed(command->SetName(name));
  com::ThrowIfFailed(command->SetParameter(parameter));
  return command;
}

}  // namespace designer::BehaviorCalls
