// VxSymbolBrowser: the symbol browser of the user-interface library. The symbol the user picks
// is the scripted answer of the outside editor "VxSymbolBrowser", whose value is its name; on a
// display where no script answers, the person's choice in the browser's window.
#pragma once

#include <string>

#include "com/Object.h"
#include "schematic/UserInterfaces.h"

namespace schematic {

class VxSymbolBrowser : public com::ComObject<IVxSymbolBrowser> {
 public:
  static constexpr GUID kClsid = kClsidVxSymbolBrowser;
  static constexpr const char* kProgId = "ovraSchematicUI.VxSymbolBrowser.1";

  HRESULT Browse(const com::Bstr& current, int16_t fontNumber, LONG flags,
                 VARIANT_BOOL* chosen) override;
  HRESULT ChosenSymbol(com::Bstr* name) override;
  HRESULT LastBrowse(int16_t* fontNumber, LONG* flags) override;
  HRESULT Folder(com::Bstr* folder) override;
  HRESULT SetFolder(const com::Bstr& folder) override;

 private:
  std::string chosen_;
  std::string folder_;
  int16_t fontNumber_ = 0;
  LONG flags_ = 0;
};

}  // namespace schematic
