// The component categories Palettra registers: its pages' and the legend symbol editors', which
// hosts fill with classes of their own; and the category of every component page, to which the
// pages only belong.
#pragma once

#include "com/Guid.h"

namespace symbology {

inline constexpr CATID kSymbolPropertyPagesCategory =
    com::GuidLiteral("{818B37C0-F34E-11D2-BC8F-0080C7E04196}");
inline constexpr CATID kTextBackgroundPropertyPagesCategory =
    com::GuidLiteral("{F1CAF8B0-25C3-11D3-80DA-0080C79F0371}");
inline constexpr CATID kLegendSymbolEditorsCategory =
    com::GuidLiteral("{9C275BE0-2A66-11D3-80E3-0080C79F0371}");
inline constexpr CATID kComponentPagesCategory =
    com::GuidLiteral("{C899AE27-E515-11D1-877C-0000F8751720}");

}  // namespace symbology
