// VxQueryParameter: a named parameter of a query, text or not.
#pragma once

#include "Member.h"
#include "com/Object.h"
#include "schematic/Classes.h"
#include "schematic/Lists.h"

namespace schematic {

// Holds a name and a text flag, each behind a getter and a setter whose body runs inside Member,
// which supplies the HRESULT. A new parameter has an empty name and is not text. Neither setter
// checks its value or touches the other field.
class VxQueryParameter : public com::ComObject<IVxQueryParameter> {
 public:
  static constexpr GUID kClsid = schematic::kClsidVxQueryParameter;
  static constexpr const char* kProgId = "ovraSchematic.VxQueryParameter.1";

  HRESULT Name(com::Bstr* name) override {
    return Member("IVxQueryParameter.Name", [&] {
      com::RequireOut(name);
      *name = name_;
    });
  }
  HRESULT SetName(const com::Bstr& name) override {
    return Member("IVxQueryParameter.SetName", [&] { name_ = name.str(); });
  }
  HRESULT IsText(VARIANT_BOOL* isText) override {
    return Member("IVxQueryParameter.IsText", [&] {
      com::RequireOut(isText);
      *isText = isText_ ? VARIANT_TRUE : VARIANT_FALSE;
    });
  }
  HRESULT SetIsText(VARIANT_BOOL isText) override {
    // Any nonzero value counts as true, so setting 1 reads back through IsText as VARIANT_TRUE,
    // which is -1.
    return Member("IVxQueryParameter.SetIsText", [&] { isText_ = isText != VARIANT_FALSE; });
  }

 private:
  std::string name_;
  bool isText_ = false;
};

}  // namespace schematic
