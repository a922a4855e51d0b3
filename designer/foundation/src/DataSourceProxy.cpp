/*
 * Keeps an entry's name and the dataset manager's list in step: a rename checks for a clash, drops
 * the old listing, then adds the new one.
 */
#include "foundation/DataSourceProxy.h"

#include "com/VbError.h"
#include "foundation/DatasetManager.h"
#include "foundation/Start.h"
#include "foundation/StringService.h"

namespace designer {

void DataSourceProxy::SetName(const std::string& name) {
  DatasetManager* manager = program_.g_oSchematicObjectMgr.get();
  if (!manager) throw com::VbError(com::kVbObjectNotSet);
  auto holder = manager->DataSource(name);
  // Finding this same entry is no clash, so a change of case alone ("a" to "A") passes.
  if (holder && holder.Get() != this) {
    throw com::ComError(com::VbErrorNumber(com::kVbDuplicateKey),
                        ResolveResString(11585, {com::Variant("#1"), com::Variant(name)}),
                        "DataSourceProxy.Name");
  }
  if (!name_.empty()) manager->RemoveDataSource(name_);
  name_ = name;
  manager->AddDataSource(this, name);
}

}  // namespace designer
