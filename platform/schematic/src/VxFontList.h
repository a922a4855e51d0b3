// VxFontList: the font names of the schematic framework, one table for the whole process
// (every font list object reads and adds to the same names). A font the user chooses comes
// from the scripted answer of the outside editor "VxFontList", whose value is the font name.
#pragma once

#include "com/Object.h"
#include "schematic/UserInterfaces.h"

namespace schematic {

class VxFontList : public com::ComObject<IVxFontList> {
 public:
  static constexpr GUID kClsid = kClsidVxFontList;
  static constexpr const char* kProgId = "ovraSchematicUI.VxFontList.1";

  HRESULT Count(LONG* count) override;
  HRESULT FontName(LONG index, com::Bstr* name) override;
  HRESULT FontIndex(const com::Bstr& name, LONG* index) override;
  HRESULT ChooseFont(const com::Bstr& current, LONG* index) override;
  HRESULT AddFont(const com::Bstr& name, LONG* index) override;
  HRESULT FontNumber(const com::Bstr& name, LONG* index) override;
};

}  // namespace schematic
