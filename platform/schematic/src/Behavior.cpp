/*
 * Holds the link between an event name, an object type and a command, and lets callers read and
 * change it. Setters validate what later code relies on: the meta type stays in range and the
 * command is the model's own class. The project is reached through a plain pointer that Detach
 * clears, after which Delete is refused.
 */
#include "Behavior.h"

#include "Member.h"
#include "VxProject.h"
#include "schematic/Errors.h"

namespace schematic {

// Stores metaType as given. CheckMetaType is static so that a creator can test the value before
// there is an object.
Behavior::Behavior(VxProject* project, std::string eventName, LONG metaType,
                   std::string objectTypeName)
    : project_(project),
      eventName_(std::move(eventName)),
      metaType_(metaType),
      objectTypeName_(std::move(objectTypeName)) {}

void Behavior::CheckMetaType(LONG metaType) {
  if (metaType < 0 || metaType > 6)
    Refuse(E_INVALIDARG, "Meta type " + std::to_string(metaType) + " is not one of 0 to 6.");
}

HRESULT Behavior::EventName(com::Bstr* name) {
  return Member("IVxBehavior.EventName", [&] { PutText(name, eventName_); });
}
HRESULT Behavior::SetEventName(const com::Bstr& name) {
  return Member("IVxBehavior.SetEventName", [&] { eventName_ = name.str(); });
}
HRESULT Behavior::MetaType(LONG* metaType) {
  return Member("IVxBehavior.MetaType", [&] {
    com::RequireOut(metaType);
    *metaType = metaType_;
  });
}
HRESULT Behavior::SetMetaType(LONG metaType) {
  return Member("IVxBehavior.SetMetaType", [&] {
    // Checked first, so a refused value such as 7 leaves the old meta type in place.
    CheckMetaType(metaType);
    metaType_ = metaType;
  });
}
HRESULT Behavior::ObjectTypeName(com::Bstr* name) {
  return Member("IVxBehavior.ObjectTypeName", [&] { PutText(name, objectTypeName_); });
}
HRESULT Behavior::SetObjectTypeName(const com::Bstr& name) {
  return Member("IVxBehavior.SetObjectTypeName", [&] { objectTypeName_ = name.str(); });
}
HRESULT Behavior::Command(IVxCommand** command) {
  return Member("IVxBehavior.Command",
                [&] { return PutObject(command, static_cast<IVxCommand*>(command_.Get())); });
}
HRESULT Behavior::SetCommand(IVxCommand* command) {
  return Member("IVxBehavior.SetCommand", [&] {
    // The cast yields null both for a null argument and for a foreign implementation of
    // IVxCommand. The next line tells them apart: null clears the command, a foreign object is
    // refused. CommandPtr depends on this, as it returns a VxCommand.
    auto* own = dynamic_cast<VxCommand*>(command);
    if (command && !own) Refuse(E_INVALIDARG, "The command is not a VxCommand object.");
    command_ = own;
  });
}
HRESULT Behavior::Delete() {
  return Member("IVxBehavior.Delete", [&] {
    if (!project_) Refuse(kVxNotOwned, "The behaviour was deleted.");
    project_->RemoveBehavior(*this);
  });
}

}  // namespace schematic
