// EditorTypeList: an editor's "Type:" list, one entry per class of a component category under
// the class's display name, each entry holding a ClassIdentifier of its class (one reference per
// entry, let go by Clear or with the list).
#pragma once

#include <functional>
#include <vector>

#include "com/ClassIdentifier.h"
#include "com/ComPtr.h"
#include "symbology/framework/RunningObject.h"
#include "ui/ComboBox.h"

namespace symbology {

class EditorTypeList {
 public:
  explicit EditorTypeList(ui::ComboBox& list) : list_(list) {}

  // Adds the classes of `category` asked for `iid` that `keep` takes (all without it).
  void FillTypeList(REFCATID category, REFIID iid,
                    const std::function<bool(REFCLSID)>& keep = nullptr);
  // The last entry of class `clsid`; -1 when none is.
  int32_t IndexOf(REFCLSID clsid) const;
  // The class of the selected entry; false when none is selected.
  bool SelectedClass(CLSID* clsid) const;
  // A new object of the selected entry's class, run; null when none is selected or it cannot
  // be made.
  template <class I>
  com::ComPtr<I> CreateSelected() const {
    com::ComPtr<I> created;
    CLSID clsid;
    if (SelectedClass(&clsid)) CreateRunningAs(clsid, &created);
    return created;
  }
  // Lets the entries' class identifiers go.
  void Clear() { ids_.clear(); }

 private:
  ui::ComboBox& list_;
  std::vector<com::ComPtr<IUID>> ids_;
};

}  // namespace symbology
