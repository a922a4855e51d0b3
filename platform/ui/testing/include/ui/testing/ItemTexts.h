// ItemTexts: the texts of a list or combo box's items, in list order, for comparing in a test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/ListControl.h"

namespace ui::testing {

inline std::vector<std::string> ItemTexts(const ListControl& list) {
  std::vector<std::string> texts;
  for (int32_t i = 0; i < list.ListCount(); ++i) texts.push_back(list.List(i));
  return texts;
}

}  // namespace ui::testing
