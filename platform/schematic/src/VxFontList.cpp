/*
 * Keeps font names in one vector and hands them out by number, counted from 1 in the order they
 * were added. Lookups and additions share one exact, case-sensitive search, so a name gets one
 * number however often it is added. That number stays good while names are only appended; clearing
 * the table starts the count again.
 */
#include "VxFontList.h"

#include <string>
#include <vector>

#include "Member.h"
#include "ui/CommonDialog.h"

namespace schematic {
namespace {

std::vector<std::string>& Fonts() {
  static std::vector<std::string> fonts;
  return fonts;
}

// Gives the 1-based number of the name, or 0 when it is not there, so callers can test the result
// as a condition.
LONG IndexOf(const std::string& name) {
  const auto& fonts = Fonts();
  for (size_t i = 0; i < fonts.size(); ++i) {
    if (fonts[i] == name) return static_cast<LONG>(i + 1);
  }
  return 0;
}

LONG Add(const std::string& name) {
  if (LONG index = IndexOf(name)) return index;
  Fonts().push_back(name);
  return static_cast<LONG>(Fonts().size());
}

}  // namespace

namespace testing {
void ClearFonts() {
  Fonts().clear();
}
}  // namespace testing

HRESULT VxFontList::Count(LONG* count) {
  return Member("IVxFontList.Count", [&] {
    com::RequireOut(count);
    *count = static_cast<LONG>(Fonts().size());
  });
}

HRESULT VxFontList::FontName(LONG index, com::Bstr* name) {
  return Member("IVxFontList.FontName", [&] {
    com::RequireOut(name);
    if (index < 1 || index > static_cast<LONG>(Fonts().size()))
      Refuse(E_INVALIDARG, "Invalid procedure call or argument: no font of that number.");
    *name = Fonts()[static_cast<size_t>(index - 1)];
  });
}

HRESULT VxFontList::FontIndex(const com::Bstr& name, LONG* index) {
  return Member("IVxFontList.FontIndex", [&] {
    com::RequireOut(index);
    *index = IndexOf(name.str());
    if (*index == 0)
      Refuse(E_INVALIDARG, "The font list holds no font named '" + name.str() + "'.");
  });
}

HRESULT VxFontList::FontNumber(const com::Bstr& name, LONG* index) {
  return FontIndex(name, index);
}

HRESULT VxFontList::ChooseFont(const com::Bstr& current, LONG* index) {
  return Member("IVxFontList.ChooseFont", [&] {
    com::RequireOut(index);
    // An answer of "Arial\n12" finds or adds Arial. An answer that was not accepted, or whose
    // first line is empty, leaves the table alone and gives -1, which no font can have as its
    // number.
    ui::EditorAnswer answer = ui::RunOutsideEditor(kFontDialogEditor, current.str());
    // The list keeps names: the family on the answer's first line.
    const std::string family = answer.value.substr(0, answer.value.find('\n'));
    *index = answer.accepted && !family.empty() ? Add(family) : -1;
  });
}

HRESULT VxFontList::AddFont(const com::Bstr& name, LONG* index) {
  return Member("IVxFontList.AddFont", [&] {
    com::RequireOut(index);
    if (name.str().empty()) Refuse(E_INVALIDARG, "A font needs a name.");
    *index = Add(name.str());
  });
}

}  // namespace schematic
