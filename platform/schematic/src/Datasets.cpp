/*
 * Creates, opens and lists the datasets of a workspace through the workspace's own connection.
 * CreateDataset adds the row and then goes through OpenDataset, so a new dataset is handed out
 * just as an existing one is. Only CreateDataset makes the tables; the other two check for them
 * first.
 */
#include "schematic/Datasets.h"

#include "DatasetTables.h"
#include "Member.h"
#include "VxDataset.h"
#include "gdb/Workspaces.h"
#include "schematic/Errors.h"

namespace schematic {

com::ComPtr<IVxDatasetIdentity> CreateDataset(IDataWorkspace* workspace, const std::string& name) {
  if (name.empty()) Refuse(kVxNameRefused, "A dataset needs a name.");
  std::shared_ptr<gdb::Database> db = gdb::ConnectionOf(workspace);
  DatasetTables::Ensure(*db);
  // The column's collation ignores case, so "plan" is taken when "Plan" exists. Asking first gives
  // a clear refusal instead of the engine's error on the UNIQUE column.
  auto taken = db->Prepare("SELECT 1 FROM VX_DATASETS WHERE name = ?");
  taken.Bind(1, com::Variant(name));
  if (taken.Step()) Refuse(kVxNameRefused, "A dataset named '" + name + "' exists already.");
  DatasetTables::Insert(*db, "INSERT INTO VX_DATASETS(name) VALUES(?) RETURNING number",
                        {com::Variant(name)});
  return OpenDataset(workspace, name);
}

com::ComPtr<IVxDatasetIdentity> OpenDataset(IDataWorkspace* workspace, const std::string& name) {
  std::shared_ptr<gdb::Database> db = gdb::ConnectionOf(workspace);
  // Looking for a dataset leaves a geodatabase without any as it is.
  if (!DatasetTables::Exist(*db))
    Refuse(kVxNoDataset, "The workspace holds no dataset named '" + name + "'.");
  auto select = db->Prepare("SELECT number, name FROM VX_DATASETS WHERE name = ?");
  select.Bind(1, com::Variant(name));
  if (!select.Step()) Refuse(kVxNoDataset, "The workspace holds no dataset named '" + name + "'.");
  com::ComPtr<VxDataset> dataset;
  // The object gets the name as stored, not as asked for: opening "plan" gives a dataset named
  // "Plan".
  com::ThrowIfFailed(com::MakeObject(&dataset, com::ComPtr<IDataWorkspace>(workspace), db,
                                     static_cast<LONG>(select.Int64(0)), select.Text(1)));
  return com::ComPtr<IVxDatasetIdentity>(dataset.Get());
}

std::vector<std::string> ListDatasets(IDataWorkspace* workspace) {
  std::shared_ptr<gdb::Database> db = gdb::ConnectionOf(workspace);
  std::vector<std::string> names;
  // Without the tables the query below would fail, so a geodatabase that never held a dataset
  // gives an empty list.
  if (!DatasetTables::Exist(*db)) return names;
  auto select = db->Prepare("SELECT name FROM VX_DATASETS ORDER BY name");
  while (select.Step()) names.push_back(select.Text(0));
  return names;
}

}  // namespace schematic
