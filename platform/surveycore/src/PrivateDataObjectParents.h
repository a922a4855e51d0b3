// PrivateDataObjectParents: the parents a generic data object holds, each with its role, in the
// order related. Most objects hold one parent: it is kept in place, and a list is made only for
// the others.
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

  // Adds a relation at the end. `usual`, when given, is the number of parents the set's latest
  // object with more than one came to hold: the room made at once for the others, then this
  // object's count once it holds more than one.
  void Add(IDataObject* parent, int32_t role, size_t* usual) {
    if (!first_.parent) {
      first_ = {parent, role};
      return;
    }
    MakeRoomForOneMore(more_, usual);
    more_.push_back({parent, role});
    if (usual) *usual = Size();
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
