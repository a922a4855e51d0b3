// PrivateDataRow: the record of one object of a generic set: its place among the set's values
// (PrivateDataColumns) and its parents. The set keeps the records; a data object presents one
// while somebody holds it, and the set makes one again whenever asked for a record that none
// presents. An import makes a million objects and holds few of them: a record takes the room of
// its parents and a few numbers, not that of the layers of a data object. A record an object took
// (its set let go of it, or it never had one) keeps its values itself.
#pragma once

#include <cstdint>
#include <memory>

#include "PrivateDataObjectParents.h"
#include "PrivateDataObjectValues.h"
#include "com/ObjectPool.h"

namespace surveycore {

class PrivateDataObject;

struct PrivateDataRow : com::PooledObject {
  PrivateDataObjectParents parents;
  // The generic object presenting the record; not counted, and null while none is alive.
  PrivateDataObject* view = nullptr;
  // The values of a record no set keeps; null while none was written.
  std::unique_ptr<PrivateDataObjectValues> ownValues;
  int32_t id = 0;
  // The record's cells in its set's columns.
  uint32_t place : 31 = 0;
  // The set holds a reference to `view`: a layer of it holds what the record cannot.
  uint32_t viewKept : 1 = 0;
};

}  // namespace surveycore
