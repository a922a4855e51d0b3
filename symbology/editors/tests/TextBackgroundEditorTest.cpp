// The text background editor: Run's results, the preview behind a text, the Type list, read-only,
// zoom and units.
#include <gtest/gtest.h>

#include "TextEditorTesting.h"
#include "com/ClassIdentifier.h"
#include "display/Texts.h"
#include "morrow/Profile.h"
#include "symbology/editors/ObjectClass.h"
#include "symbology/editors/TextBackgroundEditor.h"
#include "symbology/framework/PageCategories.h"
#include "ui/TabStrip.h"

namespace symbology::testing {
namespace text_background_editor_test {

// A background that answers no clone.
class PlainBackground : public com::ComObject<TextBackground> {};

// A background without persistence, known by its type identity as a marker background.
class IdentifiedBackground : public com::ComObject<TextBackground, IClone, SymbolTypeIdentity> {
 public:
  // The copy is a newly made object with nothing carried over, since the class keeps no state of
  // its own. QueryInterface gives the caller its own reference, so the object outlives `made`,
  // which lets go on return.
  HRESULT Clone(IClone** copy) override {
    com::ComPtr<IdentifiedBackground> made;
    com::MakeObject(&made);
    return made->QueryInterface(IClone::kIid, reinterpret_cast<void**>(copy));
  }
  HRESULT Assign(IClone*) override { return E_NOTIMPL; }
  HRESULT IsEqual(IClone*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT IsIdentical(IClone*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  // Answers a class identifier object filled with the marker background's class, although this
  // object is not of that class. With no persistence to read a class from, this answer is what the
  // Type list has to go by.
  HRESULT TypeIdentity(IUnknown** identifier) override {
    com::ComPtr<IUID> uid;
    com::CreateObject(com::ClassIdentifier::kClsid, &uid);
    uid->SetGuid(display::MarkerTextBackgroundClass::kClsid, 0);
    return uid->QueryInterface(IUnknown::kIid, reinterpret_cast<void**>(identifier));
  }
};

using BackgroundActs = std::vector<std::function<void(CTextBackgroundEditor&)>>;

// Keeps two test pages in the background category, so slot 0 is "Frame" and slot 1 is "Margins" in
// every test here.
class TextBackgroundEditorFixture : public TextEditorFixture {
 protected:
  TextBackgroundEditorFixture() {
    RegisterTestPages(kTextBackgroundPropertyPagesCategory, {PageOf("Frame"), PageOf("Margins")});
  }

  // The acts are queued before the editor runs, because they are played while its dialog is open.
  // Detach hands the held reference over through `raw`, which Run may replace, and Attach takes
  // back whatever object is there afterwards, without an extra AddRef or Release.
  HRESULT Run(com::ComPtr<TextBackground>& background, BackgroundActs acts,
              ITextSymbol* text = nullptr, bool readOnly = false,
              VARIANT_BOOL showUnits = VARIANT_TRUE) {
    Queue(std::move(acts));
    CTextBackgroundEditor editor(readOnly, parent_.hWnd());
    TextBackground* raw = background.Detach();
    const HRESULT hr = editor.Run(&raw, text, &changed_, showUnits);
    background.Attach(raw);
    return hr;
  }
  // The tolerance of 7 marks this balloon: a background that reads 0 later cannot have taken its
  // value over.
  static com::ComPtr<TextBackground> Balloon() {
    com::ComPtr<TextBackground> balloon;
    EXPECT_EQ(com::CreateObject(display::BalloonCalloutClass::kClsid, &balloon), S_OK);
    balloon.As<BalloonCallout>()->SetLeaderTolerance(7);
    return balloon;
  }
};

TEST_F(TextBackgroundEditorFixture, run_refuses_missing_and_uncloneable_backgrounds) {
  const auto balloon = Balloon();
  CTextBackgroundEditor editor(false, parent_.hWnd());
  // `held` borrows the pointer without a reference of its own. That is enough here, as the refused
  // calls leave it unreplaced and `balloon` keeps the object alive.
  TextBackground* held = balloon.Get();
  // A null flag pointer is refused before anything is written.
  EXPECT_EQ(editor.Run(&held, nullptr, nullptr, VARIANT_TRUE), E_POINTER);
  EXPECT_EQ(held, balloon.Get());
  // `changed_` starts as VARIANT_TRUE in the fixture, so reading VARIANT_FALSE afterwards proves
  // that Run cleared the flag even while refusing.
  EXPECT_EQ(editor.Run(nullptr, nullptr, &changed_, VARIANT_TRUE), E_POINTER);
  EXPECT_EQ(changed_, VARIANT_FALSE);

  // A valid address holding a null background is a different case from a null address:
  // E_INVALIDARG here, E_POINTER above.
  TextBackground* none = nullptr;
  changed_ = VARIANT_TRUE;
  EXPECT_EQ(editor.Run(&none, nullptr, &changed_, VARIANT_TRUE), E_INVALIDARG);
  EXPECT_EQ(changed_, VARIANT_FALSE);

  // The editor works on a clone, so a background without IClone is refused and the caller's
  // pointer stays as it was.
  com::ComPtr<PlainBackground> plain;
  com::MakeObject(&plain);
  held = plain.Get();
  changed_ = VARIANT_TRUE;
  EXPECT_EQ(editor.Run(&held, nullptr, &changed_, VARIANT_TRUE), E_INVALIDARG);
  EXPECT_EQ(held, static_cast<TextBackground*>(plain.Get()));
  EXPECT_EQ(changed_, VARIANT_FALSE);
  // No form was left waiting for an action, so the refusals came before a dialog was opened.
  EXPECT_TRUE(ui::Records().unansweredForms.empty());

  // With no acts queued the dialog ends without OK. That is still S_OK; only the cleared flag and
  // the unchanged pointer tell the caller that nothing was replaced.
  com::ComPtr<TextBackground> cancelled = balloon;
  changed_ = VARIANT_TRUE;
  EXPECT_EQ(Run(cancelled, {}), S_OK);
  EXPECT_EQ(changed_, VARIANT_FALSE);
  EXPECT_EQ(cancelled.Get(), balloon.Get());
}

TEST_F(TextBackgroundEditorFixture,
       without_a_text_the_preview_shows_a_new_text_symbol_carrying_it) {
  com::ComPtr<TextBackground> background = Balloon();
  TextEditorPreview preview;
  bool carried = false;
  // Run is given no text, so the text symbol inspected in this act is one the editor supplied
  // itself.
  ASSERT_EQ(Run(background, {[&](CTextBackgroundEditor& editor) {
                  com::ComPtr<TextBackground> shown;
                  editor.PreviewTextSymbol()->Background(shown.ReleaseAndGetAddressOf());
                  // Compared by object identity, because the two pointers may come from different
                  // interfaces of one object.
                  carried = com::IsSameObject(shown.Get(), editor.WorkingBackground());
                  preview = DrawPreview(editor);
                }}),
            S_OK);
  EXPECT_TRUE(carried);
  // Just one draw: unlike the text symbol editor's preview, this one has no anchor marker after
  // the text.
  ASSERT_EQ(preview.symbols.size(), 1u);
  EXPECT_EQ(preview.symbols[0].symbolClass, display::TextSymbolClass::kClsid);
  // At the centre of the item, by integer division: (0 + 101 / 2, 0 + 51 / 2).
  EXPECT_EQ(DrawnAt(preview.symbols[0]), (std::vector<std::pair<int, int>>{{50, 25}}));
}

TEST_F(TextBackgroundEditorFixture, a_type_change_gives_a_fresh_background_and_keeps_the_tab) {
  com::ComPtr<TextBackground> background = Balloon();
  ASSERT_EQ(
      Run(background, {[](CTextBackgroundEditor& editor) {
            EXPECT_EQ(ChosenType(editor), "Balloon Callout");
            auto& tabs = editor.ItemAs<ui::TabStrip>(2774);
            tabs.SelectIndex(2);
            // The tab is remembered by its caption and compared after the type change, which shows
            // whether the same page is still in front.
            const std::string shownTab = tabs.SelectedItem()->Caption();
            // Holding a reference keeps the old background alive, so its address cannot be reused
            // by a new object and the pointer comparison below stays meaningful.
            const auto before = com::ComPtr<TextBackground>(editor.WorkingBackground());

            // Creation fails for the marker class alone. Choosing that type must then leave the
            // working background in place, while the Line Callout chosen next can still be
            // created.
            com::testing::FailCreation(display::MarkerTextBackgroundClass::kClsid, E_OUTOFMEMORY);
            Choose(editor, 2772, TypeIndex(editor, "Marker Text Background"));
            EXPECT_EQ(editor.WorkingBackground(), before.Get());

            Choose(editor, 2772, TypeIndex(editor, "Line Callout"));
            CLSID clsid = GUID_NULL;
            // The class is read through the object's persistence, which confirms the concrete
            // class and not just an interface it answers.
            PersistedClass(editor.WorkingBackground(), &clsid);
            EXPECT_EQ(clsid, display::LineCalloutClass::kClsid);
            const auto callout =
                com::ComPtr<TextBackground>(editor.WorkingBackground()).As<LineCallout>();
            ASSERT_TRUE(callout);
            // Starting at -1 means that 0 must have been written by the call. The balloon had 7,
            // so 0 also shows that the new callout did not inherit its tolerance.
            double tolerance = -1;
            callout->LeaderTolerance(&tolerance);
            EXPECT_EQ(tolerance, 0);
            // A single object, and it is the new background: the page is no longer left with the
            // replaced balloon.
            EXPECT_EQ(TestPage(1).objects.size(), 1u);
            EXPECT_TRUE(
                com::IsSameObject(TestPage(1).objects.back().Get(), editor.WorkingBackground()));
            EXPECT_EQ(tabs.SelectedItem()->Caption(), shownTab);
            Ok(editor);
          }}),
      S_OK);
  EXPECT_EQ(changed_, VARIANT_TRUE);
  // The balloon went in and a line callout comes out, so OK hands back the background made by the
  // type change.
  EXPECT_TRUE(background.As<LineCallout>());
}

TEST_F(TextBackgroundEditorFixture, a_background_without_persistence_is_found_by_its_identity) {
  com::ComPtr<IdentifiedBackground> identified;
  com::MakeObject(&identified);
  com::ComPtr<TextBackground> background = identified.As<TextBackground>();
  std::string chosen;
  // The act only reads the list and never presses OK, so the background is not replaced; what
  // matters is the entry chosen on opening.
  Run(background, {[&](CTextBackgroundEditor& editor) { chosen = ChosenType(editor); }});
  EXPECT_EQ(chosen, "Marker Text Background");
}

TEST_F(TextBackgroundEditorFixture, read_only_locks_the_lists_and_ok_hands_back_an_equal_clone) {
  const auto balloon = Balloon();
  // A second reference to the same balloon: Run gives away the one in `background`, and `balloon`
  // keeps the original for the comparison at the end.
  com::ComPtr<TextBackground> background = balloon;
  // Both flags start as true, so a false value afterwards can only come from the act having run
  // and found the list disabled.
  bool typesEnabled = true;
  bool unitsEnabled = true;
  ASSERT_EQ(Run(background, {[&](CTextBackgroundEditor& editor) {
                  typesEnabled = editor.Item(2772)->Enabled();
                  unitsEnabled = editor.Item(2773)->Enabled();
                  Ok(editor);
                }},
                nullptr, true),
            S_OK);
  EXPECT_FALSE(typesEnabled);
  EXPECT_FALSE(unitsEnabled);
  EXPECT_TRUE(TestPage(0).readOnly);
  EXPECT_TRUE(TestPage(1).readOnly);
  // OK reports a change even in read-only mode, where nothing could be edited. The caller
  // therefore gets a different object with equal content, not its own one back.
  EXPECT_EQ(changed_, VARIANT_TRUE);
  ASSERT_NE(background.Get(), balloon.Get());
  VARIANT_BOOL equal = VARIANT_FALSE;
  background.As<IClone>()->IsEqual(balloon.As<IClone>().Get(), &equal);
  EXPECT_EQ(equal, VARIANT_TRUE);
}

TEST_F(TextBackgroundEditorFixture, zoom_entries_scale_the_base_resolution_and_stop_at_the_ends) {
  com::ComPtr<TextBackground> background = Balloon();
  std::vector<double> resolutions;
  std::vector<int32_t> entries;
  Run(background, {[&](CTextBackgroundEditor& editor) {
        // Records the resolution and the chosen zoom entry together, so each step is checked for
        // the preview and the list staying in step.
        const auto note = [&] {
          double resolution = 0;
          editor.PreviewTransformation()->Resolution(&resolution);
          resolutions.push_back(resolution);
          entries.push_back(editor.ItemAs<ui::ComboBox>(2758).ListIndex());
        };
        note();
        Choose(editor, 2758, 1);
        note();
        Choose(editor, 2758, 4);
        note();
        // Entry 4 is already the end of the list, so this press must change nothing: the
        // resolution stays 48 and the entry stays 4.
        Press(editor, 2753);
        note();
        Choose(editor, 2758, 0);
        // The same check at the other end: from entry 0 the press leaves 384 as it is.
        Press(editor, 2752);
        note();
        // This button goes straight back from entry 0 to entry 2, the base resolution of 96.
        Press(editor, 2754);
        note();
      }});
  // With 96 as the base, entry 1 doubles it to 192, entry 4 halves it to 48 and entry 0 gives four
  // times as much, 384. The repeated 48 is the press that had nowhere to go.
  EXPECT_EQ(resolutions, (std::vector<double>{96, 192, 48, 48, 384, 96}));
  EXPECT_EQ(entries, (std::vector<int32_t>{2, 1, 4, 4, 0, 2}));
}

}  // namespace text_background_editor_test
}  // namespace symbology::testing
