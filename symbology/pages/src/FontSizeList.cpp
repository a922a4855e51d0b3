/*
 * Fits a font size list to a unit and selects sizes in it. AdaptSizeListToUnits sets the limits,
 * and ShowSizeInList clamps to whatever limits the list has, so after a change of units the first
 * must run before the second.
 */
#include "FontSizeList.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "quenta/Units.h"

namespace symbology {
namespace {

struct SizeListUnits {
  int32_t units;
  double smallest;
  int decimals;
};
constexpr SizeListUnits kSizeListUnits[] = {
    {quenta::kUnitInches, 0.00014, 5},
    {quenta::kUnitPoints, 0.01, 2},
    {quenta::kUnitMillimeters, 0.004, 3},
    {quenta::kUnitCentimeters, 0.0004, 4},
};
constexpr int kOtherUnitsDecimals = 2;

}  // namespace

void AdaptSizeListToUnits(morrow::QwFontSizesListCombo& list, int32_t units) {
  double smallest = 0;
  double largest = 0;
  list.GetMinMaxSizes(&smallest, &largest);
  // Units outside the table keep the list's present smallest size and get two decimals.
  int decimals = kOtherUnitsDecimals;
  for (const SizeListUnits& known : kSizeListUnits) {
    if (known.units != units) continue;
    smallest = known.smallest;
    decimals = known.decimals;
  }
  list.SetMinMaxSizes(smallest, largest);
  list.SetSizesPrecision(decimals);
  if (units == quenta::kUnitPoints) {
    list.SetDefaultSizes(std::nullopt);
  } else {
    list.SetDefaultSizes(std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  }
}

double ShowSizeInList(morrow::QwFontSizesListCombo& list, double points, int32_t units) {
  double shown = quenta::ConvertUnits(points, quenta::kUnitPoints, units);
  double smallest = 0;
  double largest = 0;
  list.GetMinMaxSizes(&smallest, &largest);
  // std::clamp needs ordered bounds; should the largest lie below the smallest, the smallest wins.
  shown = std::clamp(shown, smallest, std::max(smallest, largest));
  const int32_t index = list.AddSize(shown);
  // An index of -1 means there is no entry to select.
  if (index != -1 && list.Combo()) list.Combo()->SetListIndex(index);
  return shown;
}

}  // namespace symbology
