// The road of a symbol edit as a host takes it: Palettra registered by regsvr, its symbol
// editor created by ProgID, a page of the editor changing the clone, OK handing the clone back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/ClassRegistry.h"
#include "display/SimpleSymbols.h"
#include "display/SymbolInterfaces.h"
#include "hosts/testing/ServerRegistration.h"
#include "symbology/framework/EditingInterfaces.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/ScriptedActions.h"
#include "ui/TextBox.h"
#include "ui/UserScript.h"
#include "ui/testing/ScopedToolkit.h"
#include "win/Registry.h"
#include "win/testing/ScopedServices.h"

namespace {

// The Simple Line page's template and its width field.
constexpr const char* kSymbolEditRoadLinePage = "Dialog2062";
constexpr const char* kSymbolEditRoadWidthEdit = "2521";

TEST(PalettraSymbolEdit, the_symbol_editor_by_prog_id_hands_back_a_layered_clone_of_the_line) {
  // These three are destroyed in reverse order, so the registration ends while the toolkit and the
  // services still exist.
  win::testing::ScopedServices services;
  ui::testing::ScopedToolkit toolkit;
  hosts::testing::ScopedServerRegistration palettra(PALETTRA_PATH);
  ASSERT_TRUE(palettra.Registered());
  CLSID editorClass{};
  ASSERT_EQ(CLSIDFromString("ovraDisplayUI.SymbolEditor", &editorClass), S_OK);
  com::ComPtr<symbol_editor::SymbolEditing> editor;
  ASSERT_EQ(com::CreateObject(editorClass, &editor), S_OK);

  com::ComPtr<ILineSymbol> line;
  ASSERT_EQ(com::CreateObject(display::SimpleLineSymbolClass::kClsid, &line), S_OK);
  // Differs from the 2 typed later, so the checks at the end can tell the clone from the original.
  line->SetWidth(1);
  bool typed = false;
  // Queued before Edit is called, because Edit does not return until its dialog is closed. The
  // action runs inside that call, types the new width and closes the dialog. An ASSERT failing in
  // here leaves only the lambda, so typed stays false and the test notices it afterwards.
  ui::Script().QueueAction("Dialog2068", [&](ui::Form& dialog) {
    ui::Form* page = ui::App().FindForm(kSymbolEditRoadLinePage);
    ASSERT_TRUE(page);
    auto* width = dynamic_cast<ui::TextBox*>(page->FindControl(kSymbolEditRoadWidthEdit));
    ASSERT_TRUE(width);
    width->UserFocus();
    // Selects the whole old text so that the typed 2 replaces it and is not added to it.
    width->SetSelStart(0);
    width->SetSelLength(static_cast<int32_t>(width->Text().size()));
    typed = width->UserType("2");
    ui::act::Click("1")(dialog);
  });
  // A raw pointer, because Edit uses the same argument for input and result: the line goes in and
  // the edited clone comes out. Attach then takes over the returned reference without adding one.
  ISymbol* symbol = nullptr;
  line->QueryInterface(ISymbol::kIid, reinterpret_cast<void**>(&symbol));
  VARIANT_BOOL changed = VARIANT_FALSE;
  ASSERT_EQ(editor->Edit(&symbol, 0, &changed), S_OK);
  com::ComPtr<ISymbol> edited;
  edited.Attach(symbol);
  EXPECT_TRUE(typed);
  EXPECT_EQ(changed, VARIANT_TRUE);

  // The editor was given a plain line symbol and returns a layered one, with the edited line as
  // its single layer.
  const auto layered = edited.As<LayeredLineSymbol>();
  ASSERT_TRUE(layered);
  LONG count = 0;
  layered->LayerCount(&count);
  ASSERT_EQ(count, 1);
  com::ComPtr<ILineSymbol> layer;
  layered->Layer(0, layer.ReleaseAndGetAddressOf());
  double width = 0;
  layer->Width(&width);
  EXPECT_EQ(width, 2);
  // The original must still have its old width, since the page worked on a clone.
  line->Width(&width);
  EXPECT_EQ(width, 1);
}

// The version-independent ProgIDs Palettra registered ("ovraDisplayUI.<class>").
std::vector<std::string> PalettraProgIds() {
  std::vector<std::string> progIds;
  char name[256];
  for (win::DWORD index = 0;; ++index) {
    // Set anew in each turn, because the call replaces the buffer size with the length of the name
    // it found.
    win::DWORD size = sizeof(name);
    if (win::RegEnumKeyEx(win::HKEY_CLASSES_ROOT, index, name, &size) != win::ERROR_SUCCESS) break;
    const std::string key(name, size);
    // The prefix has 14 characters, so the search for another dot starts right after it.
    // "ovraDisplayUI.SymbolEditor" is kept, while "ovraDisplayUI.SymbolEditor.1" has a second dot
    // and is left out.
    if (key.rfind("ovraDisplayUI.", 0) == 0 && key.find('.', 14) == std::string::npos)
      progIds.push_back(key);
  }
  return progIds;
}

TEST(PalettraSymbolEdit, every_class_of_the_object_map_creates_by_prog_id) {
  win::testing::ScopedServices services;
  ui::testing::ScopedToolkit toolkit;
  hosts::testing::ScopedServerRegistration palettra(PALETTRA_PATH);
  ASSERT_TRUE(palettra.Registered());
  const std::vector<std::string> progIds = PalettraProgIds();
  // Without this count, a class that failed to register would go unnoticed: the loop only sees the
  // ProgIDs that are there.
  EXPECT_EQ(progIds.size(), 37u);
  for (const std::string& progId : progIds) {
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromString(progId, &clsid), S_OK) << progId;
    com::ComPtr<IUnknown> object;
    EXPECT_EQ(com::CreateObject(clsid, &object), S_OK) << progId;
  }
}

}  // namespace
