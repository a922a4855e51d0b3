// PlexisUtil: editing operations the panels, dialogs, the application object and the dataset
// manager share. This part holds the status line, list look-ups, help topics, the attribute
// names the schematic framework reserves, small conversions and the designer's named values on
// diagram and element types.
#pragma once

#include <cstdint>
#include <string>

#include "com/ClassIdentifier.h"
#include "com/Collection.h"
#include "com/PropertySet.h"
#include "gdb/DatasetInterfaces.h"
#include "schematic/DatasetInterfaces.h"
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

// The names under which the designer keeps its values on diagram and element types.
inline constexpr const char* kObjectClassID = "_ObjectClassID";
inline constexpr const char* kObjectClassDS = "_ObjectClassDS";
inline constexpr const char* kDiagramClass = "_DiagramClass";
inline constexpr const char* kBuilderCLSID = "_BuilderCLSID";
inline constexpr const char* kBuilderPropertySet = "_BuilderPropertySet";
inline constexpr const char* kAlgorithmCLSID = "_AlgorithmCLSID";
inline constexpr const char* kAlgorithmPropertySet = "_AlgorithmPropertySet";
inline constexpr const char* kRules = "_Rules";
inline constexpr const char* kAlgos = "_Algos";

// Accessors of the named values. An object type is a diagram type or an element type seen
// through any of its interfaces. They report nothing: a getter gives the result for a missing
// value on any failure, a setter leaves everything as it was. Setters store what they are
// given, null included, and do nothing without an object type.

// The object class id of the associated feature class or table: -1 without an object type or
// when the value cannot be read, 0 when nothing is stored; 0 or less means none.
int32_t GetObjectClassID(IUnknown* objectType);
// The data source whose workspace holds the associated class; the object type's own data
// source when none is stored; null when the object type keeps no named values.
com::ComPtr<IVxDataSource> GetObjectClassDS(IUnknown* objectType);
// The associated feature class, searched in the feature datasets of that data source's
// workspace, then among its feature classes; null for a table, or on any failure.
com::ComPtr<IObjectClassInfo> GetObjectClass(IUnknown* objectType);
// The dataset's stored diagram class of a diagram type, or null.
com::ComPtr<IVxValueObject> GetDiagramClass(IUnknown* diagramType);

// The stored identifier object itself; null when none is stored or it holds no value.
com::ComPtr<IClassIdentifier> GetBuilderCLSID(IUnknown* diagramType);
void SetBuilderCLSID(IUnknown* diagramType, IClassIdentifier* clsid);
com::ComPtr<IClassIdentifier> GetAlgorithmCLSID(IUnknown* diagramType);
void SetAlgorithmCLSID(IUnknown* diagramType, IClassIdentifier* clsid);
// The stored set itself, so changes to it take effect at once; when none is stored, a new
// empty set each call, kept only when the caller stores it.
com::ComPtr<IPropertySet> GetBuilderPropertySet(IUnknown* diagramType);
void SetBuilderPropertySet(IUnknown* diagramType, IPropertySet* propertySet);
com::ComPtr<IPropertySet> GetAlgorithmPropertySet(IUnknown* diagramType);
void SetAlgorithmPropertySet(IUnknown* diagramType, IPropertySet* propertySet);

}  // namespace designer::PlexisUtil
