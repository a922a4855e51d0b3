// Class identifiers of the data objects of the data exchange server: each set makes objects of
// its element class, and a TL object aggregates the basic object of its kind.
#pragma once

#include "com/Guid.h"

inline constexpr CLSID CLSID_PointData = com::GuidLiteral("{00637BC9-A04E-11D4-91F6-00508B48AE82}");
inline constexpr CLSID CLSID_CoordData = com::GuidLiteral("{00637BC2-A04E-11D4-91F6-00508B48AE82}");
inline constexpr CLSID CLSID_InstrumentSetupData =
    com::GuidLiteral("{00637BCE-A04E-11D4-91F6-00508B48AE82}");
inline constexpr CLSID CLSID_PolarMeasData =
    com::GuidLiteral("{00637BD2-A04E-11D4-91F6-00508B48AE82}");
inline constexpr CLSID CLSID_OperationCodeData =
    com::GuidLiteral("{00637BD6-A04E-11D4-91F6-00508B48AE82}");
inline constexpr CLSID CLSID_SurveyFeatureData =
    com::GuidLiteral("{00637BD8-A04E-11D4-91F6-00508B48AE82}");
inline constexpr CLSID CLSID_TLPointData =
    com::GuidLiteral("{00637BCB-A04E-11D4-91F6-00508B48AE82}");
inline constexpr CLSID CLSID_TLCoordData =
    com::GuidLiteral("{00637BC7-A04E-11D4-91F6-00508B48AE82}");
inline constexpr CLSID CLSID_TLQMXSetupData =
    com::GuidLiteral("{00637BD0-A04E-11D4-91F6-00508B48AE82}");
inline constexpr CLSID CLSID_TLQMXMeasData =
    com::GuidLiteral("{00637BD4-A04E-11D4-91F6-00508B48AE82}");
