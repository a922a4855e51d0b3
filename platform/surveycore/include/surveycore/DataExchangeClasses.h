// Class identifiers of the survey core's generic data exchange objects. They
// answer the data exchange interfaces (DataObjectSet.h, ...); the data sets and
// data objects of the survey servers aggregate the first two.
#pragma once

#include "com/Guid.h"

namespace surveycore {

// IDataObjectSet and IDataSetSchema; its objects are of the class that the
// outermost set's ElementClass names.
inline constexpr CLSID kClsidPrivateDataSet =
    com::GuidLiteral("{196393E5-9EB5-11D4-91F6-00508B48AE82}");
// IDataObject.
inline constexpr CLSID kClsidPrivateDataObject =
    com::GuidLiteral("{196393E8-9EB5-11D4-91F6-00508B48AE82}");
// IDataExchangeContainer.
inline constexpr CLSID kClsidDataExchangeContainer =
    com::GuidLiteral("{68A9365D-9E9C-11D4-91F6-00508B48AE82}");

}  // namespace surveycore
