// Class identifiers of the schematic model's creatable classes. Loading the
// library registers them in the process.
#pragma once

#include "com/Guid.h"

namespace schematic {

// Fixes the identity of each creatable class as a compile-time constant, so code that registers a
// class and code that creates it can share one value instead of repeating the text. Being inline,
// each constant is a single object across all the sources that include it. Changing a digit makes
// a different class identifier, which no longer matches a registration made under the old one.
inline constexpr CLSID kClsidVxProject = com::GuidLiteral("{9B334D6F-D75F-11D4-8262-00500487CC1A}");
inline constexpr CLSID kClsidVxDatasetConverter =
    com::GuidLiteral("{C578262A-16C2-4F5A-A526-D738ADDC8208}");
// Differs from the identifier of the single field name below only in the last digit of the first
// group, DAD against DAB, so the two are easily swapped.
inline constexpr CLSID kClsidVxFieldNameList =
    com::GuidLiteral("{9B334DAD-D75F-11D4-8262-00500487CC1A}");
inline constexpr CLSID kClsidVxFieldName =
    com::GuidLiteral("{9B334DAB-D75F-11D4-8262-00500487CC1A}");
inline constexpr CLSID kClsidVxAttributeList =
    com::GuidLiteral("{9B334D97-D75F-11D4-8262-00500487CC1A}");
// This group runs from 3A0F6E40 to 3A0F6E46 with one shared tail. The list interfaces use 3A0F6E20
// to 3A0F6E33 with that same tail, so a new identifier must avoid both ranges.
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

// The data source kinds, in their numbering: 1 Access file, 2 ODBC data source
// name, 3 and 4 OLE DB connections, 5 personal and 6 file geodatabase, 7 Halden
// and 8 OLE DB connection files of a geodatabase.
inline constexpr CLSID kClsidVxDataSourceKind1 =
    com::GuidLiteral("{459A62FA-E9B0-4400-8C47-18B6609CFB32}");
inline constexpr CLSID kClsidVxDataSourceKind2 =
    com::GuidLiteral("{5A48E08E-2831-4572-8716-F01A28D62B98}");
inline constexpr CLSID kClsidVxDataSourceKind3 =
    com::GuidLiteral("{C563E754-5D0B-4043-A721-5DA128784898}");
inline constexpr CLSID kClsidVxDataSourceKind4 =
    com::GuidLiteral("{B29FE932-4F8B-4865-8BA8-A9AD05159171}");
inline constexpr CLSID kClsidVxDataSourceKind5 =
    com::GuidLiteral("{6460E4AD-249C-460C-9B46-34F18AEF6E5F}");
inline constexpr CLSID kClsidVxDataSourceKind6 =
    com::GuidLiteral("{EC6D7C97-EA29-4FB8-B3A4-852EAD0DBEFC}");
inline constexpr CLSID kClsidVxDataSourceKind7 =
    com::GuidLiteral("{5EE6B33E-81E9-41A0-93E4-1DDF33C85BD0}");
inline constexpr CLSID kClsidVxDataSourceKind8 =
    com::GuidLiteral("{5EA36D8C-9A94-4C1E-BF22-46023826CB3E}");

}  // namespace schematic
