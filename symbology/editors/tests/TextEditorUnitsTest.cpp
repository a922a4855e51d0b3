// The units of the text background and text symbol editors, each under its own profile section.
#include <gtest/gtest.h>

#include "TextEditorTesting.h"
#include "display/Texts.h"
#include "morrow/Profile.h"
#include "symbology/editors/TextBackgroundEditor.h"
#include "symbology/editors/TextSymbolEditor.h"
#include "symbology/framework/PageCategories.h"

namespace symbology::testing {
namespace text_editor_units_test {

// What the units list looked like while the dialog was open; it has to be copied out because the
// controls are gone once Run returns.
struct UnitsOutcome {
  bool shown = false;
  std::string listed;
};

class TextEditorUnitsFixture : public TextEditorFixture {
 protected:
  // Opens the editor of `section` once with the units list shown or hidden.
  UnitsOutcome Open(const std::string& section, VARIANT_BOOL showUnits) {
    UnitsOutcome outcome;
    // Taking the common base ui::Dialog lets the same act be queued for either editor class.
    const auto note = [&outcome](ui::Dialog& editor) {
      outcome.shown = editor.Item(2773)->Visible();
      auto& units = editor.ItemAs<ui::ComboBox>(2773);
      outcome.listed = units.ListIndex() < 0 ? "" : units.List(units.ListIndex());
    };
    VARIANT_BOOL changed = VARIANT_FALSE;
    if (section == "TextBackgroundEditor") {
      Queue<CTextBackgroundEditor>({note});
      com::ComPtr<TextBackground> background;
      com::CreateObject(display::BalloonCalloutClass::kClsid, &background);
      // A borrowed pointer is enough: the act only looks and never presses OK, so the editor
      // leaves `raw` alone and `background` still owns the object.
      TextBackground* raw = background.Get();
      CTextBackgroundEditor(false, parent_.hWnd()).Run(&raw, nullptr, &changed, showUnits);
    } else {
      Queue<CTextSymbolEditor>({note});
      com::ComPtr<ITextSymbol> text;
      com::CreateObject(display::TextSymbolClass::kClsid, &text);
      ITextSymbol* raw = text.Get();
      CTextSymbolEditor(false, nullptr, parent_.hWnd()).Run(&raw, &changed, showUnits);
    }
    return outcome;
  }
};

TEST_F(TextEditorUnitsFixture, shown_units_come_from_the_profile_hidden_ones_are_points_kept) {
  // Both editors must follow the same rules, but each reads its own profile section and takes its
  // pages from its own category.
  const struct {
    const char* section;
    CATID pages;
  } editors[] = {{"TextBackgroundEditor", kTextBackgroundPropertyPagesCategory},
                 {"TextSymbolEditor", kSymbolPropertyPagesCategory}};
  for (const auto& editor : editors) {
    SCOPED_TRACE(editor.section);
    // Registering again in each pass gives slot 0 a fresh state, so units told by the first editor
    // cannot satisfy the checks for the second.
    RegisterTestPages(editor.pages, {PageOf("Units")});
    morrow::QwWriteProfileInt(editor.section, "Units", 8);
    const UnitsOutcome shown = Open(editor.section, VARIANT_TRUE);
    EXPECT_TRUE(shown.shown);
    EXPECT_EQ(shown.listed, "Centimeters");
    // Guards the call to back(), which is undefined on an empty vector.
    ASSERT_FALSE(TestPage(0).units.empty());
    EXPECT_EQ(TestPage(0).units.back(), 8);
    EXPECT_EQ(morrow::QwGetProfileInt(editor.section, "Units", 0), 8);

    // The profile still holds 8 at this point, so the 2 (points) that the page is told next comes
    // from hiding the list and not from the stored value.
    const UnitsOutcome hidden = Open(editor.section, VARIANT_FALSE);
    EXPECT_FALSE(hidden.shown);
    EXPECT_EQ(TestPage(0).units.back(), 2);
    // Stored on closing, hidden or not.
    EXPECT_EQ(morrow::QwGetProfileInt(editor.section, "Units", 0), 2);
  }
}

}  // namespace text_editor_units_test
}  // namespace symbology::testing
