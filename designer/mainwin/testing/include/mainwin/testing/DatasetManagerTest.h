// DatasetManagerTest: the dataset's fixture over the real application object.
#pragma once

#include "mainwin/testing/OverApplicationObject.h"
#include "tree/testing/DatasetTest.h"

namespace designer::testing {

using DatasetManagerTest = OverApplicationObject<DatasetTest>;

}  // namespace designer::testing
