// The schematic library's symbol editor on the Qt display (offscreen): a person edits the
// symbol's drawing in the symbol property editor the registry names, and what was saved is
// there when the symbol opens again. Grabbed to a PNG file under the build folder.
#include <gtest/gtest.h>

#include <string>

#include "com/ClassRegistry.h"
#include "display/ClassIds.h"
#include "display/GalleryInterfaces.h"
#include "display/SymbolInterfaces.h"
#include "hosts/testing/ServerRegistration.h"
#include "schematic/UserInterfaces.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Recorder.h"
#include "ui/ScriptedActions.h"
#include "ui/UserScript.h"
#include "ui/testing/ScopedToolkit.h"
#include "uiqt/testing/OnQtDisplay.h"
#include "win/testing/ScopedServices.h"
#include "win/testing/ScopedTempDir.h"

namespace designer::testing {
namespace {

using uiqt::testing::OnQtDisplay;

class SymbolEditorProcess : public ::testing::Test {
 protected:
  win::testing::ScopedServices services_;
  ui::testing::ScopedToolkit toolkit_;
  win::testing::ScopedTempDir folder_;
};

class SymbolEditorDisplayTest : public OnQtDisplay<SymbolEditorProcess> {
 protected:
  // The layers of the marker the library's style file keeps under `name`; -1 for none.
  LONG KeptLayers(const std::string& name) {
    com::ComPtr<StyleGallery> gallery;
    EXPECT_EQ(com::CreateObject(display::kClsidStyleGalleryObject, &gallery), S_OK);
    const std::string file = folder_.Path() + "/Symbols.style";
    gallery.As<StyleGalleryStorage>()->AddFile(com::Bstr(file));
    com::ComPtr<IEnumStyleGalleryItem> items;
    gallery->Items(com::Bstr("Marker Symbols"), com::Variant(file), com::Bstr(""),
                   items.ReleaseAndGetAddressOf());
    com::ComPtr<StyleGalleryItem> item;
    while (items && items->Next(item.ReleaseAndGetAddressOf()) == S_OK && item) {
      com::Bstr itemName;
      com::ComPtr<IUnknown> object;
      item->Name(&itemName);
      item->Item(object.ReleaseAndGetAddressOf());
      const auto layered = object.As<LayeredMarkerSymbol>();
      LONG count = -1;
      if (itemName.str() == name && layered) layered->LayerCount(&count);
      if (count >= 0) return count;
    }
    return -1;
  }
};

TEST_F(SymbolEditorDisplayTest, a_person_edits_the_symbols_drawing_in_the_symbol_property_editor) {
  hosts::testing::ScopedServerRegistration palettra(PALETTRA_PATH);
  ASSERT_TRUE(palettra.Registered());
  com::ComPtr<IVxSymbolEditor> editor;
  ASSERT_EQ(com::CreateObject(schematic::kClsidVxSymbolEditor, &editor), S_OK);
  ASSERT_EQ(editor->SetFolder(com::Bstr(folder_.Path())), S_OK);

  // The person adds a layer to the new symbol and presses OK.
  std::string caption;
  ui::Script().QueueAction("Dialog2068", [&](ui::Form& dialog) {
    caption = dialog.Caption();
    display_->Sync();
    Grab(dialog, "schematic-symbol-editor");
    ui::act::Click("2669")(dialog);
    ui::act::Click("1")(dialog);
  });
  ASSERT_EQ(editor->Open(com::Bstr("Pump"), 0, com::Bstr("")), S_OK);
  EXPECT_EQ(caption, "Symbol Editor - Pump");
  ASSERT_FALSE(ui::Records().editors.empty());
  EXPECT_TRUE(ui::Records().editors.back().byPerson);
  EXPECT_TRUE(ui::Records().editors.back().accepted);
  EXPECT_EQ(KeptLayers("Pump"), 2);

  // Opened again, it starts from the kept drawing; Cancel keeps that as it was.
  for (const char* closing : {"1", "2"}) {
    ui::Script().QueueAction("Dialog2068", [closing](ui::Form& dialog) {
      ui::act::Click("2669")(dialog);
      ui::act::Click(closing)(dialog);
    });
    ASSERT_EQ(editor->Open(com::Bstr("Pump"), 0, com::Bstr("")), S_OK);
  }
  EXPECT_FALSE(ui::Records().editors.back().accepted);
  EXPECT_EQ(KeptLayers("Pump"), 3);
}

}  // namespace
}  // namespace designer::testing
