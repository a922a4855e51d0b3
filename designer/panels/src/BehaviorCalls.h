// How the behaviour panel's sources read a behaviour and a command's parameter text, and make a
// free command (names are read through PanelCalls.h).
// Private to designer/panels.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>

#include "PanelCalls.h"
#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/ComPtr.h"
#include "com/VbError.h"
#include "schematic/BehaviorInterfaces.h"
#include "schematic/Classes.h"
#include "ui/CommandButton.h"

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

inline int32_t MetaTypeOf(IVxBehavior& behavior) {
  LONG metaType = 0;
  com::ThrowIfFailed(behavior.MetaType(&metaType));
  return metaType;
}

inline Identity IdentityOf(IVxBehavior& behavior) {
  Identity identity;
  identity.eventName = panels::TextOf(behavior, &IVxBehavior::EventName);
  identity.metaType = MetaTypeOf(behavior);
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

// Joins an item to the text built so far with "&&"; an empty text takes the item as it is.
inline void AppendItem(std::string& text, const std::string& item) {
  text = text.empty() ? item : text + "&&" + item;
}

// A grid row as an item position, which is 16-bit: beyond, an overflow (error 6).
inline int16_t ItemPosition(int32_t row) {
  if (row < std::numeric_limits<int16_t>::min() || row > std::numeric_limits<int16_t>::max())
    throw com::VbError(com::kVbOverflow);
  return static_cast<int16_t>(row);
}

// Whether a command name is one of `names`, compared exactly.
template <size_t N>
bool IsNamedIn(const std::string& name, const std::string_view (&names)[N]) {
  return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// A host may lack any of its list buttons.
inline void SetHostButtonVisible(ui::CommandButton* button, bool visible) {
  if (button) button->SetVisible(visible);
}

}  // namespace designer::BehaviorCalls
