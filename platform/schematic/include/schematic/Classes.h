// Class identifiers of the schematic model's creatable classes. Loading the
// library registers them in the process.
#pragma once

#include "com/Guid.h"

namespace schematic {

inline constexpr CLSID kClsidVxProject = com::GuidLiteral("{9B334D6F-D75F-11D4-8262-00500487CC1A}");
inline constexpr CLSID kClsidVxDatasetConverter =
    com::GuidLiteral("{C578262A-16C2-4F5A-A526-D738ADDC8208}");
inline constexpr CLSID kClsidVxFieldNameList =
    com::GuidLiteral("{9B334DAD-D75F-11D4-8262-00500487CC1A}");
inline constexpr CLSID kClsidVxFieldName =
    com::GuidLiteral("{9B334DAB-D75F-11D4-8262-00500487CC1A}");
inline constexpr CLSID kClsidVxAttributeList =
    com::GuidLiteral("{9B334D97-D75F-11D4-8262-00500487CC1A}");
inline constexpr CLSID kClsidVxQueryParameters =
    com::GuidLiteral("{3A0F6E40-5C1B-4D7A-8E93-1F2A6B4C8D01}");
inline constexpr CLSID kClsidVxElementTypeSet =
    com::GuidLiteral("{3A0F6E41-5C1B-4D7A-8E93-1F2A6B4C8D01}");
inline constexpr CLSID kClsidVxDiagramTypeSet =
    com::GuidLiteral("{3A0F6E42-5C1B-4D7A-8E93-1F2A6B4C8D01}");
inline constexpr CLSID kClsidVxSubSymbolList =
    com::GuidLiteral("{3A0F6E43-5C1B-4D7A-8E93-1F2A6B4C8D01}");
inline constexpr CLSID kClsidVxQueryParameter =
    com::GuidLiteral("{3A0F6E44-5C1B-4D7A-8E93-1F2A6B4C8D01}");
inline constexpr CLSID kClsidVxUserData =
    com::GuidLiteral("{3A0F6E45-5C1B-4D7A-8E93-1F2A6B4C8D01}");
inline constexpr CLSID kClsidVxCommand = com::GuidLiteral("{9B334D6D-D75F-11D4-8262-00500487CC1A}");
inline constexpr CLSID kClsidVxEditorTool =
    com::GuidLiteral("{D2E5B836-4A6C-4F1D-8B27-93C0E1F5A611}");
inline constexpr CLSID kClsidVxValueList =
    com::GuidLiteral("{3A0F6E46-5C1B-4D7A-8E93-1F2A6B4C8D01}");

}  // namespace schematic
