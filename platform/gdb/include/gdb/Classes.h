// Class identifiers of the geodatabase's creatable classes.
#pragma once

#include "com/Guid.h"

namespace gdb {

// Each identifier is built from its text at compile time, and inline gives every including file
// the same single constant.
inline constexpr CLSID kClsidField = com::GuidLiteral("{F94F7534-9FDF-11D0-BEC7-00805F7C4268}");
// Differs from kClsidField only in the last digit of its first group, 7535 against 7534, so the
// two are easily swapped.
inline constexpr CLSID kClsidFields = com::GuidLiteral("{F94F7535-9FDF-11D0-BEC7-00805F7C4268}");
inline constexpr CLSID kClsidGeometryDef =
    com::GuidLiteral("{439A0D52-3915-11D1-9CA7-0000F8780619}");
inline constexpr CLSID kClsidCodedValueDomain =
    com::GuidLiteral("{5913354C-1A45-4339-83D1-8AA11EE423CE}");
inline constexpr CLSID kClsidRangeDomain =
    com::GuidLiteral("{F39CFB45-FA40-471D-8149-14DACD070052}");
inline constexpr CLSID kClsidQueryFilter =
    com::GuidLiteral("{EAD5A1FA-FAC8-424A-85C8-D596C5A056D0}");

}  // namespace gdb
