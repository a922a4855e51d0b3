// The text symbol editor: Run's results, the preview text and its restoring, the Type list, the
// preview's anchor marker, read-only and the context object in the pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "TextEditorTesting.h"
#include "com/ComponentCategories.h"
#include "display/Markers.h"
#include "display/Texts.h"
#include "symbology/editors/SimpleTextPropsReadOnly.h"
#include "symbology/editors/TextSymbolEditor.h"
#include "symbology/framework/PageCategories.h"
#include "symbology/pages/PageClasses.h"
#include "symbology/pages/PageResources.h"

namespace symbology::testing {
namespace text_symbol_editor_test {

// A second text symbol class for the Type list.
constexpr CLSID kOtherTextSymbolClass = com::GuidLiteral("{3C51F0A2-6D7B-4E19-9A44-2B8E0C6D1F73}");

using TextActs = std::vector<std::function<void(CTextSymbolEditor&)>>;

// Adds a second class to the text symbol category, so the Type list offers something to change to.
class TextSymbolEditorFixture : public TextEditorFixture {
 protected:
  TextSymbolEditorFixture() {
    RegisterTestPages(kSymbolPropertyPagesCategory, {PageOf("Text")});
    // The other class is a copy of the text symbol's class information with only the identifier
    // replaced. It creates the same kind of object, which is why both entries carry the same name.
    com::ClassInfo other = com::ClassInfoOf<display::TextSymbolClass>();
    other.clsid = kOtherTextSymbolClass;
    com::RegisterClass(other);
    com::ComPtr<ICatRegister> categories;
    com::CreateObject(CLSID_StdComponentCategoriesMgr, &categories);
    // Registering the class alone makes it creatable; membership of this category is what brings
    // it into the Type list.
    categories->RegisterClassImplCategories(kOtherTextSymbolClass, 1,
                                            &display::CATID_TextSymbolClasses);
  }
  // Takes back only the class this fixture added; a test that registers more classes has to revoke
  // them itself.
  ~TextSymbolEditorFixture() override { com::RevokeClass(kOtherTextSymbolClass); }

  // The symbol's reference travels through `raw`: Detach gives it up, Run may put another object
  // there, and Attach takes over the result without counting it again.
  HRESULT Run(com::ComPtr<ITextSymbol>& symbol, TextActs acts, bool readOnly = false,
              IUnknown* context = nullptr) {
    Queue(std::move(acts));
    CTextSymbolEditor editor(readOnly, context, parent_.hWnd());
    ITextSymbol* raw = symbol.Detach();
    const HRESULT hr = editor.Run(&raw, &changed_, VARIANT_TRUE);
    symbol.Attach(raw);
    return hr;
  }
  static com::ComPtr<ITextSymbol> TextOf(const std::string& text) {
    com::ComPtr<ITextSymbol> symbol;
    EXPECT_EQ(com::CreateObject(display::TextSymbolClass::kClsid, &symbol), S_OK);
    symbol->SetText(com::Bstr(text));
    return symbol;
  }
  static std::string TextIn(ITextSymbol* symbol) {
    com::Bstr text;
    symbol->Text(&text);
    return text.str();
  }
};

TEST_F(TextSymbolEditorFixture, run_refuses_missing_and_uncloneable_symbols) {
  const auto text = TextOf("Main St");
  CTextSymbolEditor editor(false, nullptr, parent_.hWnd());
  // Borrowed without a reference; `text` keeps the symbol alive through the refused calls.
  ITextSymbol* held = text.Get();
  // A null flag pointer is refused before anything is written.
  EXPECT_EQ(editor.Run(&held, nullptr, VARIANT_TRUE), E_POINTER);
  EXPECT_EQ(held, text.Get());
  EXPECT_EQ(editor.Run(nullptr, &changed_, VARIANT_TRUE), E_POINTER);
  EXPECT_EQ(changed_, VARIANT_FALSE);

  ITextSymbol* none = nullptr;
  changed_ = VARIANT_TRUE;
  EXPECT_EQ(editor.Run(&none, &changed_, VARIANT_TRUE), E_INVALIDARG);
  EXPECT_EQ(changed_, VARIANT_FALSE);
  // Checked before the cancelled run below, which does open a dialog: up to here none was opened.
  EXPECT_TRUE(ui::Records().unansweredForms.empty());

  // Nothing is queued, so the dialog ends without OK: S_OK, a cleared flag and the caller's own
  // symbol.
  com::ComPtr<ITextSymbol> cancelled = text;
  changed_ = VARIANT_TRUE;
  EXPECT_EQ(Run(cancelled, {}), S_OK);
  EXPECT_EQ(changed_, VARIANT_FALSE);
  EXPECT_EQ(cancelled.Get(), text.Get());
}

TEST_F(TextSymbolEditorFixture, the_preview_text_is_a_sample_only_while_the_text_is_empty) {
  // A marker background changes the sample: an empty text in front of it is previewed as "55" and
  // not as "AaBbYyZz".
  const auto withMarkerBackground = [] {
    auto symbol = TextOf("");
    com::ComPtr<TextBackground> marker;
    com::CreateObject(display::MarkerTextBackgroundClass::kClsid, &marker);
    symbol.As<FormattedTextSymbol>()->SetBackground(marker.Get());
    return symbol;
  };
  const struct {
    com::ComPtr<ITextSymbol> symbol;
    std::string shown;
    std::string handedBack;
  } cases[] = {
      {TextOf(""), "AaBbYyZz", ""},
      {withMarkerBackground(), "55", ""},
      {TextOf("Main St"), "Main St", "Main St"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.shown);
    // Another reference to the case's symbol, so that the original can still be read after Run has
    // replaced this one.
    com::ComPtr<ITextSymbol> symbol = each.symbol;
    std::string shown;
    ASSERT_EQ(Run(symbol, {[&](CTextSymbolEditor& editor) {
                    // Read from the working symbol while the dialog is open: the sample is really
                    // written into the clone and has to be taken out again before the clone is
                    // handed back.
                    shown = TextIn(editor.WorkingSymbol());
                    Ok(editor);
                  }}),
              S_OK);
    EXPECT_EQ(shown, each.shown);
    ASSERT_EQ(changed_, VARIANT_TRUE);
    EXPECT_NE(symbol.Get(), each.symbol.Get());
    EXPECT_EQ(TextIn(symbol.Get()), each.handedBack);
    // The original is checked too, since the sample must not reach the symbol the caller passed
    // in.
    EXPECT_EQ(TextIn(each.symbol.Get()), each.handedBack);
  }
}

TEST_F(TextSymbolEditorFixture, a_type_change_keeps_the_sample_and_ok_hands_back_the_empty_text) {
  com::ComPtr<ITextSymbol> symbol = TextOf("");
  com::ComPtr<ITextSymbol> replaced;
  com::ComPtr<ITextSymbol> created;
  std::string shown;
  int made = 0;
  ASSERT_EQ(Run(symbol, {[&](CTextSymbolEditor& editor) {
                  // Kept as a counted reference, so the first clone cannot be freed and its
                  // address reused by the new symbol, which would spoil the comparison below.
                  replaced = editor.WorkingSymbol();
                  // The creation count is noted just before the change, so that only creations
                  // caused by choosing the type are measured.
                  made = com::testing::CreationCount(kOtherTextSymbolClass);
                  // The two classes both show as "Text Symbol": the other entry is the new one.
                  for (int32_t i = 0; i < Types(editor).ListCount(); ++i)
                    if (i != Types(editor).ListIndex()) Choose(editor, 2772, i);
                  created = editor.WorkingSymbol();
                  shown = TextIn(editor.WorkingSymbol());
                  Ok(editor);
                }}),
            S_OK);
  // Exactly one more creation of the other class. The list names cannot tell the two classes
  // apart, so the count is the proof that the other one was made.
  EXPECT_EQ(com::testing::CreationCount(kOtherTextSymbolClass), made + 1);
  ASSERT_NE(created.Get(), replaced.Get());
  EXPECT_EQ(shown, "AaBbYyZz");
  // OK hands back the very object made by the type change, not a further clone of it.
  EXPECT_EQ(symbol.Get(), created.Get());
  // The emptiness of the original text survives the change of object: the new symbol showed the
  // sample and still returns "".
  EXPECT_EQ(TextIn(symbol.Get()), "");
}

TEST_F(TextSymbolEditorFixture, the_preview_draws_the_text_at_the_centre_then_the_anchor_marker) {
  com::ComPtr<ITextSymbol> symbol = TextOf("Main St");
  TextEditorPreview preview;
  Run(symbol, {[&](CTextSymbolEditor& editor) { preview = DrawPreview(editor); }});
  // The order of the draws matters: the text comes first and the marker second, so the marker lies
  // on top.
  ASSERT_EQ(preview.symbols.size(), 2u);
  EXPECT_EQ(preview.symbols[0].symbolClass, display::TextSymbolClass::kClsid);
  EXPECT_EQ(DrawnAt(preview.symbols[0]), (std::vector<std::pair<int, int>>{{50, 25}}));
  EXPECT_EQ(preview.symbols[1].symbolClass, display::SimpleMarkerSymbolClass::kClsid);
  // The marker is drawn into the whole item rectangle, while the text is placed by a point: (101 /
  // 2, 51 / 2) gives (50, 25) in whole numbers.
  EXPECT_EQ(preview.symbols[1].rect, (win::RECT{0, 0, 101, 51}));
  // The symbol draws say where something was drawn but not which text, so the words are looked for
  // among the device context's calls.
  EXPECT_TRUE(std::any_of(preview.calls.begin(), preview.calls.end(),
                          [](const win::DrawCall& call) { return call.text == "Main St"; }));
}

TEST_F(TextSymbolEditorFixture, read_only_locks_the_lists_and_ok_hands_back_an_equal_clone) {
  const auto text = TextOf("Main St");
  com::ComPtr<ITextSymbol> symbol = text;
  bool typesEnabled = true;
  bool unitsEnabled = true;
  ASSERT_EQ(Run(symbol, {[&](CTextSymbolEditor& editor) {
                  typesEnabled = editor.Item(2772)->Enabled();
                  unitsEnabled = editor.Item(2773)->Enabled();
                  Ok(editor);
                }},
                true),
            S_OK);
  EXPECT_FALSE(typesEnabled);
  EXPECT_FALSE(unitsEnabled);
  EXPECT_TRUE(TestPage(0).readOnly);
  // Read-only does not turn OK into a cancel: the flag is set and the clone is handed over, equal
  // to the original but a different object.
  EXPECT_EQ(changed_, VARIANT_TRUE);
  ASSERT_NE(symbol.Get(), text.Get());
  VARIANT_BOOL equal = VARIANT_FALSE;
  symbol.As<IClone>()->IsEqual(text.As<IClone>().Get(), &equal);
  EXPECT_EQ(equal, VARIANT_TRUE);
}

TEST_F(TextSymbolEditorFixture, each_page_gets_the_symbol_then_the_context_object) {
  com::ComPtr<ReadOnlyTextProps> flags;
  CreateObjectRoot<SimpleTextPropsReadOnly>(nullptr, ReadOnlyTextProps::kIid,
                                            flags.ReleaseAndGetVoidAddress());
  com::ComPtr<ITextSymbol> symbol = TextOf("Main St");
  // Only the address is noted. It is still valid after the dialog has closed, because the page
  // slot holds a reference to the same object.
  const ITextSymbol* working = nullptr;
  Run(symbol, {[&](CTextSymbolEditor& editor) { working = editor.WorkingSymbol(); }}, false,
      flags.Get());
  // The order is part of the contract: the symbol is first and the context object second, both in
  // one list.
  ASSERT_EQ(TestPage(0).objects.size(), 2u);
  EXPECT_TRUE(com::IsSameObject(TestPage(0).objects[0].Get(), const_cast<ITextSymbol*>(working)));
  EXPECT_TRUE(com::IsSameObject(TestPage(0).objects[1].Get(), flags.Get()));
}

TEST_F(TextSymbolEditorFixture, a_locked_flip_angle_disables_only_its_controls_on_the_page) {
  // Turns off the "Text" page of the fixture, so the real page registered below is the one the
  // editor shows.
  ResetTestPages();
  RegisterPageDialogs(TheModuleApp().AppName());
  com::ClassInfo page;
  page.clsid = kFormattedTextPropertyPage.clsid;
  page.create = &CreateObjectRoot<FormattedTextPropertyPage>;
  com::RegisterClass(page);
  com::ComPtr<ICatRegister> categories;
  com::CreateObject(CLSID_StdComponentCategoriesMgr, &categories);
  // The editor finds its pages through this category, so the real page has to be listed there as
  // well as registered.
  categories->RegisterClassImplCategories(page.clsid, 1, &kSymbolPropertyPagesCategory);

  // The controls of the shown page that are disabled, with `flags` as the context object.
  const auto disabledWith = [&](IUnknown* flags) {
    std::vector<int32_t> disabled;
    com::ComPtr<ITextSymbol> symbol = TextOf("Main St");
    Run(symbol, {[&](CTextSymbolEditor& editor) {
          com::ComPtr<IPropertyPage> shown;
          // The assertion leaves only the act when it fails. The cast after it relies on the shown
          // page being the formatted text page, as no test page applies any more.
          ASSERT_EQ(com::QueryTo(editor.ShownPage(), &shown), S_OK);
          auto& dialog = *static_cast<FormattedTextPropertyPage*>(shown.Get())->Page();
          for (const ui::Control* control : dialog.Controls())
            if (!control->Enabled()) disabled.push_back(control->ControlId());
        }},
        false, flags);
    // The set operations below need sorted ranges, and the controls come in the dialog's own
    // order.
    std::sort(disabled.begin(), disabled.end());
    return disabled;
  };
  com::ComPtr<ReadOnlyTextProps> flags;
  CreateObjectRoot<SimpleTextPropsReadOnly>(nullptr, ReadOnlyTextProps::kIid,
                                            flags.ReleaseAndGetVoidAddress());
  // The same flags object is used for both runs, and only the flip angle changes in between, so a
  // difference in the lists can come from nothing else.
  const std::vector<int32_t> unlocked = disabledWith(flags.Get());
  flags->put_FlipAngleReadOnly(VARIANT_TRUE);
  const std::vector<int32_t> locked = disabledWith(flags.Get());
  // The page class belongs to this test alone, and the fixture's destructor does not know about
  // it.
  com::RevokeClass(page.clsid);

  // Controls that are disabled for other reasons appear in both lists and cancel out, which leaves
  // just those the lock adds.
  std::vector<int32_t> added;
  std::set_difference(locked.begin(), locked.end(), unlocked.begin(), unlocked.end(),
                      std::back_inserter(added));
  EXPECT_EQ(added, (std::vector<int32_t>{2579, 2580, 2903}));
  // The opposite direction: the lock must not enable a control that was disabled without it.
  EXPECT_TRUE(std::includes(locked.begin(), locked.end(), unlocked.begin(), unlocked.end()));
}

}  // namespace text_symbol_editor_test
}  // namespace symbology::testing
