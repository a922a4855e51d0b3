// Registering component categories with the classes put into each, in order.
#pragma once

#include <vector>

#include "com/ComponentCategories.h"

namespace display {

struct CategoryMembers {
  CATEGORYINFO category;
  std::vector<CLSID> classes;  // in the order the lists of the category meet them
};

// Registers each category and puts its classes in; again changes nothing.
HRESULT RegisterCategoryMembers(const std::vector<CategoryMembers>& categories);

}  // namespace display
