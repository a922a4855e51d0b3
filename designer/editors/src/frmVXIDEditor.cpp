#include "editors/frmVXIDEditor.h"

#include <utility>

namespace designer {

namespace {
constexpr LONG kSelectIdentifiersFor = 12500;
}  // namespace

frmVXIDEditor::frmVXIDEditor() : ObjectEditorSeam("frmVXIDEditor", kSelectIdentifiersFor) {}

void frmVXIDEditor::SetCtrlManager(std::shared_ptr<ControlManager> controller) {
  Record("CtrlManager");
  ctrlManager_ = std::move(controller);
}

void frmVXIDEditor::SetObjectType(IVxObjectType* objectType) {
  Record("ObjectType");
  objectType_ = objectType;
}

void frmVXIDEditor::SetAttributeField(IVxFieldAttribute* attribute) {
  Record("AttributeField");
  attributeField_ = attribute;
}

}  // namespace designer
