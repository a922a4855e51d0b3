// The classes of the outside object model the context creates, by identifier.
#pragma once

#include "com/Guid.h"

namespace representation {

inline constexpr CLSID kRepresentationEnumerationClsid =
    com::GuidLiteral("{BB83D125-85A5-4ADE-9FF3-A417B8213EC5}");
inline constexpr CLSID kEnvelopeClsid = com::GuidLiteral("{30707212-52D5-11D0-A8F2-00608C85EDE5}");
inline constexpr CLSID kInvalidAreaClsid =
    com::GuidLiteral("{A802BA72-D947-11D1-8484-0000F875B9C6}");

inline constexpr CLSID kFillLayerClsid = com::GuidLiteral("{BC38C464-8B02-4B0C-81D5-8237847A46CE}");
inline constexpr CLSID kStrokeLayerClsid =
    com::GuidLiteral("{ED8FB823-10FA-468B-8DCD-4327C0DF0B22}");
inline constexpr CLSID kMarkerLayerClsid =
    com::GuidLiteral("{1BFF73A0-D134-4E88-8BC5-788BD351B12D}");

// The default marker placements of a new marker layer, by the type entering it.
inline constexpr CLSID kPointInputPlacementClsid =
    com::GuidLiteral("{160C7BFF-2237-4A67-B163-89C223DB0A1D}");
inline constexpr CLSID kLineInputPlacementClsid =
    com::GuidLiteral("{5955E642-623B-4D55-86E9-0442C6272942}");
inline constexpr CLSID kPolygonInputPlacementClsid =
    com::GuidLiteral("{C2DA7EF9-5AE1-4D6B-95BC-AD78771962E4}");

}  // namespace representation
