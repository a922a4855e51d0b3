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

// The folder's style file, referenced by a gallery while the object lives.
class LibraryStyleFile {
 public:
  explicit LibraryStyleFile(const std::string& folder);
  ~LibraryStyleFile();
  LibraryStyleFile(const LibraryStyleFile&) = delete;
  LibraryStyleFile& operator=(const LibraryStyleFile&) = delete;

  // The file's symbol item of that name (ignoring case), else null.
  com::ComPtr<StyleGalleryItem> Find(const std::string& name) const;
  // The names of the file's symbols, in the gallery's order.
  std::vector<std::string> Names() const;
  // Keeps the drawing under the item it came from, else as a new item of that name; a blank
  // name is refused (std::invalid_argument) and nothing is kept.
  void Keep(StyleGalleryItem* found, const std::string& name, ISymbol* drawing) const;

 private:
  // Calls `each` with every symbol item of the file until it answers true.
  void ForEachSymbol(
      const std::function<bool(StyleGalleryItem& item, const std::string& name)>& each) const;

  std::string path_;
  com::ComPtr<StyleGallery> gallery_;
  com::ComPtr<StyleGalleryStorage> storage_;
  bool referencedHere_ = false;
};

}  // namespace schematic
