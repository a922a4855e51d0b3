#include "foundation/SchematicObjectMgr.h"

#include "com/ComError.h"
#include "foundation/Start.h"
#include "schematic/ProjectInterfaces.h"
#include "ui/Application.h"
#include "ui/Constants.h"

namespace designer {

namespace {

SchematicObjectMgr::Factory& CurrentFactory() {
  static SchematicObjectMgr::Factory factory;
  return factory;
}

// The hourglass for as long as an operation runs, whatever way it ends.
class Hourglass {
 public:
  Hourglass() { ui::App().SetMousePointer(ui::vbHourglass); }
  ~Hourglass() { ui::App().SetMousePointer(ui::vbDefault); }
  Hourglass(const Hourglass&) = delete;
  Hourglass& operator=(const Hourglass&) = delete;
};

}  // namespace

std::shared_ptr<SchematicObjectMgr> SchematicObjectMgr::Create() {
  if (CurrentFactory()) return CurrentFactory()();
  return std::make_shared<SchematicObjectMgr>();
}

void SchematicObjectMgr::SetFactory(Factory factory) {
  CurrentFactory() = std::move(factory);
}

bool SchematicObjectMgr::OpenDataset(const std::string& /*name*/) {
  Hourglass hourglass;
  // No catalog to resolve the path or browse with: no dataset is found.
  return false;
}

void SchematicObjectMgr::CloseCurrentProject() {
  if (!Start::g_oProject) return;
  VARIANT_BOOL open = VARIANT_FALSE;
  if (SUCCEEDED(Start::g_oProject->IsOpen(&open)) && open != VARIANT_FALSE) {
    // The project raises its closing event from inside Close.
    com::ThrowIfFailed(Start::g_oProject->Close());
  }
  schematicDataset_.Reset();
}

}  // namespace designer
