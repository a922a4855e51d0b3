// VxProject: its behaviours.
#include <algorithm>

#include "Behavior.h"
#include "Member.h"
#include "ObjectList.h"
#include "VxProject.h"
#include "schematic/Errors.h"
#include "win/Text.h"

namespace schematic {
namespace {

// The name handed to the ObjectList template must be an object with linkage, not a string literal,
// since a literal cannot be a template argument.
inline constexpr char kObjectListName[] = "IVxObjectList";
using ObjectListOfBehaviors = ObjectList<IVxObjectList, IUnknown, kObjectListName>;

// The list's items are plain IUnknown, so each behaviour is first taken as its IVxBehavior. The
// items are gathered in a local vector, so the caller's list is a snapshot that does not follow
// later changes to the source vector.
void HandOut(const std::vector<com::ComPtr<Behavior>>& behaviors, IVxObjectList** out) {
  std::vector<com::ComPtr<IUnknown>> items;
  for (const auto& b : behaviors) items.emplace_back(static_cast<IVxBehavior*>(b.Get()));
  HandOutList<ObjectListOfBehaviors>(items, out);
}

}  // namespace

HRESULT VxProject::CreateBehavior(const com::Bstr& eventName, LONG metaType,
                                  const com::Bstr& objectTypeName, IVxBehavior** behavior) {
  return Member("IVxProjectEdit.CreateBehavior", [&] {
    Behavior::CheckMetaType(metaType);
    // A behaviour is identified by event, meta type and object type together, the two texts
    // compared without regard to case. With "Open", 1, "Pump" present, "OPEN", 1, "pump" is
    // refused, while "Open", 2, "Pump" is accepted.
    bool taken = std::any_of(behaviors_.begin(), behaviors_.end(), [&](const auto& b) {
      return b->MetaTypeCode() == metaType && win::EqualsNoCase(b->EventText(), eventName.str()) &&
             win::EqualsNoCase(b->ObjectTypeText(), objectTypeName.str());
    });
    if (taken) Refuse(kVxNameRefused, "This behaviour exists already.");
    com::ComPtr<Behavior> made;
    com::ThrowIfFailed(
        com::MakeObject(&made, this, eventName.str(), metaType, objectTypeName.str()));
    behaviors_.push_back(made);
    // The out pointer is optional: with null the behaviour is still created and kept by the
    // project.
    if (behavior) PutObject(behavior, made);
  });
}

HRESULT VxProject::Behaviors(IVxObjectList** behaviors) {
  return Member("IVxProjectEdit.Behaviors", [&] { HandOut(behaviors_, behaviors); });
}

HRESULT VxProject::BehaviorsOf(LONG metaType, const com::Bstr& objectTypeName,
                               IVxObjectList** behaviors) {
  return Member("IVxProjectEdit.BehaviorsOf", [&] {
    std::vector<com::ComPtr<Behavior>> chosen;
    // An empty object type name selects every behaviour of the meta type. In CreateBehavior an
    // empty name is no wildcard but is compared like other names.
    for (const auto& b : behaviors_)
      if (b->MetaTypeCode() == metaType &&
          (objectTypeName.IsEmpty() ||
           win::EqualsNoCase(b->ObjectTypeText(), objectTypeName.str())))
        chosen.push_back(b);
    HandOut(chosen, behaviors);
  });
}

void VxProject::RemoveBehavior(Behavior& behavior) {
  // Erasing may drop the last reference to the behaviour, so this one keeps it alive until Detach
  // has run.
  com::ComPtr<Behavior> keep(&behavior);
  std::erase_if(behaviors_, [&](const auto& b) { return b.Get() == &behavior; });
  behavior.Detach();
}

}  // namespace schematic
