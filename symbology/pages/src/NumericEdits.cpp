/*
 * Moves numbers between the pages' edit boxes and the values behind them, and keeps those values
 * within bounds. Lengths are held in points and shown in the page's units; the convert flag says
 * whether a value is such a length or a plain number. Bounds are compared with the stored value,
 * so they are in points for a length and are converted only for display. A caller that both warns
 * and clamps must warn first, because a clamped value no longer triggers the warning.
 */
#include "symbology/pages/NumericEdits.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "quenta/Units.h"
#include "symbology/pages/SymbolDialogPage.h"
#include "ui/ModuleState.h"

namespace symbology {
namespace {

// The pages read at most this much of an edit's text.
constexpr size_t kLongestNumericEditRead = 18;
constexpr size_t kLongestNumericEditText = 20;

// For example, 72 points come out as 1 on a page that shows inches.
double PointsShownIn(const SymbolDialogPage& page, double points) {
  return quenta::ConvertUnits(points, quenta::kUnitPoints, page.Units());
}

// Truncated toward zero, kept inside the 32-bit range.
int32_t WholePart(double value) {
  // Converting a double outside the 32-bit range to an integer is undefined, so the value is
  // clamped first: 1e12 gives 2147483647, and -3.7 gives -3. NaN would pass through the clamp,
  // hence the separate test.
  constexpr double kLowest = std::numeric_limits<int32_t>::min();
  constexpr double kHighest = std::numeric_limits<int32_t>::max();
  if (std::isnan(value)) return 0;
  return static_cast<int32_t>(std::trunc(std::clamp(value, kLowest, kHighest)));
}

// Both bounds are allowed values. NaN fails the comparisons and so counts as outside, and
// BoundPassed then answers with the minimum.
bool WithinBounds(double value, FieldBounds bounds) {
  return bounds.minimum <= value && value <= bounds.maximum;
}

// The bound a value outside the bounds passed.
double BoundPassed(double value, FieldBounds bounds) {
  return value > bounds.maximum ? bounds.maximum : bounds.minimum;
}

// The clamped value as a whole number; the edit takes the focus back with its text selected.
void ShowClamped(ui::TextBox& edit, double shown) {
  edit.SetText(std::to_string(WholePart(shown)));
  edit.SetSelStart(0);
  edit.SetSelLength(static_cast<int32_t>(edit.Text().size()));
  if (edit.IsShown() && edit.IsUsable()) edit.SetFocus();
}

}  // namespace

void ReadNumericEdit(const SymbolDialogPage& page, const ui::TextBox& edit, double& value,
                     bool convert) {
  // A read-only page leaves the caller's value exactly as it was.
  if (page.ReadOnly()) return;
  const std::string text = edit.Text().substr(0, kLongestNumericEditRead);
  const double shown = quenta::StringToValue(text, 0, 0);
  value = convert ? quenta::ConvertUnits(shown, page.Units(), quenta::kUnitPoints) : shown;
}

void WriteNumericEdit(const SymbolDialogPage& page, ui::TextBox& edit, double value, bool convert) {
  if (convert) value = PointsShownIn(page, value);
  // Four decimals are kept, so a third is shown as 0.3333 and reading the edit back gives that
  // rounded number.
  std::string text = fmt::format("{:.4f}", value);
  if (text.size() > kLongestNumericEditText) text.resize(kLongestNumericEditText);
  edit.SetText(std::move(text));
}

void DDX_LengthText(const SymbolDialogPage& page, ui::DataExchange& exchange, int id,
                    double& value) {
  auto& edit = dynamic_cast<ui::TextBox&>(exchange.PrepareControl(id));
  if (exchange.SaveAndValidate()) {
    exchange.Keep(value);
    ReadNumericEdit(page, edit, value, true);
  } else {
    WriteNumericEdit(page, edit, value, true);
  }
}

void SetSpinToField(const SymbolDialogPage& page, ui::UpDown& spin, double value, bool convert) {
  spin.SetPosition(static_cast<int16_t>(WholePart(convert ? PointsShownIn(page, value) : value)));
}

void ShowNumberRangeWarning(const SymbolDialogPage& page, double value, FieldBounds bounds,
                            bool convert) {
  // The check comes before the conversion because value and bounds are both still in stored units.
  // With bounds of 0 and 720 points, a page in inches names 0 and 10 in the message.
  if (WithinBounds(value, bounds)) return;
  if (convert) bounds = {PointsShownIn(page, bounds.minimum), PointsShownIn(page, bounds.maximum)};
  ui::AfxMessageBox(fmt::format("Please enter a number between {} and {}",
                                WholePart(bounds.minimum), WholePart(bounds.maximum)),
                    win::MB_ICONEXCLAMATION | win::MB_OK);
}

void ClampEditValue(const SymbolDialogPage& page, double& value, ui::TextBox& edit,
                    FieldBounds bounds, bool convert) {
  if (WithinBounds(value, bounds)) return;
  // The caller's value is changed as well as the text. With a maximum of 720 points, 900 becomes
  // 720 and a page in inches shows 10.
  value = BoundPassed(value, bounds);
  ShowClamped(edit, convert ? PointsShownIn(page, value) : value);
}

// Angles are not lengths, so they are shown without conversion and use the fixed kAngleBounds.
void ClampAngleEdit(double& value, ui::TextBox& edit) {
  if (WithinBounds(value, kAngleBounds)) return;
  value = BoundPassed(value, kAngleBounds);
  ShowClamped(edit, value);
}

}  // namespace symbology
