// Unit categories: what a field's unit measures. A data set schema receives
// them as class identifier objects holding one of these identifiers; the
// scalar reference bases "Length" and "Angle" carry the first two.
#pragma once

#include "com/Guid.h"

namespace survey {

inline constexpr GUID kUnitCategoryLength =
    com::GuidLiteral("{95EC97C6-B588-4F54-BE84-259CBE434EE9}");
inline constexpr GUID kUnitCategoryAngle =
    com::GuidLiteral("{E7E74855-9826-4830-ABE3-434FDB22ABA3}");
// Easting and Northing in a geographic coordinate system.
inline constexpr GUID kUnitCategoryPlanarGeographic =
    com::GuidLiteral("{C9A880E0-9402-4E31-A7AB-E81743980896}");
// Easting and Northing in a projected or any other system.
inline constexpr GUID kUnitCategoryPlanarOther =
    com::GuidLiteral("{84114549-D597-46FF-A480-A22F8ADB91E2}");
inline constexpr GUID kUnitCategoryHeight =
    com::GuidLiteral("{09DFDB07-5875-4DD0-B04D-ADF852CAE3A4}");

}  // namespace survey
