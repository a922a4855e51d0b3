// Lays out the labels of a panel's row tables, for the panels whose rows are tables of labels
// with section headings. Private to designer/panels.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "grid/ControlManager.h"
#include "grid/VXConst.h"
#include "ui/HFlexGrid.h"

namespace designer::panels {

// Writes the labels of `tables` into column 0 from row 0 and answers how many rows it wrote.
// A heading the policy hides takes the rows under it along, up to the next heading, also where
// its rows go on in the next table; the headings themselves are section rows, left out on the
// All tab. `Row` has `label` (a VXConst member) and `value`, whose `Section` marks a heading.
template <typename Row, typename IsRowVisible>
int32_t WriteRowTableLabels(ControlManager& cm, ui::HFlexGrid& grid, const VXConst& labels,
                            const std::vector<std::span<const Row>>& tables, bool all,
                            IsRowVisible isRowVisible) {
  int32_t rowCount = 0;
  bool sectionShown = true;
  for (std::span<const Row> table : tables) {
    for (const Row& row : table) {
      const std::string label = (labels.*row.label)();
      if (row.value == decltype(row.value)::Section) {
        sectionShown = isRowVisible(label);
        if (!sectionShown || all) continue;
        cm.SetSectionRow(rowCount);
      } else if (!sectionShown || !isRowVisible(label)) {
        continue;
      }
      grid.SetTextMatrix(rowCount++, 0, label);
    }
  }
  return rowCount;
}

}  // namespace designer::panels
