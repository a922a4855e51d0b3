// PrivateDataObjectParents: the parents a generic data object of its own record holds (one no set
// holds, or one its set let go; a set keeps its records' parents itself, PrivateDataParents), each
// with its role, in the order related. Most objects hold one parent: it is kept in place, and a
// list is made only for the others.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "ObjectListRoom.h"
#include "ShortList.h"
#include "com/ComPtr.h"
#include "surveycore/DataObject.h"

namespace surveycore {

class PrivateDataObjectParents {
 public:
  struct Relation {
    com::ComPtr<IDataObject> parent;
    int32_t role = 0;
  };

  size_t Size() const { return first_.parent ? 1 + more_.size() : 0; }
  const Relation& operator[](size_t index) const { return index ? more_[index - 1] : first_; }

  // Adds a relation at the end.
  void Add(com::ComPtr<IDataObject> parent, int32_t role) {
    if (!first_.parent) {
      first_ = {std::move(parent), role};
      return;
    }
    MakeRoomForOneMore(more_);
    more_.push_back({std::move(parent), role});
  }

  // Removes the relations `match` accepts, the others keeping their order; how many went.
  template <class Match>
  size_t RemoveIf(Match match) {
    size_t removed = more_.erase_if(match);
    if (first_.parent && match(first_)) {
      ++removed;
      if (more_.empty()) {
        first_ = {};
      } else {
        first_ = std::move(more_.front());
        more_.erase(more_.begin());
      }
    }
    return removed;
  }

 private:
  Relation first_;  // no parent: none held, and `more_` is empty
  ShortList<Relation> more_;
};

}  // namespace surveycore
