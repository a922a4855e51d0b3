// The class identifiers of the symbol editors that the pages and the hosts open as well as the
// editors' own classes, so that both name them once.
#pragma once

#include "com/Guid.h"

namespace symbology {

inline constexpr CLSID kClsidSymbolEditor =
    com::GuidLiteral("{61A77140-5307-11D2-97E2-0080C7E04196}");
inline constexpr CLSID kClsidTextBackgroundEditor =
    com::GuidLiteral("{8EC121B0-25C3-11D3-80DA-0080C79F0371}");
inline constexpr CLSID kClsidLineDecorationEditor =
    com::GuidLiteral("{8CFB7010-2B19-11D3-80E5-0080C79F0371}");
inline constexpr CLSID kClsidChartSymbolEditor =
    com::GuidLiteral("{901DB0F2-F538-11D3-8247-0080C79F0371}");

}  // namespace symbology
