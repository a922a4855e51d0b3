// The geodatabase classes, registered in the process as the library loads so
// that any server or host can create them by class identifier.
#include "catalog/CatalogBrowseDialog.h"
#include "catalog/CatalogPathResolver.h"
#include "catalog/ObjectFilter.h"
#include "com/ClassDeclaration.h"
#include "tables/Field.h"
#include "tables/QueryFilter.h"
#include "workspace/Domains.h"
#include "workspace/WorkspaceFactory.h"

namespace gdb {
namespace {

struct Registrar {
  Registrar() {
    com::RegisterClass(com::ClassInfoOf<WorkspaceFactory>());
    com::RegisterClass(com::ClassInfoOf<Field>());
    com::RegisterClass(com::ClassInfoOf<Fields>());
    com::RegisterClass(com::ClassInfoOf<GeometryDef>());
    com::RegisterClass(com::ClassInfoOf<CodedValueDomain>());
    com::RegisterClass(com::ClassInfoOf<RangeDomain>());
    com::RegisterClass(com::ClassInfoOf<QueryFilter>());
    com::RegisterClass(com::ClassInfoOf<CatalogBrowseDialog>());
    com::RegisterClass(com::ClassInfoOf<CatalogPathResolver>());
    com::RegisterClass(com::ClassInfoOf<SchematicDatasetFilter>());
    com::RegisterClass(com::ClassInfoOf<FeatureClassFilter>());
    com::RegisterClass(com::ClassInfoOf<TableFilter>());
    com::RegisterClass(com::ClassInfoOf<ContainerFilter>());
    com::RegisterClass(com::ClassInfoOf<DatabaseFileFilter>());
    com::RegisterClass(com::ClassInfoOf<DatabaseConnectionFilter>());
  }
};
const Registrar registrar;

}  // namespace
}  // namespace gdb
