/*
 * Reads from an existing property what is needed to make it again, and has another element type
 * create the copy; it also ties an OK button to a name box. The shape is a plain value, so one
 * reading can serve several targets. Failed model calls are thrown.
 */
#include "CopySteps.h"

#include "com/ComError.h"
#include "com/QueryMember.h"
#include "com/Variant.h"
#include "com/VbError.h"
#include "foundation/Utilitaires.h"
#include "grid/GraphicParameterCode.h"
#include "ui/CommandButton.h"
#include "ui/TextBox.h"

namespace designer {

namespace {

// The element effect every copied property but a direct one is made with.
constexpr LONG kCopiedPropertyEffect = 1021;

}  // namespace

// The handler holds both controls by reference, so they must live as long as it can run. Nothing
// is checked until the first change.
void EnableOkForValidNames(ui::TextBox& box, ui::CommandButton& ok) {
  box.OnChange = [&box, &ok] { ok.SetEnabled(Utilitaires::HasNoInvalidCharacters(box.Text())); };
}

PropertyShape ShapeOfProperty(IVxProperty& property) {
  PropertyShape shape;
  com::Bstr name;
  com::ThrowIfFailed(property.Name(&name));
  shape.name = name.str();
  com::ThrowIfFailed(property.Kind(&shape.kind));
  com::Variant valueType;
  com::ThrowIfFailed(property.GetEffect(CodeNumber(GraphicParameterCode::ValueType), &valueType));
  shape.valueType = com::ToInt32(valueType);
  shape.effectCode = kCopiedPropertyEffect;
  if (shape.kind == kVxDirectProperty) {
    com::ThrowIfFailed(
        com::QueryMember<IVxTypedProperty>(&property)->EffectCode(&shape.effectCode));
  }
  return shape;
}

com::ComPtr<IVxProperty> CreateShapedProperty(IVxElementType& target, const PropertyShape& shape) {
  com::ComPtr<IVxProperty> made;
  com::ThrowIfFailed(target.CreateProperty(shape.name, shape.kind, shape.valueType,
                                           shape.effectCode, made.ReleaseAndGetAddressOf()));
  // Success without an object also counts as a failure, so callers need no null test.
  if (!made) throw com::VbError(com::kVbObjectNotSet);
  return made;
}

}  // namespace designer
