// The schematic library's symbol editor and browser on the Qt display (offscreen): a person
// edits the symbol's drawing in the symbol property editor the registry names, and what was
// saved is there when the symbol opens again; the browser lists the library's symbols. Grabbed
// to PNG files under the build folder.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPoint>
#include <QStringList>
#include <string>

#include "com/ClassRegistry.h"
#include "display/ClassIds.h"
#include "display/GalleryInterfaces.h"
#include "display/SymbolInterfaces.h"
#include "hosts/testing/ServerRegistration.h"
#include "schematic/UserInterfaces.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/MessageBox.h"
#include "ui/Recorder.h"
#include "ui/ScriptedActions.h"
#include "ui/TextBox.h"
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

// Where nothing can be edited the editor says why: no folder keeps the library (a dataset on a
// server), or no symbol property editor is registered.
TEST_F(SymbolEditorDisplayTest, the_symbol_editor_says_why_it_cannot_open) {
  hosts::testing::ScopedServerRegistration palettra(PALETTRA_PATH);
  ASSERT_TRUE(palettra.Registered());
  com::ComPtr<IVxSymbolEditor> editor;
  ASSERT_EQ(com::CreateObject(schematic::kClsidVxSymbolEditor, &editor), S_OK);
  ui::Script().QueueMessageBoxAnswer(ui::vbOK);
  ASSERT_EQ(editor->Open(com::Bstr("Pump"), 0, com::Bstr("")), S_OK);
  ASSERT_EQ(ui::Records().messageBoxes.size(), 1u);
  EXPECT_EQ(ui::Records().messageBoxes[0].title, "Symbol Editor");
  EXPECT_NE(ui::Records().messageBoxes[0].prompt.find("server"), std::string::npos);
  ASSERT_FALSE(ui::Records().editors.empty());
  EXPECT_FALSE(ui::Records().editors.back().accepted);
}

// A symbol is kept under its name: with the Symbol Name empty or blank the editor asks for one
// and opens no drawing, and the library keeps nothing.
TEST_F(SymbolEditorDisplayTest, a_symbol_without_a_name_is_refused_with_the_reason) {
  hosts::testing::ScopedServerRegistration palettra(PALETTRA_PATH);
  ASSERT_TRUE(palettra.Registered());
  com::ComPtr<IVxSymbolEditor> editor;
  ASSERT_EQ(com::CreateObject(schematic::kClsidVxSymbolEditor, &editor), S_OK);
  ASSERT_EQ(editor->SetFolder(com::Bstr(folder_.Path())), S_OK);
  for (const char* name : {"", "  "}) {
    SCOPED_TRACE(std::string("'") + name + "'");
    ui::Records().messageBoxes.clear();
    // What the person would do in the drawing's window: a layer added, OK.
    bool opened = false;
    ui::Script().QueueAction("Dialog2068", [&](ui::Form& dialog) {
      opened = true;
      ui::act::Click("2669")(dialog);
      ui::act::Click("1")(dialog);
    });
    ui::Script().QueueMessageBoxAnswer(ui::vbOK);
    ASSERT_EQ(editor->Open(com::Bstr(name), 0, com::Bstr("")), S_OK);
    EXPECT_FALSE(opened);
    ASSERT_EQ(ui::Records().messageBoxes.size(), 1u);
    EXPECT_EQ(ui::Records().messageBoxes[0].title, "Symbol Editor");
    EXPECT_NE(ui::Records().messageBoxes[0].prompt.find("Symbol Name"), std::string::npos);
    EXPECT_FALSE(ui::Records().editors.back().accepted);
    EXPECT_EQ(KeptLayers(name), -1);
    ui::Script().Clear();
  }
}

// The symbol editor and the symbol browser open centred over the window that opened them: the
// editor over the window it is given, the browser (given none) over the active window.
TEST_F(SymbolEditorDisplayTest, the_editor_and_the_browser_open_centred_over_the_designer) {
  hosts::testing::ScopedServerRegistration palettra(PALETTRA_PATH);
  ASSERT_TRUE(palettra.Registered());
  ui::Form designer("frmDesigner");
  designer.SetCaption("Plexdesk");
  designer.Move(450, 1500, 14400, 9000);
  designer.Show();
  display_->Sync();
  const auto centre = [this](const ui::Form& form) {
    return WidgetOf(form)->window()->geometry().center();
  };
  const QPoint over = centre(designer);
  QPoint editorAt, browserAt;

  com::ComPtr<IVxSymbolEditor> editor;
  ASSERT_EQ(com::CreateObject(schematic::kClsidVxSymbolEditor, &editor), S_OK);
  ASSERT_EQ(editor->SetFolder(com::Bstr(folder_.Path())), S_OK);
  ui::Script().QueueAction("Dialog2068", [&](ui::Form& dialog) {
    display_->Sync();
    editorAt = centre(dialog);
    GrabScreen({&designer, &dialog}, "schematic-symbol-editor-over-designer");
    ui::act::Click("2")(dialog);
  });
  ASSERT_EQ(editor->Open(com::Bstr("Pump"), designer.hWnd(), com::Bstr("")), S_OK);

  com::ComPtr<IVxSymbolBrowser> browser;
  ASSERT_EQ(com::CreateObject(schematic::kClsidVxSymbolBrowser, &browser), S_OK);
  ASSERT_EQ(browser->SetFolder(com::Bstr(folder_.Path())), S_OK);
  ui::Script().QueueAction("frmVxSymbolBrowser", [&](ui::Form& window) {
    display_->Sync();
    browserAt = centre(window);
    GrabScreen({&designer, &window}, "schematic-symbol-browser-over-designer");
    ui::act::Click("cmdCancel")(window);
  });
  VARIANT_BOOL chosen = VARIANT_FALSE;
  ASSERT_EQ(browser->Browse(com::Bstr("Pump"), 2, 0, &chosen), S_OK);
  EXPECT_TRUE(ui::Script().Empty());
  for (const QPoint& at : {editorAt, browserAt}) {
    EXPECT_LE((at - over).manhattanLength(), 4)
        << at.x() << "," << at.y() << " against " << over.x() << "," << over.y();
  }
}

// The schematic library's symbol browser on the display: the symbols the library keeps, the
// row's name picked in the list and in the box; the person clicks another symbol and OK.
TEST_F(SymbolEditorDisplayTest,
       the_symbol_browser_lists_the_librarys_symbols_and_answers_the_pick) {
  {
    com::ComPtr<StyleGallery> gallery;
    ASSERT_EQ(com::CreateObject(display::kClsidStyleGalleryObject, &gallery), S_OK);
    const std::string file = folder_.Path() + "/Symbols.style";
    auto storage = gallery.As<StyleGalleryStorage>();
    storage->AddFile(com::Bstr(file));
    storage->SetTargetFile(com::Bstr(file));
    for (const char* name : {"Pump", "Valve"}) {
      com::ComPtr<ISymbol> marker;
      ASSERT_EQ(com::CreateObject(display::kClsidSimpleMarkerSymbol, &marker), S_OK);
      com::ComPtr<StyleGalleryItem> item;
      ASSERT_EQ(com::CreateObject(display::kClsidStyleGalleryItem, &item), S_OK);
      item->SetItem(marker.Get());
      item->SetName(com::Bstr(name));
      ASSERT_EQ(gallery->AddItem(item.Get()), S_OK);
    }
    storage->RemoveFile(com::Bstr(file));
  }
  com::ComPtr<IVxSymbolBrowser> browser;
  ASSERT_EQ(com::CreateObject(schematic::kClsidVxSymbolBrowser, &browser), S_OK);
  ASSERT_EQ(browser->SetFolder(com::Bstr(folder_.Path())), S_OK);
  QStringList shown;
  std::string boxed;
  int picked = -1;
  ui::Script().QueueAction("frmVxSymbolBrowser", [&](ui::Form& window) {
    display_->Sync();
    auto* list = qobject_cast<QListWidget*>(WidgetOf(*window.FindControl("lstSymbols")));
    ASSERT_NE(list, nullptr);
    for (int row = 0; row < list->count(); ++row) shown << list->item(row)->text();
    picked = list->currentRow();
    boxed = static_cast<ui::TextBox&>(*window.FindControl("txtName")).Text();
    Grab(window, "schematic-symbol-browser");
    static_cast<ui::ListBox&>(*window.FindControl("lstSymbols")).UserSelect(1);
    ui::act::Click("cmdOK")(window);
  });
  VARIANT_BOOL chosen = VARIANT_FALSE;
  ASSERT_EQ(browser->Browse(com::Bstr("Pump"), 2, 0, &chosen), S_OK);
  EXPECT_TRUE(ui::Script().Empty());
  EXPECT_EQ(shown, (QStringList{"Pump", "Valve"}));
  EXPECT_EQ(boxed, "Pump");
  EXPECT_EQ(picked, 0);
  EXPECT_EQ(chosen, VARIANT_TRUE);
  com::Bstr name;
  browser->ChosenSymbol(&name);
  EXPECT_EQ(name.str(), "Valve");
  ASSERT_FALSE(ui::Records().editors.empty());
  EXPECT_TRUE(ui::Records().editors.back().byPerson);
}

}  // namespace
}  // namespace designer::testing
