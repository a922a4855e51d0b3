/*
 * Fills a list with the classes of a component category and finds the class behind an entry again.
 * The item data of each entry holds its index in ids_, so the lookup still works when the list
 * sorts itself.
 */
#include "symbology/editors/EditorTypeList.h"

#include "quenta/CategoryMgr.h"
#include "symbology/editors/ObjectDisplayName.h"

namespace symbology {

void EditorTypeList::FillTypeList(REFCATID category, REFIID iid,
                                  const std::function<bool(REFCLSID)>& keep) {
  quenta::CategoryMgr classes(category);
  CLSID clsid;
  while (classes.CreateNext(iid, &clsid)) {
    // Without a filter all classes are kept.
    if (keep && !keep(clsid)) continue;
    com::ComPtr<IUID> identifier;
    if (FAILED(CreateRunningAs(com::ClassIdentifier::kClsid, &identifier)) || !identifier) continue;
    identifier->SetGuid(clsid, 0);
    list_.AddItem(GetObjectDisplayName(clsid));
    list_.SetItemData(list_.NewIndex(), static_cast<int32_t>(ids_.size()));
    ids_.push_back(identifier);
  }
}

int32_t EditorTypeList::IndexOf(REFCLSID clsid) const {
  // Stays -1 when the class is not listed; with duplicates the last entry wins.
  int32_t found = -1;
  for (int32_t i = 0; i < list_.ListCount(); ++i) {
    CLSID listed = GUID_NULL;
    ids_[static_cast<size_t>(list_.ItemData(i))]->Guid(&listed, nullptr);
    if (listed == clsid) found = i;
  }
  return found;
}

bool EditorTypeList::SelectedClass(CLSID* clsid) const {
  // Nothing is selected, and clsid stays unwritten.
  if (list_.ListIndex() < 0) return false;
  return SUCCEEDED(
      ids_[static_cast<size_t>(list_.ItemData(list_.ListIndex()))]->Guid(clsid, nullptr));
}

}  // namespace symbology
