// Registering component categories with the classes put into each, in order.
#pragma once

#include <vector>

#include "com/ComponentCategories.h"

namespace display {

// A category registered with its description in US English. The description stays plain text
// here: g++ 12 at -O2 misreads the strings of a braced list of CATEGORYINFOs.
struct CategoryMembers {
  CATID catid;
  const char* description;
  std::vector<CLSID> classes;  // in the order the lists of the category meet them
};

// Registers each category and puts its classes in; again changes nothing.
HRESULT RegisterCategoryMembers(const std::vector<CategoryMembers>& categories);

}  // namespace display
