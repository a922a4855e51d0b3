// VxUserData: the key item of named values, a name and nothing else.
#pragma once

#include "Member.h"
#include "com/Object.h"
#include "schematic/Classes.h"
#include "schematic/Lists.h"

namespace schematic {

class VxUserData : public com::ComObject<IVxUserData> {
 public:
  static constexpr GUID kClsid = schematic::kClsidVxUserData;
  static constexpr const char* kProgId = "ovraSchematic.VxUserData.1";

  HRESULT Name(com::Bstr* name) override {
    return Member("IVxUserData.Name", [&] {
      com::RequireOut(name);
      *name = name_;
    });
  }
  HRESULT SetName(const com::Bstr& name) override {
    return Member("IVxUserData.SetName", [&] { name_ = name.str(); });
  }

 private:
  std::string name_;
};

}  // namespace schematic
