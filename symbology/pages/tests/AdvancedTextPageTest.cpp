// The Advanced Text page as a user meets it: the fill pattern and background switches with the
// sub-symbols they keep, the selector and the Text Background Editor, the shadow offsets and the
// read-only page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PageTesting.h"
#include "display/SimpleSymbols.h"
#include "display/TextInterfaces.h"
#include "display/Texts.h"
#include "symbology/pages/PageClasses.h"
#include "symbology/pages/TextPageIds.h"
#include "ui/CheckBox.h"

namespace symbology::testing {
namespace advanced_text_page_test {

namespace ids = advanced_text_ids;

constexpr CLSID kBackgroundEditorClsid = com::GuidLiteral("{8EC121B0-25C3-11D3-80DA-0080C79F0371}");

// The Text Background Editor as a test scripts it: answers `changed` and, when it changes,
// hands back `replacement`.
class ScriptedBackgroundEditor final
    : public com::ComObject<text_background_editor::SymbolEditing, EditorReadOnly> {
 public:
  // The title and unit accessors succeed without storing anything, and the getters leave the
  // caller's variable untouched.
  HRESULT put_Title(const com::Bstr&) override { return S_OK; }
  HRESULT get_Title(com::Bstr*) override { return S_OK; }
  HRESULT put_ShowUnits(VARIANT_BOOL) override { return S_OK; }
  HRESULT get_ShowUnits(VARIANT_BOOL*) override { return S_OK; }
  // `background` is an in-out parameter: the caller passes in a reference it owns and owns
  // whatever the pointer holds afterwards. With the answer VARIANT_TRUE, both the incoming
  // background and `replacement` must be non-null.
  HRESULT Edit(TextBackground** background, ITextSymbol* text, OLE_HANDLE,
               VARIANT_BOOL* changed) override {
    // Recorded before the swap below, which would otherwise put the replacement in the list.
    edited.push_back(*background);
    texts.push_back(text);
    // Kept in a static because readOnly_ belongs to this one instance, which a test never gets
    // hold of.
    toldReadOnly = readOnly_ == VARIANT_TRUE;
    *changed = answer;
    if (answer == VARIANT_TRUE) {
      (*background)->Release();
      *background = replacement.Get();
      // The caller gets a reference of its own. Without it, the caller's release would use up the
      // one that the static `replacement` holds.
      replacement->AddRef();
    }
    return S_OK;
  }
  HRESULT put_ReadOnly(VARIANT_BOOL readOnly) override {
    readOnly_ = readOnly;
    return S_OK;
  }
  HRESULT get_ReadOnly(VARIANT_BOOL* readOnly) override {
    *readOnly = readOnly_;
    return S_OK;
  }

  // The script and the records are static because the editor is created through its class
  // registration, so a test has no instance to set up or ask.
  static inline VARIANT_BOOL answer = VARIANT_FALSE;
  static inline com::ComPtr<TextBackground> replacement;
  // Raw pointers without a reference: compare them for identity while the test keeps the object
  // alive, and don't call through them.
  static inline std::vector<IUnknown*> edited;
  static inline std::vector<IUnknown*> texts;
  static inline bool toldReadOnly = false;

 private:
  VARIANT_BOOL readOnly_ = VARIANT_FALSE;
};

HRESULT CreateScriptedBackgroundEditor(IUnknown* outer, REFIID iid, void** ppv) {
  return com::CreateInstance<ScriptedBackgroundEditor>(outer, iid, ppv);
}

class AdvancedTextPageTest : public RealPageFixture<AdvancedTextPropertyPage> {
 protected:
  // Statics outlive a test, so each test starts by clearing what the one before it scripted or
  // recorded.
  AdvancedTextPageTest() {
    ScriptedBackgroundEditor::answer = VARIANT_FALSE;
    ScriptedBackgroundEditor::replacement.Reset();
    ScriptedBackgroundEditor::edited.clear();
    ScriptedBackgroundEditor::texts.clear();
    ScriptedBackgroundEditor::toldReadOnly = false;
  }
  // Revoking the class keeps the editor from leaking into a test that relies on there being none.
  // The reset releases the last replacement now and not at program exit.
  ~AdvancedTextPageTest() override {
    com::RevokeClass(kBackgroundEditorClsid);
    ScriptedBackgroundEditor::replacement.Reset();
  }
  // Left to the single test to call, so that the page can also be run with no editor registered.
  void RegisterEditor() {
    com::RegisterClass({kBackgroundEditorClsid, nullptr, nullptr, "Test background editor",
                        "Apartment", nullptr, &CreateScriptedBackgroundEditor});
  }
  // Reads the text symbol and not the page, so an expectation shows that an edit has reached the
  // symbol. The result is empty when the text has no fill.
  com::ComPtr<FillSymbol> Fill() {
    com::ComPtr<FillSymbol> fill;
    text_->TextFillSymbol(fill.ReleaseAndGetAddressOf());
    return fill;
  }
  com::ComPtr<TextBackground> Background() {
    com::ComPtr<TextBackground> background;
    text_->Background(background.ReleaseAndGetAddressOf());
    return background;
  }
  bool Ticked(int id) { return Item<ui::CheckBox>(id).Value() == 1; }
  // Read-only is set before the object is given and the page activated, so the controls come up in
  // that state. A failed ASSERT here leaves just this helper; the calling test goes on.
  void ReadOnlyPage() {
    Make();
    com::ComPtr<EditorReadOnly> readOnly;
    ASSERT_EQ(com::QueryTo(page_.Get(), &readOnly), S_OK);
    readOnly->put_ReadOnly(VARIANT_TRUE);
    Give(text_.Get());
    PutUnits(2);
    Activate();
  }

  com::ComPtr<FormattedTextSymbol> text_ =
      NewDisplayObject<FormattedTextSymbol>(display::TextSymbolClass::kClsid);
};

TEST_F(AdvancedTextPageTest, the_fill_pattern_switched_off_and_on_puts_back_the_same_fill) {
  text_->SetTextFillSymbol(
      NewDisplayObject<FillSymbol>(display::SimpleFillSymbolClass::kClsid).Get());
  Open(text_);
  // Taken from the text after opening, so the last comparison is with the very object the text
  // held before the first click.
  const auto fill = Fill();
  EXPECT_TRUE(Ticked(ids::kFillPatternCheck));
  EXPECT_TRUE(Enabled(ids::kFillPatternButton));
  Click(ids::kFillPatternCheck);
  EXPECT_FALSE(Fill());
  EXPECT_FALSE(Enabled(ids::kFillPatternButton));
  Click(ids::kFillPatternCheck);
  EXPECT_TRUE(com::IsSameObject(Fill().Get(), fill.Get()));
  // S_OK means dirty: the page counts as edited although the text ends up with the fill it began
  // with.
  EXPECT_EQ(page_->IsPageDirty(), S_OK);
}

TEST_F(AdvancedTextPageTest, a_background_ticked_on_a_text_without_one_is_a_new_balloon_callout) {
  Open(text_);
  EXPECT_FALSE(Ticked(ids::kBackgroundCheck));
  EXPECT_FALSE(Enabled(ids::kBackgroundButton));
  Click(ids::kBackgroundCheck);
  ASSERT_TRUE(Background());
  // The conversion yields a pointer just when the background supports the BalloonCallout
  // interface, which tells it from other kinds of background.
  EXPECT_TRUE(Background().As<BalloonCallout>());
  EXPECT_TRUE(Enabled(ids::kBackgroundButton));
}

TEST_F(AdvancedTextPageTest, the_selector_s_fill_goes_into_the_text_and_a_cancel_changes_nothing) {
  Open(text_);
  Click(ids::kFillPatternCheck);
  const auto held = Fill();
  // An empty choice stands for a cancelled selector.
  ScriptedSelector::choice.Reset();
  Click(ids::kFillPatternButton);
  EXPECT_EQ(ScriptedSelector::dialogs, 1);
  ASSERT_EQ(ScriptedSelector::offered.size(), 1u);
  EXPECT_TRUE(com::IsSameObject(ScriptedSelector::offered.front().Get(), held.Get()));
  EXPECT_TRUE(com::IsSameObject(Fill().Get(), held.Get()));

  const auto chosen = NewDisplayObject<FillSymbol>(display::SimpleFillSymbolClass::kClsid);
  ScriptedSelector::choice = chosen;
  Click(ids::kFillPatternButton);
  // Compares identity, so the text must hold the chosen object itself and not a copy.
  EXPECT_TRUE(com::IsSameObject(Fill().Get(), chosen.Get()));
}

TEST_F(AdvancedTextPageTest, the_editor_s_new_background_goes_into_the_text_only_when_changed) {
  RegisterEditor();
  Open(text_);
  Click(ids::kBackgroundCheck);
  const auto held = Background();
  // The unchanged answer has to come first: after VARIANT_TRUE the text no longer holds `held`,
  // and the first expectation could not be met.
  for (VARIANT_BOOL answer : {VARIANT_FALSE, VARIANT_TRUE}) {
    ScriptedBackgroundEditor::answer = answer;
    ScriptedBackgroundEditor::replacement =
        NewDisplayObject<TextBackground>(display::BalloonCalloutClass::kClsid);
    Click(ids::kBackgroundButton);
    IUnknown* expected =
        answer == VARIANT_TRUE ? ScriptedBackgroundEditor::replacement.Get() : held.Get();
    EXPECT_TRUE(com::IsSameObject(Background().Get(), expected)) << answer;
  }
  // One entry per pass. The front one is from the unchanged pass, when the text still had its
  // first background.
  ASSERT_EQ(ScriptedBackgroundEditor::edited.size(), 2u);
  EXPECT_TRUE(com::IsSameObject(ScriptedBackgroundEditor::edited.front(), held.Get()));
  EXPECT_TRUE(com::IsSameObject(ScriptedBackgroundEditor::texts.front(), text_.Get()));
  EXPECT_FALSE(ScriptedBackgroundEditor::toldReadOnly);
}

// No RegisterEditor call here, so the click finds no editor class and the text must keep its
// background.
TEST_F(AdvancedTextPageTest, without_background_editor_the_button_does_nothing) {
  Open(text_);
  Click(ids::kBackgroundCheck);
  const auto held = Background();
  Click(ids::kBackgroundButton);
  EXPECT_TRUE(com::IsSameObject(Background().Get(), held.Get()));
}

TEST_F(AdvancedTextPageTest, read_only_leaves_the_background_viewable_and_tells_the_editor) {
  RegisterEditor();
  // Set before the page is made, since a read-only page whose text has no background disables the
  // button this test clicks.
  text_->SetBackground(
      NewDisplayObject<TextBackground>(display::BalloonCalloutClass::kClsid).Get());
  ReadOnlyPage();
  for (int id : {ids::kFillPatternCheck, ids::kFillPatternButton, ids::kBackgroundCheck,
                 ids::kShadowColorButton, ids::kShadowXOffsetEdit, ids::kShadowXOffsetSpin,
                 ids::kShadowYOffsetEdit, ids::kShadowYOffsetSpin, ids::kTypesettingCheck})
    EXPECT_FALSE(Enabled(id)) << id;
  EXPECT_TRUE(Enabled(ids::kBackgroundButton));
  Click(ids::kBackgroundButton);
  EXPECT_TRUE(ScriptedBackgroundEditor::toldReadOnly);
}

TEST_F(AdvancedTextPageTest, a_read_only_page_without_background_disables_its_button_too) {
  ReadOnlyPage();
  EXPECT_FALSE(Enabled(ids::kBackgroundButton));
}

TEST_F(AdvancedTextPageTest, a_shadow_offset_beyond_the_range_warns_and_is_clamped_on_leaving) {
  Open(text_);
  // Typing 40000 warns at once, but the value is clamped to 32767 when the focus moves to the
  // other edit, hence the check of the warning before Leave.
  Retype(ids::kShadowXOffsetEdit, "40000");
  EXPECT_EQ(Warnings(), std::vector<std::string>{"Please enter a number between -32767 and 32767"});
  Leave(ids::kShadowXOffsetEdit, ids::kShadowYOffsetEdit);
  double offset = 0;
  text_->ShadowXOffset(&offset);
  EXPECT_EQ(offset, 32767);
}

}  // namespace advanced_text_page_test
}  // namespace symbology::testing
