#include "tree/SchematicObjectMgr.h"

#include <utility>

#include "com/ClassRegistry.h"
#include "com/ErrorInfo.h"
#include "foundation/Start.h"
#include "schematic/Classes.h"

namespace designer {

namespace {

SchematicObjectMgr::Factory& CurrentFactory() {
  static SchematicObjectMgr::Factory factory;
  return factory;
}

}  // namespace

std::shared_ptr<SchematicObjectMgr> SchematicObjectMgr::Create() {
  if (CurrentFactory()) return CurrentFactory()();
  return std::make_shared<SchematicObjectMgr>();
}

void SchematicObjectMgr::SetFactory(Factory factory) {
  CurrentFactory() = std::move(factory);
}

SchematicObjectMgr::SchematicObjectMgr() : DatasetManager(Start::Program()) {
  // Without the converter nothing can be opened or saved; those report it when they need it.
  com::CreateObject(schematic::kClsidVxDatasetConverter, &converter_);
  SetErrorInfo(0, nullptr);
}

}  // namespace designer
