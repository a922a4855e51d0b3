// Class identifiers of the survey core: the survey classes of a survey dataset (by kind), the
// package they belong to, and the creatable classes.
#pragma once

#include "com/Guid.h"

namespace surveycore {

// Survey classes, as ISurveyClass::Identifier gives them.
inline constexpr GUID kSurveyPointClassID =
    com::GuidLiteral("{8FC0E0B4-C79C-11D3-BBB2-204C4F4F5020}");
inline constexpr GUID kMeasurementClassID =
    com::GuidLiteral("{41F4394A-CF1A-11D3-939B-009027BE2299}");
inline constexpr GUID kSetupClassID = com::GuidLiteral("{41F43948-CF1A-11D3-939B-009027BE2299}");
inline constexpr GUID kCoordinateClassID =
    com::GuidLiteral("{41F43946-CF1A-11D3-939B-009027BE2299}");
// The package of the four classes (ISurveyClass::PackageIdentifier).
inline constexpr GUID kTotalStationPackageID =
    com::GuidLiteral("{7A1D9E40-2B6C-4F8E-9D51-3C0B8E6F2A77}");

// Creatable classes.
inline constexpr CLSID kClsidSurveyDataMerger =
    com::GuidLiteral("{99ECE6A6-A434-11D4-91F8-00508B48AE82}");
inline constexpr CLSID kClsidSurveyModel =
    com::GuidLiteral("{A0F9AE11-F406-11D4-BAC0-106938000000}");
inline constexpr CLSID kClsidSurveyQueryFilter =
    com::GuidLiteral("{BCF9D584-B91A-11D3-BBAC-204C4F4F5020}");
inline constexpr CLSID kClsidSurveyJoinFilter =
    com::GuidLiteral("{898DA6B7-9E22-11D4-BA62-E41870000000}");

}  // namespace surveycore
