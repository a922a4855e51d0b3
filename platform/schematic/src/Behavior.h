// Behavior: an event of an object type tied to a command, owned by the project.
#pragma once

#include <string>

#include "VxCommand.h"
#include "com/Object.h"
#include "schematic/BehaviorInterfaces.h"

namespace schematic {

class VxProject;

class Behavior : public com::ComObject<IVxBehavior> {
 public:
  Behavior(VxProject* project, std::string eventName, LONG metaType, std::string objectTypeName);

  HRESULT EventName(com::Bstr* name) override;
  HRESULT SetEventName(const com::Bstr& name) override;
  HRESULT MetaType(LONG* metaType) override;
  HRESULT SetMetaType(LONG metaType) override;
  HRESULT ObjectTypeName(com::Bstr* name) override;
  HRESULT SetObjectTypeName(const com::Bstr& name) override;
  HRESULT Command(IVxCommand** command) override;
  HRESULT SetCommand(IVxCommand* command) override;
  HRESULT Delete() override;

  // This and the accessors below serve C++ callers without an out parameter. The reference follows
  // later SetEventName calls and is valid while the behaviour lives.
  const std::string& EventText() const { return eventName_; }
  LONG MetaTypeCode() const { return metaType_; }
  const std::string& ObjectTypeText() const { return objectTypeName_; }
  // Borrowed pointer: no reference is added, and it is null while no command is set.
  VxCommand* CommandPtr() const { return command_.Get(); }
  void Detach() { project_ = nullptr; }

  // Refuses a meta type outside 0 to 6.
  static void CheckMetaType(LONG metaType);

 private:
  // Not counted, so it must be cleared through Detach before the project goes away.
  VxProject* project_;
  std::string eventName_;
  LONG metaType_;
  std::string objectTypeName_;
  com::ComPtr<VxCommand> command_;
};

}  // namespace schematic
