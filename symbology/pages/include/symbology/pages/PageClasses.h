// The 29 symbol page classes of Palettra, in object map order, each with its constants: class id,
// dialog, priority (the text background pages set none and report 0), the symbol class of its
// default object, the interfaces it applies to and how, and whether its dialog page takes the
// read-only flag.
#pragma once

#include <vector>

#include "symbology/framework/ObjectMap.h"
#include "symbology/pages/ChartPages.h"
#include "symbology/pages/FillPages.h"
#include "symbology/pages/LinePages.h"
#include "symbology/pages/MarkerPages.h"
#include "symbology/pages/SymbolPropertyPage.h"
#include "symbology/pages/TextBackgroundPages.h"
#include "symbology/pages/TextPages.h"

namespace symbology {

inline constexpr PageConstants kSimpleLinePropertyPage = {
    com::GuidLiteral("{AC40CC12-E402-11D0-8390-080009B996CC}"),
    2062,
    10,
    com::GuidLiteral("{7914E5F9-C892-11D0-8BB6-080009EE4E41}"),
    {com::GuidLiteral("{A9360291-5828-11D0-98BF-00805F7CED21}"), GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakeSimpleLinePage};
using SimpleLinePropertyPage = PageClass<kSimpleLinePropertyPage>;

inline constexpr PageConstants kSimpleFillPropertyPage = {
    com::GuidLiteral("{87747081-E8B9-11D0-8393-080009B996CC}"),
    2060,
    10,
    com::GuidLiteral("{7914E603-C892-11D0-8BB6-080009EE4E41}"),
    {com::GuidLiteral("{A9360292-5828-11D0-98BF-00805F7CED21}"), GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakeSimpleFillPage};
using SimpleFillPropertyPage = PageClass<kSimpleFillPropertyPage>;

inline constexpr PageConstants kLineFillPropertyPage = {
    com::GuidLiteral("{23526A50-7814-11D2-9824-0080C7E04196}"),
    2049,
    0,
    com::GuidLiteral("{7914E606-C892-11D0-8BB6-080009EE4E41}"),
    {com::GuidLiteral("{7914E5EF-C892-11D0-8BB6-080009EE4E41}"), GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakeLineFillPage};
using LineFillPropertyPage = PageClass<kLineFillPropertyPage>;

inline constexpr PageConstants kMarkerFillPropertyPage = {
    com::GuidLiteral("{94B95E31-79AA-11D2-9828-0080C7E04196}"),
    2052,
    0,
    com::GuidLiteral("{7914E608-C892-11D0-8BB6-080009EE4E41}"),
    {com::GuidLiteral("{7914E5F1-C892-11D0-8BB6-080009EE4E41}"), GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakeMarkerFillPage};
using MarkerFillPropertyPage = PageClass<kMarkerFillPropertyPage>;

inline constexpr PageConstants kFillPropertiesPropertyPage = {
    com::GuidLiteral("{94B95E30-79AA-11D2-9828-0080C7E04196}"),
    2044,
    75,
    com::GuidLiteral("{7914E608-C892-11D0-8BB6-080009EE4E41}"),
    {com::GuidLiteral("{7914E5F3-C892-11D0-8BB6-080009EE4E41}"), GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakeFillPropertiesPage};
using FillPropertiesPropertyPage = PageClass<kFillPropertiesPropertyPage>;

inline constexpr PageConstants kGradientFillPropertyPage = {
    com::GuidLiteral("{9EC0C760-A5F0-11D2-985E-000000000000}"),
    2046,
    0,
    com::GuidLiteral("{7914E609-C892-11D0-8BB6-080009EE4E41}"),
    {com::GuidLiteral("{7914E5F2-C892-11D0-8BB6-080009EE4E41}"), GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakeGradientFillPage};
using GradientFillPropertyPage = PageClass<kGradientFillPropertyPage>;

inline constexpr PageConstants kPictureFillPropertyPage = {
    com::GuidLiteral("{3B3F0CE0-1E99-11D3-80CF-0080C79F0371}"),
    2056,
    0,
    com::GuidLiteral("{D842B082-330C-11D2-9168-0000F87808EE}"),
    {com::GuidLiteral("{D842B081-330C-11D2-9168-0000F87808EE}"), GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakePictureFillPage};
using PictureFillPropertyPage = PageClass<kPictureFillPropertyPage>;

inline constexpr PageConstants kSimpleMarkerPropertyPage = {
    com::GuidLiteral("{F9A04AE2-E8E1-11D0-8394-080009B996CC}"),
    2063,
    10,
    com::GuidLiteral("{7914E5FE-C892-11D0-8BB6-080009EE4E41}"),
    {com::GuidLiteral("{A9360290-5828-11D0-98BF-00805F7CED21}"), GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakeSimpleMarkerPage};
using SimpleMarkerPropertyPage = PageClass<kSimpleMarkerPropertyPage>;

inline constexpr PageConstants kCharacterMarkerPropertyPage = {
    com::GuidLiteral("{428F5380-2D34-11D2-97A4-000000000000}"),
    2041,
    0,
    com::GuidLiteral("{7914E600-C892-11D0-8BB6-080009EE4E41}"),
    {com::GuidLiteral("{7914E5E7-C892-11D0-8BB6-080009EE4E41}"), GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakeCharacterMarkerPage};
using CharacterMarkerPropertyPage = PageClass<kCharacterMarkerPropertyPage>;

inline constexpr PageConstants kSimpleTextPropertyPage = {
    com::GuidLiteral("{B0FBE431-91C9-11D1-AC2D-0080C7EC5C96}"),
    2064,
    10,
    com::GuidLiteral("{B65A3E74-2993-11D1-9A43-0080C7EC5C96}"),
    {com::GuidLiteral("{A80B5E8C-7F9C-11D0-9410-080009EEBECB}"), GUID_NULL},
    PageApplicability::Standard,
    true,
    &MakeSimpleTextPage};
using SimpleTextPropertyPage = PageClass<kSimpleTextPropertyPage>;

inline constexpr PageConstants kPictureMarkerPropertyPage = {
    com::GuidLiteral("{A15CE2C1-014C-11D2-914D-0000F87808EE}"),
    2058,
    0,
    com::GuidLiteral("{7914E602-C892-11D0-8BB6-080009EE4E41}"),
    {com::GuidLiteral("{7914E5E9-C892-11D0-8BB6-080009EE4E41}"), GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakePictureMarkerPage};
using PictureMarkerPropertyPage = PageClass<kPictureMarkerPropertyPage>;

inline constexpr PageConstants kArrowMarkerPropertyPage = {
    com::GuidLiteral("{C0D90BC0-1A8F-11D2-978A-0080C7E04196}"),
    2037,
    0,
    com::GuidLiteral("{88539431-E06E-11D1-B277-0000F878229E}"),
    {com::GuidLiteral("{88539430-E06E-11D1-B277-0000F878229E}"), GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakeArrowMarkerPage};
using ArrowMarkerPropertyPage = PageClass<kArrowMarkerPropertyPage>;

inline constexpr PageConstants kFormattedTextPropertyPage = {
    com::GuidLiteral("{15C4C081-A886-11D1-AC59-0080C7EC5C96}"),
    2045,
    25,
    com::GuidLiteral("{B65A3E74-2993-11D1-9A43-0080C7EC5C96}"),
    {com::GuidLiteral("{B65A3E72-2993-11D1-9A43-0080C7EC5C96}"), GUID_NULL},
    PageApplicability::Standard,
    true,
    &MakeFormattedTextPage};
using FormattedTextPropertyPage = PageClass<kFormattedTextPropertyPage>;

inline constexpr PageConstants kAdvancedTextPropertyPage = {
    com::GuidLiteral("{15C4C082-A886-11D1-AC59-0080C7EC5C96}"),
    2036,
    50,
    com::GuidLiteral("{B65A3E74-2993-11D1-9A43-0080C7EC5C96}"),
    {com::GuidLiteral("{B65A3E72-2993-11D1-9A43-0080C7EC5C96}"), GUID_NULL},
    PageApplicability::Standard,
    true,
    &MakeAdvancedTextPage};
using AdvancedTextPropertyPage = PageClass<kAdvancedTextPropertyPage>;

inline constexpr PageConstants kCartographicLinePropertyPage = {
    com::GuidLiteral("{4ACA10B0-FF0E-11D1-975E-0080C7E04196}"),
    2040,
    0,
    com::GuidLiteral("{7914E5FB-C892-11D0-8BB6-080009EE4E41}"),
    {com::GuidLiteral("{B04BC359-C36E-11D0-BFA1-0080C7E24280}"), GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakeCartographicLinePage};
using CartographicLinePropertyPage = PageClass<kCartographicLinePropertyPage>;

inline constexpr PageConstants kHashLinePropertyPage = {
    com::GuidLiteral("{B3ABF3C0-78EC-11D2-9826-0080C7E04196}"),
    2047,
    0,
    com::GuidLiteral("{7914E5FC-C892-11D0-8BB6-080009EE4E41}"),
    {com::GuidLiteral("{B04BC35A-C36E-11D0-BFA1-0080C7E24280}"), GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakeHashLinePage};
using HashLinePropertyPage = PageClass<kHashLinePropertyPage>;

inline constexpr PageConstants kMarkerLinePropertyPage = {
    com::GuidLiteral("{69262ED0-78EE-11D2-9826-0080C7E04196}"),
    2053,
    0,
    com::GuidLiteral("{7914E5FD-C892-11D0-8BB6-080009EE4E41}"),
    {com::GuidLiteral("{B04BC35B-C36E-11D0-BFA1-0080C7E24280}"), GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakeMarkerLinePage};
using MarkerLinePropertyPage = PageClass<kMarkerLinePropertyPage>;

inline constexpr PageConstants kPictureLinePropertyPage = {
    com::GuidLiteral("{3D05D240-8672-11D4-8351-0080C79F0371}"),
    2057,
    0,
    com::GuidLiteral("{22C8C5A1-84FC-11D4-834D-0080C79F0371}"),
    {com::GuidLiteral("{22C8C5A0-84FC-11D4-834D-0080C79F0371}"), GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakePictureLinePage};
using PictureLinePropertyPage = PageClass<kPictureLinePropertyPage>;

inline constexpr PageConstants kTemplatePropertyPage = {
    com::GuidLiteral("{EC0098F0-0167-11D2-9763-0080C7E04196}"),
    2075,
    50,
    com::GuidLiteral("{41093A71-CCE1-11D0-BFAA-0080C7E24280}"),
    {com::GuidLiteral("{7914E5F4-C892-11D0-8BB6-080009EE4E41}"),
     com::GuidLiteral("{B04BC357-C36E-11D0-BFA1-0080C7E24280}")},
    PageApplicability::Either,
    false,
    &MakeTemplatePage};
using TemplatePropertyPage = PageClass<kTemplatePropertyPage>;

inline constexpr PageConstants kLinePropertiesPropertyPage = {
    com::GuidLiteral("{56E245C0-060B-11D2-9767-0080C7E04196}"),
    2050,
    100,
    com::GuidLiteral("{7914E5FB-C892-11D0-8BB6-080009EE4E41}"),
    {com::GuidLiteral("{B04BC357-C36E-11D0-BFA1-0080C7E24280}"), GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakeLinePropertiesPage};
using LinePropertiesPropertyPage = PageClass<kLinePropertiesPropertyPage>;

inline constexpr PageConstants kSimpleLineDecorationElementPropertyPage = {
    com::GuidLiteral("{BD874640-2D67-11D3-80E7-0080C79F0371}"),
    2061,
    10,
    com::GuidLiteral("{533D88F3-0A1A-11D2-B27F-0000F878229E}"),
    {com::GuidLiteral("{533D88F2-0A1A-11D2-B27F-0000F878229E}"), GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakeLineDecorationElementPage};
using SimpleLineDecorationElementPropertyPage = PageClass<kSimpleLineDecorationElementPropertyPage>;

inline constexpr PageConstants kBalloonCalloutPropertyPage = {
    com::GuidLiteral("{428F5382-2D34-11D2-97A4-000000000000}"),
    2038,
    0,
    com::GuidLiteral("{C8D09ED2-4FBB-11D1-9A72-0080C7EC5C96}"),
    {com::GuidLiteral("{C8D09ED0-4FBB-11D1-9A72-0080C7EC5C96}"), GUID_NULL},
    PageApplicability::Background,
    true,
    &MakeBalloonCalloutPage};
using BalloonCalloutPropertyPage = PageClass<kBalloonCalloutPropertyPage>;

inline constexpr PageConstants kLineCalloutPropertyPage = {
    com::GuidLiteral("{428F5381-2D34-11D2-97A4-000000000000}"),
    2051,
    0,
    com::GuidLiteral("{C8D09ED3-4FBB-11D1-9A72-0080C7EC5C96}"),
    {com::GuidLiteral("{C8D09ED1-4FBB-11D1-9A72-0080C7EC5C96}"), GUID_NULL},
    PageApplicability::Background,
    true,
    &MakeLineCalloutPage};
using LineCalloutPropertyPage = PageClass<kLineCalloutPropertyPage>;

inline constexpr PageConstants kSimpleLineCalloutPropertyPage = {
    com::GuidLiteral("{F323649E-ADA9-4364-97D6-7233A3BD4EE6}"),
    2065,
    0,
    com::GuidLiteral("{C8D09ED3-4FBB-11D1-9A72-0080C7EC5C96}"),
    {com::GuidLiteral("{AD134202-770B-47AB-80BD-E3457C5E3168}"), GUID_NULL},
    PageApplicability::Background,
    true,
    &MakeSimpleLineCalloutPage};
using SimpleLineCalloutPropertyPage = PageClass<kSimpleLineCalloutPropertyPage>;

inline constexpr PageConstants kMarkerTextBackgroundPropertyPage = {
    com::GuidLiteral("{960D7E50-728F-11D2-9816-0080C7E04196}"),
    2054,
    0,
    com::GuidLiteral("{C5C02D50-7282-11D2-9816-0080C7E04196}"),
    {com::GuidLiteral("{A8577A00-7283-11D2-9816-0080C7E04196}"), GUID_NULL},
    PageApplicability::Background,
    true,
    &MakeMarkerTextBackgroundPage};
using MarkerTextBackgroundPropertyPage = PageClass<kMarkerTextBackgroundPropertyPage>;

inline constexpr PageConstants kMaskPropertyPage = {
    com::GuidLiteral("{2F9EE8A0-7B48-11D2-982B-0080C7E04196}"),
    2055,
    100,
    com::GuidLiteral("{B65A3E74-2993-11D1-9A43-0080C7EC5C96}"),
    {com::GuidLiteral("{6A7EF984-6924-11D2-980D-0080C7E04196}"), GUID_NULL},
    PageApplicability::Standard,
    true,
    &MakeMaskPage};
using MaskPropertyPage = PageClass<kMaskPropertyPage>;

inline constexpr PageConstants kPieChartSymbolPropertyPage = {
    com::GuidLiteral("{901DB0F3-F538-11D3-8247-0080C79F0371}"),
    2059,
    0,
    com::GuidLiteral("{50317368-BD70-11D3-9F79-00C04F6BC709}"),
    {com::GuidLiteral("{50317364-BD70-11D3-9F79-00C04F6BC709}"), GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakePieChartPage};
using PieChartSymbolPropertyPage = PageClass<kPieChartSymbolPropertyPage>;

inline constexpr PageConstants kBarChartSymbolPropertyPage = {
    com::GuidLiteral("{901DB0F5-F538-11D3-8247-0080C79F0371}"),
    2039,
    0,
    com::GuidLiteral("{5031736A-BD70-11D3-9F79-00C04F6BC709}"),
    {com::GuidLiteral("{50317365-BD70-11D3-9F79-00C04F6BC709}"), GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakeBarChartPage};
using BarChartSymbolPropertyPage = PageClass<kBarChartSymbolPropertyPage>;

inline constexpr PageConstants kStackedChartSymbolPropertyPage = {
    com::GuidLiteral("{901DB0F4-F538-11D3-8247-0080C79F0371}"),
    2067,
    0,
    com::GuidLiteral("{50317369-BD70-11D3-9F79-00C04F6BC709}"),
    {com::GuidLiteral("{50317366-BD70-11D3-9F79-00C04F6BC709}"), GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakeStackedChartPage};
using StackedChartSymbolPropertyPage = PageClass<kStackedChartSymbolPropertyPage>;

// Object map rows of the page classes, in order: each in the category of all component pages
// and in "Symbol PropertyPages" or, for the text background pages, "Text Background
// PropertyPages".
std::vector<ObjectMapEntry> PageClassRows();

}  // namespace symbology
