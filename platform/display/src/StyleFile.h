// Style files: SQLite files of items, each with its gallery class, name, category and its
// object (class and saved state).
#pragma once

#include <string>
#include <vector>

#include "com/ComPtr.h"

namespace display {

struct StoredStyleItem {
  int64_t id = -1;  // the row; -1 before it is stored
  std::string className;
  std::string name;
  std::string category;
  com::ComPtr<IUnknown> object;
};

// Makes an empty style file.
HRESULT CreateStyleFile(const std::string& path);
// The file's items of `className` (all classes when empty) and `category` (all when empty).
// Items whose object cannot be made again are left out.
HRESULT ReadStyleItems(const std::string& path, const std::string& className,
                       const std::string& category, std::vector<StoredStyleItem>* items);
// Stores a new item and gives it its row.
HRESULT InsertStyleItem(const std::string& path, StoredStyleItem* item);
HRESULT UpdateStyleItem(const std::string& path, const StoredStyleItem& item);
// Whether the file exists and its permissions let it be written, whoever runs.
bool StyleFileWritable(const std::string& path);

}  // namespace display
