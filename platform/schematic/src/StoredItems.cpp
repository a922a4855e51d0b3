/*
 * Answers the calls on stored data sources, on the enumeration over stored items and on element
 * classes. A stored data source goes to its database row for each call, while the other two answer
 * from what they were constructed with.
 */
#include "StoredItems.h"

#include "DatasetTables.h"
#include "EditLock.h"
#include "Member.h"
#include "gdb/Database.h"
#include "schematic/Errors.h"

namespace schematic {

HRESULT StoredDataSource::Name(com::Bstr* name) {
  return Member("IVxStoredDataSource.Name", [&] {
    // Read from the table each time, so a rename made through another object shows here, and a
    // deleted row is noticed.
    auto select = db_->Prepare("SELECT name FROM VX_STORED_DATASOURCES WHERE id = ?");
    select.Bind(1, com::Variant::Int64(id_));
    if (!select.Step()) Refuse(kVxNotOwned, "The stored data source no longer exists.");
    PutText(name, select.Text(0));
  });
}

HRESULT StoredDataSource::SetName(const com::Bstr& name) {
  return Member("IVxStoredDataSource.SetName", [&] {
    // The checks and the update share one callback; a refusal throws out of it before the UPDATE
    // runs.
    edit_lock::WriteAtOnce(*db_, dataset_, [&] {
      CheckName(name);
      // Names may differ in letter case only; the very same name is taken.
      auto taken = db_->Prepare(
          "SELECT 1 FROM VX_STORED_DATASOURCES WHERE dataset = ? AND name = ? AND id <> ?");
      // Leaving out the row's own id lets an item be given the name it already has.
      taken.BindAll({com::Variant(static_cast<int32_t>(dataset_)), com::Variant(name),
                     com::Variant::Int64(id_)});
      if (taken.Step())
        Refuse(kVxNameRefused, "A stored data source named '" + name.str() + "' exists already.");
      db_->Run("UPDATE VX_STORED_DATASOURCES SET name = ? WHERE id = ?",
               {com::Variant(name), com::Variant::Int64(id_)});
    });
  });
}

HRESULT EnumStoredItems::Reset() {
  return Member("IVxEnumStoredItems.Reset", [&] { next_ = 0; });
}

HRESULT EnumStoredItems::Count(LONG* count) {
  return Member("IVxEnumStoredItems.Count", [&] {
    com::RequireOut(count);
    *count = static_cast<LONG>(items_.size());
  });
}

HRESULT EnumStoredItems::Next(IUnknown** item) {
  return Member("IVxEnumStoredItems.Next", [&] {
    com::RequireOut(item);
    *item = nullptr;
    // At the end the item is null and the position stays put, so further calls give S_FALSE until
    // Reset. With 2 items, the third call is the first to do so.
    if (next_ >= items_.size()) return S_FALSE;
    return items_[next_++].CopyTo(item);
  });
}

HRESULT ElementClass::Name(com::Bstr* name) {
  return Member("IVxElementClass.Name", [&] { PutText(name, name_); });
}

HRESULT ElementClass::Dataset(IUnknown** dataset) {
  return Member("IVxElementClass.Dataset", [&] { return dataset_.CopyTo(dataset); });
}

}  // namespace schematic
