// PlexisUtil: editing operations the panels, dialogs, the application object and the dataset
// manager share. This part holds the status line, list look-ups, help topics, the attribute
// names the schematic framework reserves and small conversions.
#pragma once

#include <cstdint>
#include <string>

#include "com/Collection.h"
#include "com/PropertySet.h"
#include "schematic/TypeInterfaces.h"

namespace ui {
class Control;
class Form;
}  // namespace ui

namespace designer::PlexisUtil {

// Shows `text` in the main window's "Message" status panel at once; nothing without a main
// window.
void ShowStatusMessage(const std::string& text);

// Position of the first entry with that text in the control's own numbering: list views by
// their find operation (from 1), combo and list boxes ignoring case (from 0), image combos
// ignoring case (from 1); -1 when none matches or the control is of another kind.
int16_t FindItemIndex(const std::string& text, const ui::Control& control);

// Sets the help topic of the form and each of its controls; never fails.
void SetHelpContextIdOnForm(ui::Form& form, int32_t helpContextId);

// One of the 22 attribute names the schematic framework reserves, in any letter case.
bool IsReservedAttributeName(const std::string& name);

// The field attributes of a diagram type or element type that are not reserved, in the type's
// order; none when there are none or no type is given.
com::ComPtr<IVxAttributeList> GetFieldAttributes(IVxObjectType* objectType);

// The name without the decimal digits at its end; unchanged when nothing else would remain.
std::string StripTrailingDigits(const std::string& name);

// Whether the collection holds the text, ignoring case.
bool CollectionContains(const std::string& text, ICollection* collection);

// The value under `name`, or Null when it cannot be read; leaves no error pending.
com::Variant GetPropertySetValue(IPropertySet* propertySet, const std::string& name);

}  // namespace designer::PlexisUtil
