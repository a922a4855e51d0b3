/*
 * Keeps a combo box of font faces sorted by name without regard to case, and turns the selected
 * row into a LOGFONTW name and charset. The vector faces_ mirrors the combo rows index for index,
 * and InsertFace is where both grow together. Attach comes first, then Init loads the catalogue;
 * faces outside it are added after Init, because Init empties the list.
 */
#include "morrow/FontsListCombo.h"

#include <algorithm>

#include "win/Text.h"

namespace morrow {
namespace {

// DEFAULT_CHARSET: the face is not installed, so nothing is known of it.
constexpr win::BYTE kNotInstalledCharset = 1;

}  // namespace

const std::vector<FontFace>& FontCatalogue() {
  static const std::vector<FontFace> fonts = {
      {"Arial", 0},    {"Courier New", 0}, {"MS Mincho", 128}, {"MS Shell Dlg", 0},
      {"SimSun", 134}, {"Symbol", 2},      {"Tahoma", 0},      {"Times New Roman", 0},
      {"Verdana", 0},  {"Wingdings", 2},
  };
  return fonts;
}

void QwFontsListCombo::Attach(int controlId, ui::Dialog& dialog) {
  combo_ = &dialog.ItemAs<ui::ComboBox>(controlId);
}

void QwFontsListCombo::Init(int32_t, int32_t) {
  if (!combo_) return;
  combo_->Clear();
  faces_.clear();
  for (const FontFace& face : FontCatalogue()) InsertFace(face);
}

int32_t QwFontsListCombo::SelectFontByFaceName(const std::string& faceName) {
  for (size_t i = 0; i < faces_.size(); ++i) {
    // Rows are added only once combo_ is set, so a match implies that there is a combo box to
    // select in.
    if (win::EqualsNoCase(faces_[i].name, faceName)) {
      combo_->SetListIndex(static_cast<int32_t>(i));
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

int32_t QwFontsListCombo::AddExternalFontFaceName(const std::string& faceName) {
  if (!combo_ || faceName.empty()) return -1;
  return InsertFace({faceName, kNotInstalledCharset});
}

int32_t QwFontsListCombo::InsertFace(const FontFace& added) {
  // Finds the first face that does not sort before the new one: either the same name in some case,
  // or the place to insert.
  const auto place = std::find_if(faces_.begin(), faces_.end(), [&](const FontFace& face) {
    return win::CompareNoCase(face.name, added.name) >= 0;
  });
  const auto index = static_cast<int32_t>(place - faces_.begin());
  // A face already listed keeps its spelling and charset, and its row is returned.
  if (place != faces_.end() && win::EqualsNoCase(place->name, added.name)) return index;
  faces_.insert(place, added);
  combo_->AddItem(added.name, index);
  return index;
}

bool QwFontsListCombo::GetSelectedFontLF(win::LOGFONTW* font) const {
  if (!combo_ || !font) return false;
  const int32_t selected = combo_->ListIndex();
  if (selected < 0 || selected >= static_cast<int32_t>(faces_.size())) return false;
  const std::u16string name = win::ToUtf16(faces_[selected].name);
  // The whole array is cleared first and at most LF_FACESIZE - 1 units are copied, so the name
  // ends in a NUL even when it is cut short.
  std::fill(std::begin(font->lfFaceName), std::end(font->lfFaceName), u'\0');
  std::copy_n(name.begin(), std::min<size_t>(name.size(), win::LF_FACESIZE - 1), font->lfFaceName);
  font->lfCharSet = faces_[selected].charset;
  return true;
}

}  // namespace morrow
