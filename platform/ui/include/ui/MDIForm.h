// MDIForm: the program's frame window; forms marked MDIChild live inside it. Arrange lays them
// out (0 cascade, 1 tile horizontally, 2 tile vertically) in its client area.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/Form.h"

namespace ui {

inline constexpr int16_t vbCascade = 0;
inline constexpr int16_t vbTileHorizontal = 1;
inline constexpr int16_t vbTileVertical = 2;

class MDIForm : public Form {
 public:
  explicit MDIForm(std::string name);

  std::string_view ClassName() const override { return "MDIForm"; }

  // The loaded child forms, in load order.
  std::vector<Form*> ChildForms() const;
  void Arrange(int16_t arrangement);
  Form* ActiveChild() const;
};

}  // namespace ui
