// PrivateDataRow: the record of one object of a generic set, its values and its parents. The set
// keeps the records; a data object presents one while somebody holds it, and the set makes one
// again whenever asked for a record that none presents. An import makes a million objects and
// holds few of them: a record takes the room of its values and parents, not that of the layers
// of a data object.
#pragma once

#include <cstdint>

#include "PrivateDataObjectParents.h"
#include "PrivateDataObjectValues.h"
#include "com/ObjectPool.h"

namespace surveycore {

class PrivateDataObject;

struct PrivateDataRow : com::PooledObject {
  PrivateDataObjectValues values;
  PrivateDataObjectParents parents;
  // The generic object presenting the record; not counted, and null while none is alive.
  PrivateDataObject* view = nullptr;
  int32_t id = 0;
  // The set holds a reference to `view`: a layer of it holds what the record cannot.
  bool viewKept = false;
};

}  // namespace surveycore
