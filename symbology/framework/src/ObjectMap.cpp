/*
 * Builds the list of rows and gives each class row its factory, held in the row itself until the
 * destructor resets it.
 */
#include "symbology/framework/ObjectMap.h"

namespace symbology {

ObjectMapEntry CategoryRow(const CATID& category, const char* description) {
  ObjectMapEntry row;
  row.name = description;
  row.categories[0] = &category;
  row.categoryRow = true;
  return row;
}

ObjectMap::ObjectMap(std::vector<ObjectMapEntry> rows) : rows_(std::move(rows)) {
  rows_.emplace_back();
  for (ObjectMapEntry& row : rows_)
    if (row.clsid && row.create) com::MakeObject(&row.factory, row.create);
}

ObjectMap::~ObjectMap() {
  for (ObjectMapEntry& row : rows_) row.factory.Reset();
  rows_.clear();
}

HRESULT ObjectMap::GetClassObject(REFCLSID clsid, REFIID iid, void** ppv) const {
  for (const ObjectMapEntry& row : rows_) {
    // Category rows carry no class identifier either, so a class row is found only when it stands
    // before all category rows.
    if (!row.clsid) break;
    if (*row.clsid == clsid && row.factory) return row.factory->QueryInterface(iid, ppv);
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

}  // namespace symbology
