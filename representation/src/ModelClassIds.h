// The classes of the outside object model the library creates, by identifier.
#pragma once

#include "com/Guid.h"

namespace representation {

// Being constexpr, the identifiers are fixed at compile time and can be used while static objects
// are still being constructed. Being inline, each is one object across the source files that
// include this header.
inline constexpr CLSID kRepresentationEnumerationClsid =
    com::GuidLiteral("{BB83D125-85A5-4ADE-9FF3-A417B8213EC5}");
// Differs from `kSamplePolylineClsid` only in the last digit of the first group, 30707212 against
// 30707210, so take care when copying or searching.
inline constexpr CLSID kEnvelopeClsid = com::GuidLiteral("{30707212-52D5-11D0-A8F2-00608C85EDE5}");
inline constexpr CLSID kInvalidAreaClsid =
    com::GuidLiteral("{A802BA72-D947-11D1-8484-0000F875B9C6}");

// An identifier must match the registered class digit for digit. A changed digit still compiles
// but names another class, and the mistake shows only when the object is created.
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

// The choosers, fill patterns, preview drawing and commands of the panels.
inline constexpr CLSID kColorChooserClsid =
    com::GuidLiteral("{14746474-1534-11D3-9F49-00C04F6BC709}");
inline constexpr CLSID kMarkerChooserClsid =
    com::GuidLiteral("{A2B7CA74-6D6D-417D-8B7D-546F75B63085}");
inline constexpr CLSID kSolidColorPatternClsid =
    com::GuidLiteral("{29742A05-5999-43E7-9FA1-5370C684F49E}");
inline constexpr CLSID kHatchPatternClsid =
    com::GuidLiteral("{444F0F52-DABF-4639-B239-9A88B3C3F830}");
inline constexpr CLSID kGradientPatternClsid =
    com::GuidLiteral("{00F11C2D-FCBB-4B7F-8135-E7AF481CE592}");
inline constexpr CLSID kPreviewTransformationClsid =
    com::GuidLiteral("{DB636C95-3317-4CAD-8BDC-94ADD74821EA}");
inline constexpr CLSID kDrawingDisplayClsid =
    com::GuidLiteral("{1C07BBCB-98EC-4AAE-B095-DCB6B0E1851E}");
inline constexpr CLSID kSamplePolylineClsid =
    com::GuidLiteral("{30707210-52D5-11D0-A8F2-00608C85EDE5}");
inline constexpr CLSID kSamplePolygonClsid =
    com::GuidLiteral("{00A5CB42-52DA-11D0-A8F2-00608C85EDE5}");
// One digit apart from `kSamplePolygonClsid`: 00A5CB41 here, 00A5CB42 there. Swapping them would
// still compile, as both are plain CLSIDs.
inline constexpr CLSID kSamplePointClsid =
    com::GuidLiteral("{00A5CB41-52DA-11D0-A8F2-00608C85EDE5}");
inline constexpr CLSID kFreeRepresentationCommandClsid =
    com::GuidLiteral("{FB0C029E-C288-469B-8DA1-62EBF140ACEC}");

}  // namespace representation
