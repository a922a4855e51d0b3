/*
 * Defines the members of UserSet that need the whole VxProject, and instantiates the template for
 * both kinds of set, so that other files can link to them.
 */
#include "UserSet.h"

#include <algorithm>

#include "VxProject.h"
#include "win/Text.h"

namespace schematic {
namespace {

template <class Sets>
bool Taken(const Sets& sets, const void* self, const std::string& name) {
  // The asking set is passed over, so it can take its own name again in another letter case.
  return std::any_of(sets.begin(), sets.end(), [&](const auto& s) {
    return static_cast<const void*>(s.Get()) != self && win::EqualsNoCase(s->NameText(), name);
  });
}

}  // namespace

template <>
bool UserSet<IVxUserAttributeSet>::NameTaken(const std::string& name) const {
  return Taken(project_->UserAttributeSetItems(), this, name);
}
template <>
bool UserSet<IVxUserProcedureSet>::NameTaken(const std::string& name) const {
  return Taken(project_->UserProcedureSetItems(), this, name);
}

template <class ISet>
void UserSet<ISet>::Remove() {
  project_->RemoveUserSet(this);
}

template class UserSet<IVxUserAttributeSet>;
template class UserSet<IVxUserProcedureSet>;

}  // namespace schematic
