// The geodatabase classes, registered in the process as the library loads so
// that any server or host can create them by class identifier.
#include "Domains.h"
#include "Field.h"
#include "QueryFilter.h"
#include "WorkspaceFactory.h"
#include "com/ClassDeclaration.h"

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
  }
};
const Registrar registrar;

}  // namespace
}  // namespace gdb
