// VxSymbolEditor: the symbol editor of the user-interface library, and VxQueryEditor, its
// property-set and function attribute editor. What the user does in them is the scripted answer
// of an outside editor ("VxSymbolEditor", "VxQueryEditor", "VxQueryEditorFunction"), recorded
// by the toolkit.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "com/ConnectionPoint.h"
#include "com/Object.h"
#include "schematic/UserInterfaces.h"
#include "ui/CommonDialog.h"

namespace schematic {

class VxSymbolEditor : public com::ComObject<IVxSymbolEditor, IConnectionPointContainer> {
 public:
  static constexpr GUID kClsid = kClsidVxSymbolEditor;
  static constexpr const char* kProgId = "ovraSchematicUI.VxSymbolEditor.1";

  HRESULT FinalConstruct() override;
  ~VxSymbolEditor() override;

  HRESULT Open(const com::Bstr& symbol, LONG ownerWindow, const com::Bstr& parentSymbol) override;
  HRESULT Folder(com::Bstr* folder) override;
  HRESULT SetFolder(const com::Bstr& folder) override;
  HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

 private:
  std::string folder_;
  com::ComPtr<com::ConnectionPoint<IVxSymbolEditorEvents>> events_;
};

class VxQueryEditor : public com::ComObject<IVxQueryEditor> {
 public:
  static constexpr GUID kClsid = kClsidVxQueryEditor;
  static constexpr const char* kProgId = "ovraSchematicUI.VxQueryEditor.1";

  HRESULT EditPropertySetAttribute(LONG parentWindow, IVxAttribute* attribute,
                                   VARIANT_BOOL* changed) override;
  HRESULT EditFunctionAttribute(LONG parentWindow, IVxAttribute* attribute,
                                VARIANT_BOOL* changed) override;

 private:
  // Runs the outside editor `editor` on the attribute's name; its window edits the values
  // `addValues` gives.
  static void Edit(const char* editor, LONG parentWindow, IVxAttribute* attribute,
                   VARIANT_BOOL* changed,
                   const std::function<void(std::vector<ui::EditedValue>&)>& addValues);
};

}  // namespace schematic
