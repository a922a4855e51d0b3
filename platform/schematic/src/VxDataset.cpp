/*
 * Presents one dataset of a workspace, picked out by its number, over the tables of the shared
 * database. Apart from the number and name given at construction, its answers are read from the
 * tables on each call. The edit lock works by compare and swap: Holder remembers what it read, and
 * SetHolder then writes only if the record still says the same. Stored data sources are handed out
 * as objects that carry the database, the dataset number and their row id.
 */
#include "VxDataset.h"

#include "DatasetTables.h"
#include "EditLock.h"
#include "Member.h"
#include "StoredItems.h"
#include "gdb/Database.h"
#include "gdb/SchemaDialect.h"
#include "schematic/Errors.h"

namespace schematic {

VxDataset::VxDataset(com::ComPtr<IDataWorkspace> workspace, std::shared_ptr<gdb::Database> db,
                     LONG number, std::string name)
    : workspace_(std::move(workspace)),
      db_(std::move(db)),
      number_(number),
      name_(std::move(name)) {}

// The key is made from database and number together, as the number alone would not tell datasets
// of two databases apart.
std::string VxDataset::Key() const {
  return DatasetTables::Key(*db_, number_);
}

HRESULT VxDataset::DatasetNumber(LONG* number) {
  return Member("IVxDatasetIdentity.DatasetNumber", [&] {
    com::RequireOut(number);
    *number = number_;
  });
}

// The dataset is its own component, so this hands out another interface of the same object.
HRESULT VxDataset::Component(IVxDatasetComponent** component) {
  return Member("IVxDatasetIdentity.Component",
                [&] { return PutObject(component, static_cast<IVxDatasetComponent*>(this)); });
}

HRESULT VxDataset::Workspace(IDataWorkspace** workspace) {
  return Member("IVxDatasetComponent.Workspace", [&] { return PutObject(workspace, workspace_); });
}

HRESULT VxDataset::Name(com::Bstr* name) {
  return Member("IDatasetItem.Name", [&] { PutText(name, name_); });
}

// A dataset without a row gives the same empty text as one that nobody holds.
std::string VxDataset::StoredHolder() {
  auto select = db_->Prepare("SELECT lock_holder FROM VX_DATASETS WHERE number = ?");
  select.Bind(1, com::Variant(static_cast<int32_t>(number_)));
  return select.Step() ? select.Text(0) : "";
}

HRESULT VxDataset::Holder(com::Bstr* holder) {
  return Member("IVxDatasetLock.Holder", [&] {
    com::RequireOut(holder);
    // Remembered as the value the next SetHolder expects to find.
    seenHolder_ = StoredHolder();
    PutText(holder, *seenHolder_);
  });
}

// The condition and the write are one statement, so of two writers that read the same record
// only the first changes it, on either engine.
HRESULT VxDataset::SetHolder(const com::Bstr& holder) {
  return Member("IVxDatasetLock.SetHolder", [&] {
    DatasetTables::CheckWritable(*db_);
    const com::Variant number(static_cast<int32_t>(number_));
    // If the holder was never read through this object there is nothing to compare with, so the
    // write goes through whoever holds the lock.
    if (!seenHolder_) {
      db_->Run("UPDATE VX_DATASETS SET lock_holder = ? WHERE number = ?",
               {com::Variant(holder.str()), number});
    } else {
      // If two objects both read "" and the first writes "A", the second's condition lock_holder =
      // '' no longer matches and its update changes no row.
      db_->Run("UPDATE VX_DATASETS SET lock_holder = ? WHERE number = ? AND lock_holder = ?",
               {com::Variant(holder.str()), number, com::Variant(*seenHolder_)});
      // Must directly follow the update, since another statement would replace the count.
      if (db_->Changes() == 0) RefuseChangedHolder();
      // The written text becomes the expected one, so this object can write again, to release the
      // lock for instance, without reading first.
      seenHolder_ = holder.str();
    }
    edit_lock::Wrote(*db_, number_, holder.str());
  });
}

// Reads the record anew, because the remembered holder is by now out of date; the result serves
// only the message.
void VxDataset::RefuseChangedHolder() {
  const std::string now = StoredHolder();
  const std::string who =
      now.empty() ? "nobody holds it now" : "it is held by " + edit_lock::HolderText(now) + " now";
  Refuse(kVxLockChanged,
         "The edit lock of the dataset '" + name_ + "' changed after it was read: " + who + ".");
}

HRESULT VxDataset::StoredDataSources(IVxEnumStoredItems** items) {
  return Member("IVxDatasetContent.StoredDataSources", [&] {
    com::RequireOut(items);
    std::vector<com::ComPtr<IUnknown>> found;
    auto select =
        db_->Prepare("SELECT id FROM VX_STORED_DATASOURCES WHERE dataset = ? ORDER BY id");
    select.Bind(1, com::Variant(static_cast<int32_t>(number_)));
    // The rows are all read here, so the enumeration is fixed: a data source created later does
    // not appear in it.
    while (select.Step()) {
      com::ComPtr<StoredDataSource> item;
      com::ThrowIfFailed(com::MakeObject(&item, db_, number_, select.Int64(0)));
      found.emplace_back(static_cast<IVxStoredDataSource*>(item.Get()));
    }
    com::ComPtr<EnumStoredItems> made;
    com::ThrowIfFailed(com::MakeObject(&made, std::move(found)));
    *items = made.Detach();
  });
}

HRESULT VxDataset::GetStoredDataSource(const com::Bstr& name, IVxStoredDataSource** item) {
  return Member("IVxDatasetContent.GetStoredDataSource", [&] {
    auto select = db_->Prepare(
        "SELECT id FROM VX_STORED_DATASOURCES WHERE dataset = ? AND name = ? ORDER BY id");
    // If several rows share the name, the one with the lowest id is taken.
    select.BindAll({com::Variant(static_cast<int32_t>(number_)), com::Variant(name.str())});
    com::ComPtr<StoredDataSource> found;
    // No match is not a failure: found stays null and the call succeeds, which
    // CreateStoredDataSource relies on to tell a free name from a taken one.
    if (select.Step()) com::ThrowIfFailed(com::MakeObject(&found, db_, number_, select.Int64(0)));
    return PutObject(item, found);
  });
}

HRESULT VxDataset::CreateStoredDataSource(const com::Bstr& name, IVxStoredDataSource** item) {
  return Member("IVxDatasetContent.CreateStoredDataSource", [&] {
    int64_t id = 0;
    // The name checks and the insert run inside the same WriteAtOnce call, so the test for a taken
    // name belongs to the write it protects. A refusal throws out of it before the insert.
    edit_lock::WriteAtOnce(*db_, number_, [&] {
      CheckName(name);
      com::ComPtr<IVxStoredDataSource> existing;
      com::ThrowIfFailed(GetStoredDataSource(name, existing.ReleaseAndGetAddressOf()));
      if (existing)
        Refuse(kVxNameRefused, "A stored data source named '" + name.str() + "' exists already.");
      id = DatasetTables::Insert(
          *db_, "INSERT INTO VX_STORED_DATASOURCES(dataset, name) VALUES(?, ?) RETURNING id",
          {com::Variant(static_cast<int32_t>(number_)), com::Variant(name.str())});
    });
    com::ComPtr<StoredDataSource> made;
    com::ThrowIfFailed(com::MakeObject(&made, db_, number_, id));
    // The caller may pass null if it does not want the new item; the row is created all the same.
    if (item) PutObject(item, made);
  });
}

HRESULT VxDataset::GetElementClass(const com::Bstr& elementTypeName, IVxElementClass** item) {
  return Member("IVxSchematicDataset.GetElementClass", [&] {
    // The letter case rule comes from the database's dialect, as engines name their collations
    // differently.
    auto select = db_->Prepare(
        "SELECT name FROM VX_OBJECTS WHERE dataset = ? AND kind = 'ElementType' AND name = ? "
        "COLLATE " +
        db_->Dialect().NoCaseCollation());
    select.BindAll({com::Variant(static_cast<int32_t>(number_)), com::Variant(elementTypeName)});
    // The element class gets the name as the table spells it, not as the caller typed it, along
    // with a reference to this dataset. An unknown type gives a null item and success.
    com::ComPtr<ElementClass> found;
    if (select.Step())
      com::ThrowIfFailed(com::MakeObject(
          &found, select.Text(0), com::ComPtr<IUnknown>(static_cast<IVxDatasetContent*>(this))));
    return PutObject(item, found);
  });
}

}  // namespace schematic
