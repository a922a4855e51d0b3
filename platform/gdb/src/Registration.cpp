// The geodatabase classes, registered in the process as the library loads so
// that any server or host can create them by class identifier.
#include "WorkspaceFactory.h"
#include "com/ClassDeclaration.h"

namespace gdb {
namespace {

struct Registrar {
  Registrar() { com::RegisterClass(com::ClassInfoOf<WorkspaceFactory>()); }
};
const Registrar registrar;

}  // namespace
}  // namespace gdb
