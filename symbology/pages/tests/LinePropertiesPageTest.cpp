// The Line Properties page: the decoration radios read from and written into the decoration,
// the line decoration editor reached through "Properties...", the offset and the hidden flip.
#include <gtest/gtest.h>

#include <vector>

#include "PageTesting.h"
#include "com/Persist.h"
#include "display/Lines.h"
#include "symbology/pages/LinePageIds.h"
#include "symbology/pages/PageClasses.h"
#include "ui/OptionButton.h"

namespace symbology::testing {
namespace line_properties_page_test {

namespace ids = line_properties_ids;

// Drives the Line Properties page against a real cartographic line, seen through its line
// properties interface. The tests look at both directions of the decoration radios: which one is
// checked for a given decoration, and what a click builds or changes in the line. The decoration
// editor is a COM class that the page creates by this class id when "Properties..." is pressed, so
// a test registers a scripted one under the same id and steers it through static members. The
// fixture resets those and revokes the class, which keeps each test independent.
constexpr CLSID kEditorClsid = com::GuidLiteral("{8CFB7010-2B19-11D3-80E5-0080C79F0371}");

// The line decoration editor as a test scripts it: it answers `changed` and, when set, hands
// back `edited` in place of the decoration.
class ScriptedDecorationEditor final
    : public com::ComObject<line_decoration_editor::SymbolEditing> {
 public:
  HRESULT put_Title(const com::Bstr&) override { return S_OK; }
  HRESULT get_Title(com::Bstr*) override { return E_NOTIMPL; }
  HRESULT put_ShowUnits(VARIANT_BOOL) override { return S_OK; }
  HRESULT get_ShowUnits(VARIANT_BOOL*) override { return E_NOTIMPL; }
  // The decoration is an in and out parameter that carries a reference. To replace it, the
  // reference passed in is released and the new object gets one of its own for the caller, while
  // `edited` keeps its own. If `edited` is empty, the answer may be changed while the decoration
  // stays the same.
  HRESULT Edit(LineDecoration** decoration, ILineSymbol* line, OLE_HANDLE,
               VARIANT_BOOL* changed) override {
    ++calls;
    // Holds a reference, so the test can compare the object later even if the line has dropped it.
    // The line is kept as a bare pointer and is only compared with null.
    given = *decoration;
    givenLine = line;
    *changed = changedAnswer;
    if (changedAnswer == VARIANT_TRUE && edited) {
      (*decoration)->Release();
      *decoration = edited.Get();
      (*decoration)->AddRef();
    }
    return S_OK;
  }

  // Static because the page creates the editor through COM and the test never gets hold of the
  // instance. They outlive a test, so the fixture has to reset them.
  static inline VARIANT_BOOL changedAnswer = VARIANT_FALSE;
  static inline com::ComPtr<LineDecoration> edited;
  static inline com::ComPtr<LineDecoration> given;
  static inline ILineSymbol* givenLine = nullptr;
  static inline int calls = 0;
};

// The function COM calls to make an editor; it has this plain form because the registration takes
// a function pointer.
HRESULT CreateScriptedDecorationEditor(IUnknown* outer, REFIID iid, void** ppv) {
  return com::CreateInstance<ScriptedDecorationEditor>(outer, iid, ppv);
}

class LinePropertiesPageTest : public RealPageFixture<LinePropertiesPropertyPage> {
 protected:
  // By default the editor answers unchanged, as if cancelled, and its call count starts at 0,
  // whatever the test before left behind.
  LinePropertiesPageTest() {
    line_ = NewDisplayObject<LineProperties>(display::CartographicLineSymbolClass::kClsid);
    ScriptedDecorationEditor::changedAnswer = VARIANT_FALSE;
    ScriptedDecorationEditor::calls = 0;
  }
  // Revokes the editor so that the next test starts without one, and releases the static
  // references so that no decoration lives on past its test.
  ~LinePropertiesPageTest() override {
    com::RevokeClass(kEditorClsid);
    ScriptedDecorationEditor::edited.Reset();
    ScriptedDecorationEditor::given.Reset();
  }
  // Not part of the constructor, because one test needs to press the button while no editor is
  // registered.
  static void RegisterEditor() {
    com::RegisterClass({kEditorClsid, nullptr, nullptr, "Test decoration editor", "Apartment",
                        nullptr, &CreateScriptedDecorationEditor});
  }

  // A decoration of one element per list of positions.
  static com::ComPtr<LineDecoration> NewDecoration(const std::vector<std::vector<double>>& elements,
                                                   bool asRatio = true) {
    auto decoration = NewDisplayObject<LineDecoration>(display::LineDecorationClass::kClsid);
    for (const auto& positions : elements) {
      auto element = NewDisplayObject<LineDecorationElement>(
          display::SimpleLineDecorationElementClass::kClsid);
      // A new element already has a position of its own, so without this a list of {0.5} would end
      // up as two positions. It also makes an empty list mean no position at all.
      element->ClearPositions();
      for (double position : positions) element->AddPosition(position);
      element->SetPositionAsRatio(asRatio ? VARIANT_TRUE : VARIANT_FALSE);
      decoration->AddElement(element.Get());
    }
    return decoration;
  }
  // Asks the line anew on each call, so it shows a decoration that was replaced in the meantime.
  // It returns null for a line that has none.
  com::ComPtr<LineDecoration> Decoration() {
    com::ComPtr<LineDecoration> decoration;
    line_->Decoration(decoration.ReleaseAndGetAddressOf());
    return decoration;
  }
  static LONG ElementCount(LineDecoration* decoration) {
    LONG count = 0;
    decoration->ElementCount(&count);
    return count;
  }
  static com::ComPtr<LineDecorationElement> ElementOf(LineDecoration* decoration, LONG index) {
    com::ComPtr<LineDecorationElement> element;
    decoration->Element(index, element.ReleaseAndGetAddressOf());
    return element;
  }
  static std::vector<double> PositionsOf(LineDecorationElement* element) {
    std::vector<double> positions;
    LONG count = 0;
    element->PositionCount(&count);
    for (LONG i = 0; i < count; ++i) {
      double position = -1;
      element->Position(i, &position);
      positions.push_back(position);
    }
    return positions;
  }
  // The flip belongs to the simple element and not to the general interface, so the element has to
  // be queried for it first.
  static VARIANT_BOOL FlipFirstOf(LineDecorationElement* element) {
    com::ComPtr<SimpleLineDecorationElement> simple;
    com::QueryTo(element, &simple);
    VARIANT_BOOL flip = VARIANT_FALSE;
    simple->FlipFirst(&flip);
    return flip;
  }
  // The checked decoration radio; 0 for none.
  int CheckedRadio() {
    // A second checked radio turns the result into -1, and a third keeps it there. An expected id
    // or 0 can therefore never hide a group with more than one radio checked.
    int checked = 0;
    for (int id : {ids::kNoneRadio, ids::kStartRadio, ids::kEndRadio, ids::kBothRadio})
      if (Item<ui::OptionButton>(id).Value()) checked = checked ? -1 : id;
    return checked;
  }

  // "Properties..." pressed once the focus is on it (leaving the offset edit writes too).
  void PressProperties() {
    Item<ui::Control>(ids::kPropertiesButton).UserFocus();
    // Counted after the focus has moved, so the difference measured later is due to the button
    // alone.
    siteChangesBefore_ = site_->changes.size();
    Click(ids::kPropertiesButton);
  }

  com::ComPtr<LineProperties> line_;
  size_t siteChangesBefore_ = 0;
};

TEST_F(LinePropertiesPageTest, the_radio_checked_names_the_decoration_where_one_does) {
  struct Case {
    const char* name;
    com::ComPtr<LineDecoration> decoration;
    int radio;
  };
  // A radio is checked only for one element whose positions are ratios and exactly {0}, {1} or {0,
  // 1}. No decoration, no element and no position all count as none. Anything else, such as 0.5, a
  // third position or a second element, leaves the whole group unchecked, because no radio
  // describes it.
  const std::vector<Case> cases = {
      {"no decoration", nullptr, ids::kNoneRadio},
      {"no element", NewDecoration({}), ids::kNoneRadio},
      {"no position", NewDecoration({{}}), ids::kNoneRadio},
      {"at the start", NewDecoration({{0.0}}), ids::kStartRadio},
      {"at the end", NewDecoration({{1.0}}), ids::kEndRadio},
      {"half way", NewDecoration({{0.5}}), 0},
      {"at both ends", NewDecoration({{0.0, 1.0}}), ids::kBothRadio},
      {"at the start and half way", NewDecoration({{0.0, 0.5}}), 0},
      {"three positions", NewDecoration({{0.0, 0.5, 1.0}}), 0},
      {"positions not as ratios", NewDecoration({{0.0}}, false), 0},
      {"two elements", NewDecoration({{0.0}, {1.0}}), 0},
  };
  for (const Case& c : cases) {
    line_->SetDecoration(c.decoration.Get());
    // Opens the page again for each case, since the radios are expected to follow the decoration
    // the line has at that time.
    Open(line_);
    EXPECT_EQ(CheckedRadio(), c.radio) << c.name;
  }
}

// Starts from a line without a decoration, so the page has to create the decoration and its
// element before it can set positions 0 and 1. With both ends the first one is flipped.
TEST_F(LinePropertiesPageTest, both_ends_on_a_line_without_decoration_makes_one_flipped_first) {
  Open(line_);
  Click(ids::kBothRadio);
  const auto decoration = Decoration();
  ASSERT_TRUE(decoration);
  com::ComPtr<IPersist> persist;
  ASSERT_EQ(com::QueryTo(decoration.Get(), &persist), S_OK);
  CLSID clsid{};
  persist->GetClassID(&clsid);
  EXPECT_EQ(clsid, display::LineDecorationClass::kClsid);
  ASSERT_EQ(ElementCount(decoration.Get()), 1);
  const auto element = ElementOf(decoration.Get(), 0);
  EXPECT_EQ(PositionsOf(element.Get()), (std::vector<double>{0.0, 1.0}));
  EXPECT_EQ(FlipFirstOf(element.Get()), VARIANT_TRUE);
  EXPECT_TRUE(Dialog().IsModified());

  // Going from both ends to the end alone has to undo the flip as well as drop position 0; a
  // leftover flip would turn the single decoration round.
  Click(ids::kEndRadio);
  ASSERT_EQ(ElementCount(Decoration().Get()), 1);
  EXPECT_EQ(PositionsOf(ElementOf(Decoration().Get(), 0).Get()), std::vector<double>{1.0});
  EXPECT_EQ(FlipFirstOf(ElementOf(Decoration().Get(), 0).Get()), VARIANT_FALSE);
}

TEST_F(LinePropertiesPageTest, a_radio_on_several_elements_keeps_the_first_with_the_positions) {
  line_->SetDecoration(NewDecoration({{0.5}, {0.25}, {1.0}}).Get());
  Open(line_);
  // Held from before the click, so that the check can tell the surviving first element from a
  // newly made one with the same positions.
  const auto first = ElementOf(Decoration().Get(), 0);
  Click(ids::kStartRadio);
  // Of the three elements only the first remains, and its 0.5 is replaced by 0 rather than joined
  // by it.
  ASSERT_EQ(ElementCount(Decoration().Get()), 1);
  EXPECT_TRUE(com::IsSameObject(ElementOf(Decoration().Get(), 0).Get(), first.Get()));
  EXPECT_EQ(PositionsOf(first.Get()), std::vector<double>{0.0});
}

TEST_F(LinePropertiesPageTest, the_editor_answering_changed_hands_its_decoration_to_the_line) {
  RegisterEditor();
  line_->SetDecoration(NewDecoration({{0.0}}).Get());
  Open(line_);
  const auto decoration = Decoration();
  ScriptedDecorationEditor::changedAnswer = VARIANT_TRUE;
  // Two elements fit no radio, so the cleared group below proves that the page read the new
  // decoration after the editor returned.
  ScriptedDecorationEditor::edited = NewDecoration({{0.0}, {1.0}});
  PressProperties();
  EXPECT_EQ(ScriptedDecorationEditor::calls, 1);
  EXPECT_TRUE(com::IsSameObject(ScriptedDecorationEditor::given.Get(), decoration.Get()));
  // The page passes no line to the editor, only the decoration.
  EXPECT_EQ(ScriptedDecorationEditor::givenLine, nullptr);
  EXPECT_TRUE(com::IsSameObject(Decoration().Get(), ScriptedDecorationEditor::edited.Get()));
  EXPECT_EQ(CheckedRadio(), 0);
  // Exactly one notification for the accepted edit; the replaced decoration and the refreshed
  // radios must not add others.
  EXPECT_EQ(site_->changes.size(), siteChangesBefore_ + 1);
}

// The order matters: the first press happens while no editor is registered, and the second after
// registration, with the default answer of unchanged. Neither may notify the site, and the call
// count of 1 shows that the second press did reach the editor.
TEST_F(LinePropertiesPageTest, the_editor_cancelled_or_missing_changes_nothing) {
  Open(line_);
  PressProperties();
  EXPECT_EQ(site_->changes.size(), siteChangesBefore_);

  RegisterEditor();
  PressProperties();
  EXPECT_EQ(ScriptedDecorationEditor::calls, 1);
  EXPECT_EQ(CheckedRadio(), ids::kNoneRadio);
  EXPECT_EQ(site_->changes.size(), siteChangesBefore_);
}

TEST_F(LinePropertiesPageTest, the_offset_is_written_and_the_hidden_flip_passes_through) {
  // The flip has no visible control, so the page must hold the value it read and write it back
  // along with the offset; a default of false would lose it here.
  line_->SetFlip(VARIANT_TRUE);
  Open(line_);
  // A negative offset is valid and keeps its sign.
  Retype(ids::kOffsetEdit, "-4");
  double offset = 0;
  line_->Offset(&offset);
  EXPECT_EQ(offset, -4);
  VARIANT_BOOL flip = VARIANT_FALSE;
  line_->Flip(&flip);
  EXPECT_EQ(flip, VARIANT_TRUE);
  EXPECT_FALSE(Item<ui::Control>(ids::kFlipCheck).Visible());
}

}  // namespace line_properties_page_test
}  // namespace symbology::testing
