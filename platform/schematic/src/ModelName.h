// ModelName: the one rule for names of flag and pattern models: not empty and
// not another model's name, ignoring case.
#pragma once

#include <algorithm>

#include "Member.h"
#include "schematic/Errors.h"
#include "win/Text.h"

namespace schematic {

template <class Models, class Model>
void CheckModelName(const Models& models, const Model* self, const com::Bstr& name) {
  CheckName(name);
  bool taken = std::any_of(models.begin(), models.end(), [&](const auto& m) {
    return m.Get() != self && win::EqualsNoCase(m->NameText(), name.str());
  });
  if (taken) Refuse(kVxNameRefused, "A model named '" + name.str() + "' exists already.");
}

}  // namespace schematic
