// The class identifiers of the display model's classes, for those that create them by identifier
// without their definitions.
#pragma once

#include "com/Guid.h"

namespace display {

// Binds compile-time CLSID constants to the display model's classes, so that a class and the code
// asking for it by identifier share one value. The classes in Choosers.h, DrawingDisplay.h,
// Editor.h, Fills.h and GeometricEffects.h that have a kClsid member set it from here, and as that
// member is constexpr these must stay constant expressions. Being inline, each constant is one
// entity however many sources include the header. A COM client finds a class by the whole value,
// so changing a digit cuts off whoever still asks for the old one.
inline constexpr CLSID kClsidBarChartSymbol =
    com::GuidLiteral("{5031736A-BD70-11D3-9F79-00C04F6BC709}");
// The three chart symbols differ only in the last digit of the first group (A for bars, 8 for
// pies, 9 for stacked), and the values do not follow the order of declaration.
inline constexpr CLSID kClsidPieChartSymbol =
    com::GuidLiteral("{50317368-BD70-11D3-9F79-00C04F6BC709}");
inline constexpr CLSID kClsidStackedChartSymbol =
    com::GuidLiteral("{50317369-BD70-11D3-9F79-00C04F6BC709}");
// One digit away from the interface id of IColorChooser (14746474 here, 14746473 there); this one
// names the class, which answers IColorChooserOptions as well.
inline constexpr CLSID kClsidColorChooser =
    com::GuidLiteral("{14746474-1534-11D3-9F49-00C04F6BC709}");
// The markers offered and chosen are kept in the object, so AddMarker, DoModal and ChosenMarker
// must go to the same instance; a second one created by this id starts with both lists empty.
inline constexpr CLSID kClsidMarkerChooser =
    com::GuidLiteral("{A2B7CA74-6D6D-417D-8B7D-546F75B63085}");
// A new object has no device context and is not drawing; StartDrawing supplies the context, scale
// and anchor.
inline constexpr CLSID kClsidDrawingDisplay =
    com::GuidLiteral("{1C07BBCB-98EC-4AAE-B095-DCB6B0E1851E}");
inline constexpr CLSID kClsidPreviewTransformation =
    com::GuidLiteral("{DB636C95-3317-4CAD-8BDC-94ADD74821EA}");
// The interface id of IInvalidArea ends its first group in 3 where this ends in 2. A new object
// has no display, so Invalidate gives E_UNEXPECTED until SetDisplay is called.
inline constexpr CLSID kClsidInvalidArea =
    com::GuidLiteral("{A802BA72-D947-11D1-8484-0000F875B9C6}");
// Creating the command is not enough: OnCreate must pass it an application before OnClick can
// succeed.
inline constexpr CLSID kClsidFreeRepresentationCommand =
    com::GuidLiteral("{FB0C029E-C288-469B-8DA1-62EBF140ACEC}");
inline constexpr CLSID kClsidLineFillSymbol =
    com::GuidLiteral("{7914E606-C892-11D0-8BB6-080009EE4E41}");
// Unlike the line fill, which has Separation and Offset on its own interface, this class takes its
// separations and offsets through FillProperties.
inline constexpr CLSID kClsidMarkerFillSymbol =
    com::GuidLiteral("{7914E608-C892-11D0-8BB6-080009EE4E41}");
inline constexpr CLSID kClsidGradientFillSymbol =
    com::GuidLiteral("{7914E609-C892-11D0-8BB6-080009EE4E41}");
inline constexpr CLSID kClsidPictureFillSymbol =
    com::GuidLiteral("{D842B082-330C-11D2-9168-0000F87808EE}");
inline constexpr CLSID kClsidAlgorithmicColorRamp =
    com::GuidLiteral("{BEB8709B-C0B4-11D0-8379-080009B996CC}");
// Shares its implementation, TwoColorRamp, with the algorithmic ramp; the two ids differ in one
// digit (99 against 9B).
inline constexpr CLSID kClsidPresetColorRamp =
    com::GuidLiteral("{BEB87099-C0B4-11D0-8379-080009B996CC}");
inline constexpr CLSID kClsidMoveEffect =
    com::GuidLiteral("{90A8C5C9-4954-4291-B403-9E2B65507EB9}");
// Gives output type 0 for a point (input type 1), meaning not accepted, whereas Move gives 1 for
// it.
inline constexpr CLSID kClsidOffsetEffect =
    com::GuidLiteral("{378653DB-1CEA-4EE8-B6DD-8A173C21E2C7}");
inline constexpr CLSID kClsidRandomizeEffect =
    com::GuidLiteral("{C81F1860-342E-44C9-88A0-9F407EC11120}");
// The output type is 4 (polygon) for each accepted input, so a line (3) comes out as a polygon and
// whatever takes the result must accept one.
inline constexpr CLSID kClsidEnclosingPolygonEffect =
    com::GuidLiteral("{0A32CF83-7D98-43F2-B3AB-F594143E3F1E}");
inline constexpr CLSID kClsidHostApplicationInfo =
    com::GuidLiteral("{E1740EC5-9513-11D2-A2DF-0000F8774FB5}");
// The ids ending in C892-11D0-8BB6-080009EE4E41 run from 7914E5F9 (simple line) to 7914E609
// (gradient fill) and mix markers, lines and fills, so one wrong digit can name another valid
// symbol class.
inline constexpr CLSID kClsidLayeredMarkerSymbol =
    com::GuidLiteral("{7914E5FF-C892-11D0-8BB6-080009EE4E41}");
inline constexpr CLSID kClsidLayeredLineSymbol =
    com::GuidLiteral("{7914E5FA-C892-11D0-8BB6-080009EE4E41}");
inline constexpr CLSID kClsidLayeredFillSymbol =
    com::GuidLiteral("{7914E604-C892-11D0-8BB6-080009EE4E41}");
inline constexpr CLSID kClsidCartographicLineSymbol =
    com::GuidLiteral("{7914E5FB-C892-11D0-8BB6-080009EE4E41}");
inline constexpr CLSID kClsidHashLineSymbol =
    com::GuidLiteral("{7914E5FC-C892-11D0-8BB6-080009EE4E41}");
inline constexpr CLSID kClsidMarkerLineSymbol =
    com::GuidLiteral("{7914E5FD-C892-11D0-8BB6-080009EE4E41}");
inline constexpr CLSID kClsidPictureLineSymbol =
    com::GuidLiteral("{22C8C5A1-84FC-11D4-834D-0080C79F0371}");
inline constexpr CLSID kClsidLineTemplate =
    com::GuidLiteral("{41093A71-CCE1-11D0-BFAA-0080C7E24280}");
inline constexpr CLSID kClsidLineDecoration =
    com::GuidLiteral("{533D88F5-0A1A-11D2-B27F-0000F878229E}");
inline constexpr CLSID kClsidSimpleLineDecorationElement =
    com::GuidLiteral("{533D88F3-0A1A-11D2-B27F-0000F878229E}");
inline constexpr CLSID kClsidSimpleMarkerSymbol =
    com::GuidLiteral("{7914E5FE-C892-11D0-8BB6-080009EE4E41}");
inline constexpr CLSID kClsidCharacterMarkerSymbol =
    com::GuidLiteral("{7914E600-C892-11D0-8BB6-080009EE4E41}");
inline constexpr CLSID kClsidPictureMarkerSymbol =
    com::GuidLiteral("{7914E602-C892-11D0-8BB6-080009EE4E41}");
inline constexpr CLSID kClsidArrowMarkerSymbol =
    com::GuidLiteral("{88539431-E06E-11D1-B277-0000F878229E}");
inline constexpr CLSID kClsidHostSpecificMarkerSymbol =
    com::GuidLiteral("{470B7275-3552-11D6-A12D-00508BD60CB9}");
inline constexpr CLSID kClsidFreeGraphics =
    com::GuidLiteral("{2BCC6BC5-6B25-4EEC-8115-45ABD234017D}");
inline constexpr CLSID kClsidRepresentationEnumeration =
    com::GuidLiteral("{BB83D125-85A5-4ADE-9FF3-A417B8213EC5}");
inline constexpr CLSID kClsidRepresentationClassAttributes =
    com::GuidLiteral("{05CE8D81-3DAB-43E8-8EF4-7CFCEA58807F}");
inline constexpr CLSID kClsidRepresentationRule =
    com::GuidLiteral("{69116AE8-F062-4EE8-A8E4-B5E97FD68F91}");
inline constexpr CLSID kClsidRepresentationWorkspaceExtension =
    com::GuidLiteral("{FD05270A-8E0B-4823-9DEE-F149347C32B6}");
inline constexpr CLSID kClsidRgbColor = com::GuidLiteral("{7EE9C496-D123-11D0-8383-080009B996CC}");
inline constexpr CLSID kClsidSimpleLineSymbol =
    com::GuidLiteral("{7914E5F9-C892-11D0-8BB6-080009EE4E41}");
inline constexpr CLSID kClsidSimpleFillSymbol =
    com::GuidLiteral("{7914E603-C892-11D0-8BB6-080009EE4E41}");
// The StyleGalleryItem interface has 9825 where this class has 9829; the gallery's interface has
// 9826 and its class 9827.
inline constexpr CLSID kClsidStyleGalleryItem =
    com::GuidLiteral("{AC0E9829-91CB-11D1-8813-080009EC732A}");
inline constexpr CLSID kClsidStyleGalleryObject =
    com::GuidLiteral("{AC0E9827-91CB-11D1-8813-080009EC732A}");
inline constexpr CLSID kClsidSymbolCollection =
    com::GuidLiteral("{0E5D8C66-8D91-11D3-9FCA-00C04F6BC6A5}");
inline constexpr CLSID kClsidRepresentationMarker =
    com::GuidLiteral("{879C4BE1-7DBB-4FA8-9141-F6BA9FC747F0}");
inline constexpr CLSID kClsidSolidStroke =
    com::GuidLiteral("{B2F5CF8A-0748-461A-BD42-C466C86AD884}");
inline constexpr CLSID kClsidSolidColorPattern =
    com::GuidLiteral("{29742A05-5999-43E7-9FA1-5370C684F49E}");
inline constexpr CLSID kClsidHatchPattern =
    com::GuidLiteral("{444F0F52-DABF-4639-B239-9A88B3C3F830}");
inline constexpr CLSID kClsidGradientPattern =
    com::GuidLiteral("{00F11C2D-FCBB-4B7F-8135-E7AF481CE592}");
inline constexpr CLSID kClsidOnPointPlacement =
    com::GuidLiteral("{160C7BFF-2237-4A67-B163-89C223DB0A1D}");
inline constexpr CLSID kClsidAlongLinePlacement =
    com::GuidLiteral("{5955E642-623B-4D55-86E9-0442C6272942}");
inline constexpr CLSID kClsidPolygonCenterPlacement =
    com::GuidLiteral("{C2DA7EF9-5AE1-4D6B-95BC-AD78771962E4}");
inline constexpr CLSID kClsidFillLayer = com::GuidLiteral("{BC38C464-8B02-4B0C-81D5-8237847A46CE}");
inline constexpr CLSID kClsidStrokeLayer =
    com::GuidLiteral("{ED8FB823-10FA-468B-8DCD-4327C0DF0B22}");
inline constexpr CLSID kClsidMarkerLayer =
    com::GuidLiteral("{1BFF73A0-D134-4E88-8BC5-788BD351B12D}");
inline constexpr CLSID kClsidTextSymbol =
    com::GuidLiteral("{B65A3E74-2993-11D1-9A43-0080C7EC5C96}");
inline constexpr CLSID kClsidBalloonCallout =
    com::GuidLiteral("{C8D09ED2-4FBB-11D1-9A72-0080C7EC5C96}");
// One digit above the balloon callout's id (ED3 against ED2).
inline constexpr CLSID kClsidLineCallout =
    com::GuidLiteral("{C8D09ED3-4FBB-11D1-9A72-0080C7EC5C96}");
inline constexpr CLSID kClsidSimpleLineCallout =
    com::GuidLiteral("{5E3F1C62-8A4D-4B7E-9C21-0F6D2A8B3E47}");
inline constexpr CLSID kClsidMarkerTextBackground =
    com::GuidLiteral("{C5C02D50-7282-11D2-9816-0080C7E04196}");
inline constexpr CLSID kClsidDisplayTransformation =
    com::GuidLiteral("{EB16E596-B4F7-11D0-865F-0000F8751720}");

}  // namespace display
