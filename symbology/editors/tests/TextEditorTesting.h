// What the tests of the text background and text symbol editors share: the open editor driven
// by queued actions, its controls, and its preview drawn into a recording device context.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "TestModuleApp.h"
#include "TestPages.h"
#include "com/ClassRegistry.h"
#include "display/SymbolCategories.h"
#include "display/SymbolDrawing.h"
#include "modulestartup/ModuleApp.h"
#include "symbology/editors/TextEditorDialog.h"
#include "ui/ComboBox.h"
#include "ui/Form.h"
#include "ui/ModuleState.h"
#include "ui/Recorder.h"
#include "ui/ScriptedActions.h"
#include "ui/UserScript.h"
#include "ui/WindowServices.h"
#include "ui/testing/ScopedToolkit.h"
#include "win/Painting.h"
#include "win/testing/ScopedRegistryRoot.h"
#include "win/testing/ScopedServices.h"

namespace symbology::testing {

// Queued actions are matched to a form by this name, and both editors' tests queue under it, so it
// has to agree with the name of the dialog the editors open.
inline constexpr const char* kTextEditorDialogName = "Dialog2043";

// The preview as drawn into a (0, 0)-(101, 51) item: the symbols drawn and the texts written.
struct TextEditorPreview {
  std::vector<display::SymbolDraw> symbols;
  std::vector<win::DrawCall> calls;
};

// The vertices of a symbol draw as (x, y) pairs.
inline std::vector<std::pair<int, int>> DrawnAt(const display::SymbolDraw& draw) {
  std::vector<std::pair<int, int>> points;
  for (const win::POINT& point : draw.points)
    points.emplace_back(static_cast<int>(point.x), static_cast<int>(point.y));
  return points;
}

// The members set up the environment in the order they are declared and are torn down in reverse,
// so the host window goes before the toolkit, and the toolkit before the registry root and the
// services.
class TextEditorFixture : public ::testing::Test {
 protected:
  // The body runs once the members exist, so the categories are registered under the scoped
  // registry root.
  TextEditorFixture() {
    PrepareEditorsTestModule();
    display::RegisterSymbolCategories();
    parent_.SetCaption("Map Host");
    parent_.Show();
  }
  // Page slots and armed creation failures are not members of the fixture and would reach the next
  // test. Clearing them here also releases the objects the pages hold while the members still
  // exist.
  ~TextEditorFixture() override {
    ResetTestPages();
    com::testing::ResetCreationFailures();
  }

  static TestPageState PageOf(std::string title) {
    TestPageState page;
    page.title = std::move(title);
    return page;
  }

  // Queues `acts` on the editor's dialog, of the editor's own class.
  template <class Editor>
  static void Queue(std::vector<std::function<void(Editor&)>> acts) {
    // Each action keeps its own copy of `act`, as it runs after this vector is gone. The cast to a
    // reference throws if the open form is not an `Editor`.
    for (auto& act : acts)
      ui::Script().QueueAction(kTextEditorDialogName,
                               [act](ui::Form& form) { act(dynamic_cast<Editor&>(form)); });
  }
  static void Press(ui::Dialog& editor, int id) { ui::act::Click(std::to_string(id))(editor); }
  static void Choose(ui::Dialog& editor, int id, int32_t index) {
    ui::act::Select(std::to_string(id), index)(editor);
  }
  static void Ok(ui::Dialog& editor) { Press(editor, win::IDOK); }
  static ui::ComboBox& Types(ui::Dialog& editor) { return editor.ItemAs<ui::ComboBox>(2772); }
  // Returns -1 when no entry has that name, so a missing type ends up as an invalid index in
  // Choose.
  static int32_t TypeIndex(ui::Dialog& editor, const std::string& name) {
    auto& types = Types(editor);
    for (int32_t i = 0; i < types.ListCount(); ++i)
      if (types.List(i) == name) return i;
    return -1;
  }
  static std::string ChosenType(ui::Dialog& editor) {
    auto& types = Types(editor);
    return types.ListIndex() < 0 ? std::string() : types.List(types.ListIndex());
  }
  // Sends the dialog the draw message that an owner-drawn button causes, with a recording device
  // context as its target. Both recordings are read before the context is deleted, since they are
  // looked up by it.
  static TextEditorPreview DrawPreview(ui::Dialog& editor) {
    const win::HDC dc = win::CreateCompatibleDC(0);
    win::DRAWITEMSTRUCT item{};
    item.CtlType = win::ODT_BUTTON;
    item.CtlID = 2775;
    item.itemAction = win::ODA_DRAWENTIRE;
    item.hwndItem = editor.Item(2775)->hWnd();
    item.hDC = dc;
    item.rcItem = {0, 0, 101, 51};
    ui::SendMessage(editor.hWnd(), win::WM_DRAWITEM, 2775, reinterpret_cast<win::LPARAM>(&item));
    TextEditorPreview preview{display::RecordedSymbolDraws(dc), win::RecordedCalls(dc)};
    win::DeleteDC(dc);
    return preview;
  }

  win::testing::ScopedServices services_;
  win::testing::ScopedRegistryRoot registry_;
  ui::testing::ScopedToolkit toolkit_;
  ui::ModuleStateScope moduleState_{TheModuleApp().State()};
  ui::Form parent_{"frmHost"};
  // Starts as true so that a test expecting VARIANT_FALSE sees whether Run really wrote the flag.
  VARIANT_BOOL changed_ = VARIANT_TRUE;
};

}  // namespace symbology::testing
