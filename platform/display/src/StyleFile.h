// Style files: SQLite files of items, each with its gallery class, name, category and its
// object (class and saved state).
#pragma once

#include <string>
#include <vector>

#include "com/ComPtr.h"

namespace display {

// ReadStyleItems' answer for a file that is not there (STG_E_FILENOTFOUND).
inline constexpr HRESULT kStyleFileNotFound = static_cast<HRESULT>(0x80030002u);

struct StoredStyleItem {
  int64_t id = -1;  // the row; -1 before it is stored
  std::string className;
  std::string name;
  std::string category;
  com::ComPtr<IUnknown> object;
};

// Makes an empty style file, only where nothing (not even a link) has the name. A failure is
// also the thread's error information, as for the calls below.
HRESULT CreateStyleFile(const std::string& path);
// The file's items of `className` (all classes when empty) and `category` (all when empty).
// Items whose object cannot be made again are left out; kStyleFileNotFound where no file is.
HRESULT ReadStyleItems(const std::string& path, const std::string& className,
                       const std::string& category, std::vector<StoredStyleItem>* items);
// Stores a new item and gives it its row. A file is written only under its own name: a link
// there is refused, even one put in place as the file opens.
HRESULT InsertStyleItem(const std::string& path, StoredStyleItem* item);
HRESULT UpdateStyleItem(const std::string& path, const StoredStyleItem& item);
// Whether the file exists, is no link, and its permissions let it be written, whoever runs.
bool StyleFileWritable(const std::string& path);

}  // namespace display
