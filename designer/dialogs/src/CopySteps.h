// What the copy dialogs share: a name box that lets OK through only for names the dataset
// accepts, and a property made again on another element type. Private to designer/dialogs.
#pragma once

#include <string>

#include "com/ComPtr.h"
#include "schematic/PropertyInterfaces.h"
#include "schematic/TypeInterfaces.h"

namespace ui {
class CommandButton;
class TextBox;
}  // namespace ui

namespace designer {

// From now on each change of `box` enables `ok` exactly while Utilitaires::HasNoInvalidCharacters
// accepts its text as typed, so that a copy never takes a name the create dialogs refuse. An
// empty box keeps OK enabled: OK refuses it with its own message.
void EnableOkForValidNames(ui::TextBox& box, ui::CommandButton& ok);

// What a property's copy is made with: its name, kind, value type (graphic parameter 1048) and
// element effect, a direct property's own and 1021 for every other kind.
struct PropertyShape {
  std::string name;
  LONG kind = 0;
  LONG valueType = 0;
  LONG effectCode = 0;
};

PropertyShape ShapeOfProperty(IVxProperty& property);
// A new property of that shape on `target`, made by the element type.
com::ComPtr<IVxProperty> CreateShapedProperty(IVxElementType& target, const PropertyShape& shape);

}  // namespace designer
