// QwFontsListCombo: a drop-down list of font face names bound to a dialog's combo box, sorted
// ignoring case. It offers the fonts the headless system knows (FontCatalogue) and the faces a
// caller adds (a symbol's font that is not installed); each keeps its character set.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/ComboBox.h"
#include "ui/Dialog.h"
#include "win/Gdi.h"

namespace morrow {

struct FontFace {
  std::string name;
  win::BYTE charset = 0;
};

// The installed fonts: the face names and character sets that a font list offers.
const std::vector<FontFace>& FontCatalogue();

class QwFontsListCombo {
 public:
  // Binds the dialog's combo `controlId` (std::invalid_argument when it has none).
  void Attach(int controlId, ui::Dialog& dialog);
  ui::ComboBox* Combo() const { return combo_; }

  // Fills the list with the installed fonts. The font kinds and the width of the list are the
  // callers' 1 and 60; every installed font is listed whatever they say.
  void Init(int32_t fontKinds, int32_t width);
  // Selects the face (ignoring case): its index, or -1 (the selection kept) when not listed.
  int32_t SelectFontByFaceName(const std::string& faceName);
  // Lists a face that is not installed (or finds the one listed): its index; -1 for no name.
  int32_t AddExternalFontFaceName(const std::string& faceName);
  // The selected face's name and character set; false while nothing is selected.
  bool GetSelectedFontLF(win::LOGFONTW* font) const;

 private:
  // Inserts at the sorted place; the index of the face (found when listed already).
  int32_t InsertFace(const FontFace& face);

  ui::ComboBox* combo_ = nullptr;
  std::vector<FontFace> faces_;  // in the list's order
};

}  // namespace morrow
