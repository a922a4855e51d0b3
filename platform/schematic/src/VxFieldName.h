// VxFieldName: one field name of a field name list.
#pragma once

#include "Member.h"
#include "com/Object.h"
#include "schematic/Classes.h"
#include "schematic/Lists.h"

namespace schematic {

// Holds one text, empty until SetName is called. SetName stores any text unchecked, the empty one
// included, and Name checks its out pointer before it hands back the text last set.
class VxFieldName : public com::ComObject<IVxFieldName> {
 public:
  static constexpr GUID kClsid = schematic::kClsidVxFieldName;
  static constexpr const char* kProgId = "ovraSchematic.VxFieldName.1";

  HRESULT Name(com::Bstr* name) override {
    return Member("IVxFieldName.Name", [&] {
      com::RequireOut(name);
      *name = name_;
    });
  }
  HRESULT SetName(const com::Bstr& name) override {
    return Member("IVxFieldName.SetName", [&] { name_ = name.str(); });
  }

 private:
  std::string name_;
};

}  // namespace schematic
