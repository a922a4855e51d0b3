#include "editors/frmVXQuery.h"

#include "com/VbError.h"

namespace designer {

namespace {
constexpr LONG kEditOrVerifyQueryFor = 12510;
}  // namespace

frmVXQuery::frmVXQuery() : ObjectEditorSeam("frmVXQuery", kEditOrVerifyQueryFor) {}

void frmVXQuery::SetContainer(IContainer* container) {
  Record("Container");
  container_ = container;
  if (!container_) Unload();
}

void frmVXQuery::SetObjectType(IVxObjectType* objectType) {
  Record("ObjectType");
  objectType_ = objectType;
  if (!objectType_) Unload();
}

void frmVXQuery::SetAttributeQuery(IVxAttribute* attribute) {
  Record("AttributeQuery");
  attributeQuery_ = nullptr;
  if (attribute)
    attribute->QueryInterface(IVxQueryAttribute::kIid, attributeQuery_.ReleaseAndGetVoidAddress());
  if (!attributeQuery_) {
    Unload();
    throw com::VbError(com::kVbTypeMismatch);
  }
}

}  // namespace designer
