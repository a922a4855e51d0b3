// VxUserData: the key item of named values, a name and nothing else.
#pragma once

#include "Member.h"
#include "com/Object.h"
#include "schematic/Lists.h"

namespace schematic {

class VxUserData : public com::ComObject<IVxUserData> {
 public:
  static constexpr GUID kClsid = com::GuidLiteral("{3A0F6E45-5C1B-4D7A-8E93-1F2A6B4C8D01}");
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
