// The line decoration editor: EditDecoration's results, the element operations, the entries'
// drawing, the preview, zoom and units.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestModuleApp.h"
#include "TestPages.h"
#include "com/ClassDeclaration.h"
#include "com/ClassRegistry.h"
#include "com/ComponentCategories.h"
#include "com/Persist.h"
#include "display/Lines.h"
#include "display/SimpleSymbols.h"
#include "display/SymbolCategories.h"
#include "display/SymbolDrawing.h"
#include "glimra/SymbolDraw.h"
#include "modulestartup/ModuleApp.h"
#include "morrow/Profile.h"
#include "symbology/editors/LineDecorationEditor.h"
#include "symbology/framework/PageCategories.h"
#include "ui/ComboBox.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/ModuleState.h"
#include "ui/Recorder.h"
#include "ui/ScriptedActions.h"
#include "ui/UserScript.h"
#include "ui/WindowServices.h"
#include "ui/testing/ScopedToolkit.h"
#include "win/testing/ScopedRegistryRoot.h"
#include "win/testing/ScopedServices.h"

namespace symbology {
namespace line_decoration_editor_test {

namespace st = symbology::testing;

// Every action of this suite is queued under this name, which has to equal the line decoration
// editor's dialog name.
constexpr const char* kDecorationDialog = "Dialog2048";
// The simple element's class registered a second time, so that the Type list has another entry.
constexpr CLSID kOtherElementClass = com::GuidLiteral("{6A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D}");
// Control ids of the dialog. Press and Choose turn them into the text the scripted actions look
// up, so 2788 becomes "2788".
constexpr int kAdd = 2788;
constexpr int kRemove = 2787;
constexpr int kUp = 2786;
constexpr int kDown = 2785;
constexpr int kCopy = 2792;
constexpr int kPaste = 2791;
constexpr int kElementList = 2784;
constexpr int kTypeList = 2780;
constexpr int kUnitsList = 2781;

using Act = std::function<void(CLineDecorationEditor&)>;

// A new element already has a position of its own, which the type change test shows to be 1.0. It
// is cleared first so that the element holds exactly the given list.
com::ComPtr<LineDecorationElement> NewElement(std::vector<double> positions) {
  com::ComPtr<LineDecorationElement> element;
  EXPECT_EQ(com::CreateObject(display::SimpleLineDecorationElementClass::kClsid, &element), S_OK);
  element->ClearPositions();
  for (double position : positions) element->AddPosition(position);
  return element;
}

// Reads by zero-based index up to the reported count and keeps the element's order, so two results
// can be compared as whole vectors.
std::vector<double> PositionsOf(LineDecorationElement* element) {
  LONG count = 0;
  element->PositionCount(&count);
  std::vector<double> positions;
  for (LONG i = 0; i < count; ++i) {
    double position = 0;
    element->Position(i, &position);
    positions.push_back(position);
  }
  return positions;
}

// The returned pointer holds its own reference, so an element fetched before an operation remains
// valid for comparison after it has been removed from the decoration.
com::ComPtr<LineDecorationElement> ElementOf(LineDecoration* decoration, LONG index) {
  com::ComPtr<LineDecorationElement> element;
  decoration->Element(index, element.ReleaseAndGetAddressOf());
  return element;
}

LONG CountOf(LineDecoration* decoration) {
  LONG count = 0;
  decoration->ElementCount(&count);
  return count;
}

// The first position of each element: A, B and C are told apart by it.
std::vector<double> FirstPositions(LineDecoration* decoration) {
  // An element without positions yields -1, which none of the test elements uses as a position, so
  // it cannot be mistaken for A, B or C.
  std::vector<double> firsts;
  for (LONG i = 0; i < CountOf(decoration); ++i) {
    const auto positions = PositionsOf(ElementOf(decoration, i).Get());
    firsts.push_back(positions.empty() ? -1 : positions[0]);
  }
  return firsts;
}

// Edit runs the whole dialog: it queues the actions, opens the editor, and returns once the dialog
// has closed. Checks on the working decoration therefore belong inside the actions, and checks on
// the result after Edit.
class LineDecorationEditorFixture : public ::testing::Test {
 protected:
  LineDecorationEditorFixture() {
    st::PrepareEditorsTestModule();
    parent_.SetCaption("Map Host");
    parent_.Show();
    display::RegisterSymbolCategories();
    // Copies the simple element's registration and changes just the CLSID, so both classes create
    // the same kind of element and differ only in identity.
    com::ClassInfo other = com::ClassInfoOf<display::SimpleLineDecorationElementClass>();
    other.clsid = kOtherElementClass;
    com::RegisterClass(other);
    com::ComPtr<ICatRegister> categories;
    com::CreateObject(CLSID_StdComponentCategoriesMgr, &categories);
    // The class must also join the element category; registration alone would not make it an entry
    // of the Type list.
    categories->RegisterClassImplCategories(kOtherElementClass, 1,
                                            &display::CATID_LineDecorationElementClasses);
    st::TestPageState page;
    page.title = "Line Decoration";
    page.priority = 10;
    st::RegisterTestPages(kSymbolPropertyPagesCategory, {page});
  }
  // Pages, forced creation failures and the extra class are all registered outside the fixture.
  // Each is undone here so that the next test starts from the same state.
  ~LineDecorationEditorFixture() override {
    st::ResetTestPages();
    com::testing::ResetCreationFailures();
    com::RevokeClass(kOtherElementClass);
  }

  // Three elements A, B, C with first positions 0.1, 0.2, 0.3 (C has three).
  static com::ComPtr<LineDecoration> DecorationABC() {
    com::ComPtr<LineDecoration> decoration;
    EXPECT_EQ(com::CreateObject(display::LineDecorationClass::kClsid, &decoration), S_OK);
    // One inner list per element: {0.1} is A, {0.2} is B and {0.3, 0.5, 0.7} is C. C's extra
    // positions let the type change test see that none of them is carried over.
    for (const auto& positions : std::vector<std::vector<double>>{{0.1}, {0.2}, {0.3, 0.5, 0.7}})
      decoration->AddElement(NewElement(positions).Get());
    return decoration;
  }

  // Runs the editor on `decoration`, the actions acting on the open dialog.
  HRESULT Edit(com::ComPtr<LineDecoration>& decoration, std::vector<Act> acts,
               VARIANT_BOOL showUnits = VARIANT_TRUE, ILineSymbol* line = nullptr) {
    // All actions are queued before the editor opens. Each wrapper copies its act and casts the
    // form to the editor, which throws if another form is open under that name.
    for (auto& act : acts)
      ui::Script().QueueAction(kDecorationDialog, [act](ui::Form& form) {
        act(dynamic_cast<CLineDecorationEditor&>(form));
      });
    CLineDecorationEditor editor(parent_.hWnd());
    // The raw pointer carries the caller's reference into the editor and brings back the reference
    // to whichever decoration it holds afterwards, so ownership stays balanced after both OK and
    // cancel.
    LineDecoration* raw = decoration.Detach();
    const HRESULT hr = editor.EditDecoration(&raw, line, &changed_, showUnits);
    decoration.Attach(raw);
    return hr;
  }
  static void Press(CLineDecorationEditor& editor, int id) {
    ui::act::Click(std::to_string(id))(editor);
  }
  static void Choose(CLineDecorationEditor& editor, int id, int32_t index) {
    ui::act::Select(std::to_string(id), index)(editor);
  }
  static ui::ListBox& Elements(CLineDecorationEditor& editor) {
    return editor.ItemAs<ui::ListBox>(kElementList);
  }
  // The element the page was last given.
  static IUnknown* PageElement() {
    // Returns a borrowed pointer, good for comparing while the page still holds the element, or
    // null if the page has been given nothing.
    const auto& objects = st::TestPage(0).objects;
    return objects.empty() ? nullptr : objects.front().Get();
  }

  win::testing::ScopedServices services_;
  win::testing::ScopedRegistryRoot registry_;
  ui::testing::ScopedToolkit toolkit_;
  ui::ModuleStateScope moduleState_{TheModuleApp().State()};
  ui::Form parent_{"frmHost"};
  // Starts true, so a test that expects false proves that the editor wrote the flag.
  VARIANT_BOOL changed_ = VARIANT_TRUE;
};

// A decoration without ObjectClone.
class DecorationWithoutClone : public com::ComObject<LineDecoration> {
 public:
  // The operations report success and the count is 0, so this looks like an ordinary empty
  // decoration. Lacking IClone is what sets it apart when the editor refuses it.
  HRESULT AddElement(LineDecorationElement*) override { return S_OK; }
  HRESULT RemoveElement(LONG) override { return S_OK; }
  HRESULT MoveElement(LineDecorationElement*, LONG) override { return S_OK; }
  HRESULT Element(LONG, LineDecorationElement**) override { return E_INVALIDARG; }
  HRESULT ElementCount(LONG* count) override {
    *count = 0;
    return S_OK;
  }
};

TEST_F(LineDecorationEditorFixture, argument_failures_leave_the_flag_false_and_write_nothing) {
  // One editor object takes all the calls, so a refused call must also leave it fit for the next.
  CLineDecorationEditor editor(parent_.hWnd());
  EXPECT_EQ(editor.EditDecoration(nullptr, nullptr, &changed_, VARIANT_TRUE), E_POINTER);
  EXPECT_EQ(changed_, VARIANT_FALSE);

  LineDecoration* none = nullptr;
  changed_ = VARIANT_TRUE;
  EXPECT_EQ(editor.EditDecoration(&none, nullptr, &changed_, VARIANT_TRUE), E_INVALIDARG);
  EXPECT_EQ(changed_, VARIANT_FALSE);

  com::ComPtr<DecorationWithoutClone> plain;
  com::MakeObject(&plain);
  LineDecoration* held = plain.Get();
  changed_ = VARIANT_TRUE;
  EXPECT_EQ(editor.EditDecoration(&held, nullptr, &changed_, VARIANT_TRUE), E_INVALIDARG);
  EXPECT_EQ(held, static_cast<LineDecoration*>(plain.Get()));
  EXPECT_EQ(changed_, VARIANT_FALSE);

  // No flag to answer through: refused before anything is written or opened.
  auto decoration = DecorationABC();
  // This decoration could be edited, so the result is due to the missing flag alone. The pointer
  // must stay unchanged and no form may have opened.
  held = decoration.Get();
  EXPECT_EQ(editor.EditDecoration(&held, nullptr, nullptr, VARIANT_TRUE), E_POINTER);
  EXPECT_EQ(held, decoration.Get());
  EXPECT_TRUE(ui::Records().unansweredForms.empty());
}

TEST_F(LineDecorationEditorFixture, an_empty_decoration_opens_with_one_simple_element) {
  com::ComPtr<LineDecoration> decoration;
  ASSERT_EQ(com::CreateObject(display::LineDecorationClass::kClsid, &decoration), S_OK);
  // Holds the caller's decoration separately, so it can be checked after the edit for both
  // identity and content.
  const com::ComPtr<LineDecoration> original = decoration;
  CLSID shown = GUID_NULL;
  std::string title;
  ASSERT_EQ(Edit(decoration, {[&](CLineDecorationEditor& editor) {
                   // A failed ASSERT in here leaves only the lambda, not the test. The editor
                   // would still close, and the checks after Edit would still run.
                   ASSERT_EQ(CountOf(editor.EditedDecoration()), 1);
                   com::ComPtr<IPersistStream> persist;
                   // The element's class is read through IPersistStream, because its decoration
                   // interface does not tell which class made it.
                   com::QueryTo(ElementOf(editor.EditedDecoration(), 0).Get(), &persist);
                   persist->GetClassID(&shown);
                   EXPECT_TRUE(com::IsSameObject(PageElement(),
                                                 ElementOf(editor.EditedDecoration(), 0).Get()));
                   title = editor.Caption();
                 }}),
            S_OK);
  EXPECT_EQ(shown, display::SimpleLineDecorationElementClass::kClsid);
  EXPECT_EQ(title, "Line Decoration Editor");
  // Cancelled: the caller's decoration and pointer are as they were.
  EXPECT_EQ(changed_, VARIANT_FALSE);
  EXPECT_EQ(decoration.Get(), original.Get());
  // The simple element was added to the working clone, so the caller's decoration is still empty
  // after the cancel.
  EXPECT_EQ(CountOf(original.Get()), 0);
}

TEST_F(LineDecorationEditorFixture, ok_hands_back_the_edited_clone) {
  auto decoration = DecorationABC();
  const auto original = decoration;
  ASSERT_EQ(Edit(decoration, {[](CLineDecorationEditor& editor) {
                   // Nothing was selected first, so this shows that the dialog opens on entry 0: A
                   // is removed and 0.2, 0.3 remain in the clone, while the original keeps all
                   // three.
                   Press(editor, kRemove);
                   Press(editor, win::IDOK);
                 }}),
            S_OK);
  EXPECT_EQ(changed_, VARIANT_TRUE);
  EXPECT_NE(decoration.Get(), original.Get());
  EXPECT_EQ(FirstPositions(decoration.Get()), (std::vector<double>{0.2, 0.3}));
  EXPECT_EQ(FirstPositions(original.Get()), (std::vector<double>{0.1, 0.2, 0.3}));
}

TEST_F(LineDecorationEditorFixture, remove_of_the_last_element_and_moves_past_the_ends_do_nothing) {
  auto decoration = DecorationABC();
  Edit(decoration, {[](CLineDecorationEditor& editor) {
         // Entry 0 is selected on opening, so there is no place further up. Down at entry 2 is the
         // same case at the other end, and the order must survive both.
         Press(editor, kUp);
         Choose(editor, kElementList, 2);
         Press(editor, kDown);
         EXPECT_EQ(FirstPositions(editor.EditedDecoration()), (std::vector<double>{0.1, 0.2, 0.3}));
         // Removing the last entry moves the selection to the one before it: 2 becomes 1, then 0.
         // The third press finds a single element and must leave it, because the editor keeps at
         // least one.
         Press(editor, kRemove);
         EXPECT_EQ(Elements(editor).ListIndex(), 1);
         Press(editor, kRemove);
         EXPECT_EQ(Elements(editor).ListIndex(), 0);
         Press(editor, kRemove);
         EXPECT_EQ(FirstPositions(editor.EditedDecoration()), (std::vector<double>{0.1}));
         EXPECT_EQ(Elements(editor).ListCount(), 1);
       }});
}

TEST_F(LineDecorationEditorFixture, up_and_down_move_the_element_and_its_pages_stay) {
  auto decoration = DecorationABC();
  Edit(decoration, {[](CLineDecorationEditor& editor) {
         Choose(editor, kElementList, 1);
         // Remembered as a plain pointer so it can be compared after the moves: moving B must not
         // give the page a different object.
         IUnknown* shown = PageElement();
         Press(editor, kUp);
         EXPECT_EQ(FirstPositions(editor.EditedDecoration()), (std::vector<double>{0.2, 0.1, 0.3}));
         EXPECT_EQ(Elements(editor).ListIndex(), 0);
         Press(editor, kDown);
         // The first press takes B from 0 back to 1 and the second from 1 to 2, which gives A, C,
         // B. The selection follows B to entry 2.
         Press(editor, kDown);
         EXPECT_EQ(FirstPositions(editor.EditedDecoration()), (std::vector<double>{0.1, 0.3, 0.2}));
         EXPECT_EQ(Elements(editor).ListIndex(), 2);
         EXPECT_EQ(PageElement(), shown);
         // The moved element's new place is the one whose pages show.
         Choose(editor, kElementList, 0);
         EXPECT_TRUE(
             com::IsSameObject(PageElement(), ElementOf(editor.EditedDecoration(), 0).Get()));
       }});
}

TEST_F(LineDecorationEditorFixture, add_appends_selects_the_new_entry_and_a_click_on_0_shows_a) {
  auto decoration = DecorationABC();
  Edit(decoration, {[](CLineDecorationEditor& editor) {
         Press(editor, kAdd);
         LineDecoration* edited = editor.EditedDecoration();
         ASSERT_EQ(CountOf(edited), 4);
         // Index 2 still holds C, so the new element went behind it and was not inserted at the
         // selection. The ASSERT on the count above protects this access.
         EXPECT_EQ(FirstPositions(edited)[2], 0.3);
         EXPECT_EQ(Elements(editor).ListCount(), 4);
         EXPECT_EQ(Elements(editor).ListIndex(), 3);
         EXPECT_TRUE(com::IsSameObject(PageElement(), ElementOf(edited, 3).Get()));
         // Going back to the first entry must change the page's object too; otherwise later edits
         // on the page would land in the added element.
         Choose(editor, kElementList, 0);
         EXPECT_TRUE(com::IsSameObject(PageElement(), ElementOf(edited, 0).Get()));
       }});
}

TEST_F(LineDecorationEditorFixture, paste_puts_independent_clones_at_the_selected_entry) {
  auto decoration = DecorationABC();
  Edit(decoration, {[](CLineDecorationEditor& editor) {
         Choose(editor, kElementList, 2);
         Press(editor, kCopy);
         Choose(editor, kElementList, 1);
         // C was copied and entry 1 is selected, so the clone goes in before B: A, C, B, C. The
         // selection stays at 1 and now shows the clone.
         Press(editor, kPaste);
         LineDecoration* edited = editor.EditedDecoration();
         EXPECT_EQ(FirstPositions(edited), (std::vector<double>{0.1, 0.3, 0.2, 0.3}));
         EXPECT_EQ(Elements(editor).ListCount(), 4);
         EXPECT_EQ(Elements(editor).ListIndex(), 1);
         EXPECT_TRUE(com::IsSameObject(PageElement(), ElementOf(edited, 1).Get()));
         // The equal positions at 1 and 3 must belong to separate objects, or editing the pasted
         // entry would change the original C as well.
         EXPECT_FALSE(com::IsSameObject(ElementOf(edited, 1).Get(), ElementOf(edited, 3).Get()));
         // Pasting again inserts at 1 once more and pushes the first clone to 2. The two must
         // differ, so each paste makes a clone of its own.
         Press(editor, kPaste);
         EXPECT_EQ(FirstPositions(edited), (std::vector<double>{0.1, 0.3, 0.3, 0.2, 0.3}));
         EXPECT_FALSE(com::IsSameObject(ElementOf(edited, 1).Get(), ElementOf(edited, 2).Get()));
       }});
}

TEST_F(LineDecorationEditorFixture, a_type_change_gives_a_new_element_with_its_class_defaults) {
  auto decoration = DecorationABC();
  Edit(decoration, {[](CLineDecorationEditor& editor) {
         Choose(editor, kElementList, 2);
         auto& types = editor.ItemAs<ui::ComboBox>(kTypeList);
         ASSERT_EQ(types.ListCount(), 2);
         ASSERT_EQ(types.List(types.ListIndex()), "Simple Line Decoration Element");
         const int32_t own = types.ListIndex();
         // With exactly two entries, 1 - own picks the other one whichever way they are sorted: 0
         // gives 1 and 1 gives 0.
         const int32_t other = 1 - own;
         LineDecoration* edited = editor.EditedDecoration();
         // Holding the old element keeps its address from being reused, so the later inequality
         // really means a new object.
         const auto before = ElementOf(edited, 2);

         // A class that cannot be made changes nothing.
         com::testing::FailCreation(kOtherElementClass, E_OUTOFMEMORY);
         Choose(editor, kTypeList, other);
         EXPECT_EQ(CountOf(edited), 3);
         EXPECT_EQ(ElementOf(edited, 2).Get(), before.Get());
         EXPECT_EQ(types.ListIndex(), own);
         // Clears the failure, so the same choice now succeeds and the two outcomes can be
         // compared.
         com::testing::FailCreation(kOtherElementClass, S_OK);

         Choose(editor, kTypeList, other);
         ASSERT_EQ(CountOf(edited), 3);
         const auto replaced = ElementOf(edited, 2);
         EXPECT_NE(replaced.Get(), before.Get());
         // The replacement has the default position 1.0 and not C's 0.3, 0.5, 0.7: a type change
         // starts afresh and does not convert the old settings.
         EXPECT_EQ(PositionsOf(replaced.Get()), PositionsOf(NewElement({1.0}).Get()));
         EXPECT_EQ(FirstPositions(edited)[1], 0.2);
         EXPECT_EQ(Elements(editor).ListCount(), 3);
         EXPECT_EQ(Elements(editor).ListIndex(), 2);
         EXPECT_TRUE(com::IsSameObject(PageElement(), replaced.Get()));
       }});
}

TEST_F(LineDecorationEditorFixture,
       an_entry_draws_its_element_along_its_middle_framed_when_selected) {
  auto decoration = DecorationABC();
  std::vector<std::vector<win::POINT>> lines;
  std::vector<std::string> calls;
  Edit(decoration, {[&](CLineDecorationEditor& editor) {
         // A memory device context serves as the drawing target, and the calls recorded for it are
         // read back instead of pixels.
         const win::HDC dc = win::CreateCompatibleDC(0);
         win::DRAWITEMSTRUCT item;
         item.CtlType = win::ODT_LISTBOX;
         item.CtlID = kElementList;
         item.itemID = 0;
         item.itemAction = win::ODA_DRAWENTIRE;
         item.itemState = win::ODS_SELECTED;
         item.hDC = dc;
         item.rcItem = {0, 0, 200, 24};
         // Sent to the dialog and not to the list, because Windows delivers WM_DRAWITEM to the
         // owner of an owner-drawn control, with the control's id in wParam.
         ui::SendMessage(editor.hWnd(), win::WM_DRAWITEM, kElementList,
                         reinterpret_cast<win::LPARAM>(&item));
         for (const auto& draw : display::RecordedSymbolDraws(dc)) lines.push_back(draw.points);
         for (const auto& call : win::RecordedCalls(dc))
           if (call.name == "FrameRect") calls.push_back(call.name);
         // The records are kept per device context and are cleared before it is deleted, so a
         // later one that gets the same handle value does not start with old entries.
         display::ClearRecordedSymbolDraws(dc);
         win::ClearRecordedCalls(dc);
         win::DeleteDC(dc);
       }});
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].size(), 2u);
  // By hand: middle = 0 + 24 / 2 = 12, ends 3 pixels inside 0 and 200.
  EXPECT_EQ(lines[0][0].x, 3);
  EXPECT_EQ(lines[0][0].y, 12);
  EXPECT_EQ(lines[0][1].x, 197);
  EXPECT_EQ(lines[0][1].y, 12);
  EXPECT_EQ(calls, (std::vector<std::string>{"FrameRect"}));
}

TEST_F(LineDecorationEditorFixture, the_preview_line_runs_straight_then_jagged_with_option_5) {
  auto decoration = DecorationABC();
  std::vector<size_t> vertices;
  std::vector<int32_t> options;
  Edit(decoration, {[&](CLineDecorationEditor& editor) {
         // Draws the preview button once into a fresh context, then adds the first line's vertex
         // count and all recorded options to the outer vectors, so each call contributes its own
         // results.
         const auto draw = [&] {
           const win::HDC dc = win::CreateCompatibleDC(0);
           win::DRAWITEMSTRUCT item;
           item.CtlType = win::ODT_BUTTON;
           item.CtlID = 2501;
           item.itemAction = win::ODA_DRAWENTIRE;
           item.hDC = dc;
           item.rcItem = {0, 0, 120, 60};
           ui::SendMessage(editor.hWnd(), win::WM_DRAWITEM, 2501,
                           reinterpret_cast<win::LPARAM>(&item));
           const auto& draws = display::RecordedSymbolDraws(dc);
           vertices.push_back(draws.empty() ? 0 : draws.front().points.size());
           const auto& recorded = glimra::RecordedDrawOptions(dc);
           options.insert(options.end(), recorded.begin(), recorded.end());
           display::ClearRecordedSymbolDraws(dc);
           glimra::ClearRecordedDrawOptions(dc);
           win::DeleteDC(dc);
         };
         draw();
         // Switches the preview to the jagged line between the two drawings: 2 vertices before, 4
         // after. The option stays 5 in both.
         Press(editor, 2756);
         draw();
       }});
  EXPECT_EQ(vertices, (std::vector<size_t>{2, 4}));
  EXPECT_EQ(options, (std::vector<int32_t>{5, 5}));
}

TEST_F(LineDecorationEditorFixture, zoom_follows_the_entries_and_stops_at_the_ends) {
  auto decoration = DecorationABC();
  std::vector<double> resolutions;
  std::vector<int32_t> entries;
  Edit(decoration, {[&](CLineDecorationEditor& editor) {
         auto& zoom = editor.ItemAs<ui::ComboBox>(2758);
         // Records resolution and selected entry together, so the two lists checked at the end
         // match position by position.
         const auto note = [&] {
           double resolution = 0;
           editor.PreviewTransformation()->Resolution(&resolution);
           resolutions.push_back(resolution);
           entries.push_back(zoom.ListIndex());
         };
         note();
         Choose(editor, 2758, 1);
         note();
         Choose(editor, 2758, 4);
         note();
         // Entry 4 is already the smallest zoom, so the press leaves 48 and entry 4 as they are.
         // Button 2752 at entry 0 is the opposite limit, at 384.
         Press(editor, 2753);
         note();
         Choose(editor, 2758, 0);
         Press(editor, 2752);
         note();
         // Goes from 384 back to the opening state, entry 2 with 96, so this button resets the
         // zoom from wherever it stands.
         Press(editor, 2754);
         note();
       }});
  EXPECT_EQ(entries, (std::vector<int32_t>{2, 1, 4, 4, 0, 2}));
  EXPECT_EQ(resolutions, (std::vector<double>{96, 192, 48, 48, 384, 96}));
}

TEST_F(LineDecorationEditorFixture, units_come_from_the_profile_or_are_points_and_are_written) {
  // Stored before the dialog opens, since the units list and the page both take their first value
  // from it: 8 shows as "Centimeters".
  morrow::QwWriteProfileInt("LineDecorationEditor", "Units", 8);
  auto decoration = DecorationABC();
  std::string shown;
  Edit(decoration, {[&](CLineDecorationEditor& editor) {
         shown = editor.ItemAs<ui::ComboBox>(kUnitsList).Text();
       }});
  EXPECT_EQ(shown, "Centimeters");
  EXPECT_EQ(st::TestPage(0).units.back(), 8);

  bool hidden = false;
  Edit(decoration,
       {[&](CLineDecorationEditor& editor) { hidden = !editor.Item(kUnitsList)->Visible(); }},
       VARIANT_FALSE);
  EXPECT_TRUE(hidden);
  // With units hidden, the stored 8 is not used and the page works in 2. That value is also
  // written on closing; the read below falls back to 0, so a 2 can only come from the profile.
  EXPECT_EQ(st::TestPage(0).units.back(), 2);
  EXPECT_EQ(morrow::QwGetProfileInt("LineDecorationEditor", "Units", 0), 2);
}

TEST_F(LineDecorationEditorFixture, the_preview_line_carries_the_working_decoration) {
  com::ComPtr<ILineSymbol> simple;
  ASSERT_EQ(com::CreateObject(display::SimpleLineSymbolClass::kClsid, &simple), S_OK);
  com::ComPtr<ILineSymbol> cartographic;
  ASSERT_EQ(com::CreateObject(display::CartographicLineSymbolClass::kClsid, &cartographic), S_OK);
  // Three starting points: no line, a simple line and a cartographic line. In each case the
  // preview must offer LineProperties and must not be the object the caller passed.
  for (ILineSymbol* given :
       {static_cast<ILineSymbol*>(nullptr), simple.Get(), cartographic.Get()}) {
    auto decoration = DecorationABC();
    Edit(decoration, {[&](CLineDecorationEditor& editor) {
           com::ComPtr<LineProperties> properties;
           ASSERT_EQ(com::QueryTo(editor.PreviewLine(), &properties), S_OK);
           EXPECT_FALSE(com::IsSameObject(editor.PreviewLine(), given));
           com::ComPtr<LineDecoration> carried;
           properties->Decoration(carried.ReleaseAndGetAddressOf());
           // The preview holds the working decoration itself and not a copy, so element changes
           // show there without being carried over.
           EXPECT_EQ(carried.Get(), editor.EditedDecoration());
         }},
         VARIANT_TRUE, given);
  }
  // The caller's cartographic line must still have no decoration after the edit, which shows that
  // the editor worked on a line of its own.
  com::ComPtr<LineProperties> untouched;
  com::QueryTo(cartographic.Get(), &untouched);
  com::ComPtr<LineDecoration> none;
  untouched->Decoration(none.ReleaseAndGetAddressOf());
  EXPECT_FALSE(none);
}

TEST_F(LineDecorationEditorFixture, a_page_change_redraws_the_preview_and_the_list) {
  auto decoration = DecorationABC();
  std::vector<size_t> redraws;
  Edit(
      decoration, {[&](CLineDecorationEditor& editor) {
        const std::vector<win::HWND> watched = {editor.Item(2501)->hWnd(), Elements(editor).hWnd()};
        // Counts every invalidation of the two windows since recording began. Opening the dialog
        // may already have caused some, so the checks use the difference before and after a
        // notification.
        const auto count = [&] {
          size_t n = 0;
          for (const auto& each : ui::Records().invalidations)
            for (win::HWND window : watched) n += each.window == window;
          return n;
        };
        auto site = st::TestPage(0).site.As<IPropertyPageSite>();
        size_t before = count();
        // Reported through the site the page was given, as a real page does after a change. Dirty
        // adds 2 invalidations for the watched windows, clean adds 0.
        site->OnStatusChange(PROPPAGESTATUS_DIRTY);
        redraws.push_back(count() - before);
        before = count();
        site->OnStatusChange(PROPPAGESTATUS_CLEAN);
        redraws.push_back(count() - before);
      }});
  EXPECT_EQ(redraws, (std::vector<size_t>{2, 0}));
}

}  // namespace line_decoration_editor_test
}  // namespace symbology
