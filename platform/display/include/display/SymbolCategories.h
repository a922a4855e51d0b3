// The component categories of the display model's classes, which the editors' Type lists read:
// the layer classes of layered markers, lines and fills (each with its layered class), the text
// symbol classes, the text background classes and the line decoration elements.
#pragma once

#include "com/Guid.h"
#include "com/HResult.h"

namespace display {

inline constexpr CATID CATID_MarkerLayerClasses =
    com::GuidLiteral("{5424FB01-5713-11D2-97E5-0080C7E04196}");
inline constexpr CATID CATID_LineLayerClasses =
    com::GuidLiteral("{5424FB00-5713-11D2-97E5-0080C7E04196}");
inline constexpr CATID CATID_FillLayerClasses =
    com::GuidLiteral("{5424FB02-5713-11D2-97E5-0080C7E04196}");
inline constexpr CATID CATID_TextSymbolClasses =
    com::GuidLiteral("{5424FB03-5713-11D2-97E5-0080C7E04196}");
inline constexpr CATID CATID_TextBackgroundClasses =
    com::GuidLiteral("{F8AEACE0-25D1-11D3-80DA-0080C79F0371}");
inline constexpr CATID CATID_LineDecorationElementClasses =
    com::GuidLiteral("{5673B810-2B1F-11D3-80E5-0080C79F0371}");

// Registers the categories and puts each class into its category, in a fixed order (the order
// com::ClassesOfCategory gives back). The host does it as it is installed; tests over a
// registry of their own call it first. Registering again changes nothing.
HRESULT RegisterSymbolCategories();

}  // namespace display
