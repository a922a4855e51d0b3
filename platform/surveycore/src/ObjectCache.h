// ObjectCache: the objects a survey dataset has handed out, found by id and not counted: each
// leaves as it goes. An import hands out an object for every record of a book, so the cache is
// an open table rather than a node for each object.
#pragma once

#include <cstddef>
#include <cstdint>

#include "OpenTable.h"

namespace surveycore {

class SurveyObjectCore;

class ObjectCache {
 public:
  // The object held under `id`; null for none.
  SurveyObjectCore* Find(int32_t id) const;
  bool Contains(int32_t id) const { return Find(id) != nullptr; }
  // Holds the object under its id, in place of one held under it before. Its id must not change
  // while it is held.
  void Put(SurveyObjectCore* object);
  // Lets the object go; nothing when another one (or none) is held under its id.
  void Forget(const SurveyObjectCore* object);
  size_t size() const { return table_.size(); }

 private:
  OpenTable table_;  // by the id's bits
};

}  // namespace surveycore
