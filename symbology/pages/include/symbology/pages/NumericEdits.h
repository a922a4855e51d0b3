// The numeric fields of the symbol pages: lengths shown in the page units (symbols hold
// points), the range warning after each exchange and the clamping when the user leaves a field.
#pragma once

#include "ui/DataExchange.h"
#include "ui/TextBox.h"
#include "ui/UpDown.h"

namespace symbology {

class SymbolDialogPage;

// A field's bounds; lengths in points.
struct FieldBounds {
  double minimum;
  double maximum;
};

// The number the edit shows, from its first 18 characters; lengths (`convert`) from the page
// units to points. A read-only page leaves `value` as it is.
void ReadNumericEdit(const SymbolDialogPage& page, const ui::TextBox& edit, double& value,
                     bool convert);
// Shows `value` with four decimals; lengths (`convert`) from points in the page units.
void WriteNumericEdit(const SymbolDialogPage& page, ui::TextBox& edit, double value, bool convert);
// Exchanges a length with the edit of `id`, shown in the page units.
void DDX_LengthText(const SymbolDialogPage& page, ui::DataExchange& exchange, int id,
                    double& value);

// Outside the bounds, says so in a message box naming the bounds as whole numbers (lengths in
// the page units); the value stays.
void ShowNumberRangeWarning(const SymbolDialogPage& page, double value, FieldBounds bounds,
                            bool convert);
// Outside the bounds, `value` becomes the bound passed and the edit shows it as a whole number
// (lengths in the page units); the edit takes the focus back with all its text selected.
void ClampEditValue(const SymbolDialogPage& page, double& value, ui::TextBox& edit,
                    FieldBounds bounds, bool convert);
// Angles: beyond -360 or 360 the value becomes that bound, shown "-360" or "360".
void ClampAngleEdit(double& value, ui::TextBox& edit);

// Before a spin steps: its position becomes the field's value (lengths, `convert`, in the page
// units) truncated toward zero, as a 16-bit value, so the step goes from there.
void SetSpinToField(const SymbolDialogPage& page, ui::UpDown& spin, double value, bool convert);

// The angles' bounds.
inline constexpr FieldBounds kAngleBounds = {-360, 360};

}  // namespace symbology
