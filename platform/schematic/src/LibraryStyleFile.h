// LibraryStyleFile: the style file of a symbol library folder, which keeps the drawings of the
// library's symbols by name; the symbol editor and browser work on it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "com/ComPtr.h"
#include "display/GalleryInterfaces.h"
#include "display/SymbolInterfaces.h"

namespace schematic {

inline constexpr const char* kLibrarySymbolsFile = "Symbols.style";

// True when `name` holds nothing but blanks: no symbol of the library is kept under it.
bool IsBlankSymbolName(std::string_view name);

// The folder's style file. Reading it writes nothing: a folder without the file (or with a link
// there that leads nowhere) has no symbols. A file that cannot be read or written throws
// com::ComError naming it and why.
class LibraryStyleFile {
 public:
  explicit LibraryStyleFile(const std::string& folder);

  const std::string& Path() const { return path_; }
  // The file's symbol item of that name (ignoring case), else null.
  com::ComPtr<StyleGalleryItem> Find(const std::string& name) const;
  // The names of the file's symbols, in the gallery's order.
  std::vector<std::string> Names() const;
  // Keeps the drawing under the item it came from, else as a new item of that name; a missing
  // file is made. Never written through a link, which may lead out of the folder. A blank name
  // is refused (std::invalid_argument) and nothing is kept.
  void Keep(StyleGalleryItem* found, const std::string& name, ISymbol* drawing) const;

 private:
  // Calls `each` with every symbol item of the file until it answers true.
  void ForEachSymbol(
      const std::function<bool(StyleGalleryItem& item, const std::string& name)>& each) const;

  std::string path_;
  com::ComPtr<StyleGallery> gallery_;
};

}  // namespace schematic
