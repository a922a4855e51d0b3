// The component categories of the representation model: geometric effect classes and marker
// placement classes, which choosers list by creating each class.
#pragma once

#include "com/Guid.h"
#include "com/HResult.h"

namespace display {

inline constexpr CATID CATID_GeometricEffects =
    com::GuidLiteral("{72E05255-883F-441A-B29B-48FE55CF6A61}");
inline constexpr CATID CATID_MarkerPlacements =
    com::GuidLiteral("{B6BB782B-E479-4D59-B152-51466ADF7D50}");

// Registers both categories with their classes (Move, Offset, Randomize, Enclosing Polygon;
// On point, Along line, Polygon center). As RegisterSymbolCategories: the host does it as it
// is installed, tests over a registry of their own call it first; again changes nothing.
HRESULT RegisterRepresentationCategories();

}  // namespace display
