// The 29 symbol page classes of Palettra, in object map order, each with its constants: class id,
// dialog, priority (the text background pages set none and report 0), the symbol class of its
// default object, the interfaces it applies to and how, and whether its dialog page takes the
// read-only flag.
#pragma once

#include <vector>

#include "display/ChartInterfaces.h"
#include "display/ClassIds.h"
#include "display/SymbolInterfaces.h"
#include "display/TextInterfaces.h"
#include "symbology/framework/ObjectMap.h"
#include "symbology/pages/ChartPageIds.h"
#include "symbology/pages/ChartPages.h"
#include "symbology/pages/FillPageIds.h"
#include "symbology/pages/FillPages.h"
#include "symbology/pages/LinePageIds.h"
#include "symbology/pages/LinePages.h"
#include "symbology/pages/MarkerPageIds.h"
#include "symbology/pages/MarkerPages.h"
#include "symbology/pages/SymbolPropertyPage.h"
#include "symbology/pages/TextBackgroundPageIds.h"
#include "symbology/pages/TextBackgroundPages.h"
#include "symbology/pages/TextPageIds.h"
#include "symbology/pages/TextPages.h"

namespace symbology {

// The initialiser is positional, so the order of the values must follow the members of
// PageConstants. GUID_NULL fills the second interface slot of a page that goes by one interface.
// The leading :: takes the interface types from the global namespace. Because the constant is
// inline, PageClass over it is the same type in every source file that includes this header.
inline constexpr PageConstants kSimpleLinePropertyPage = {
    com::GuidLiteral("{AC40CC12-E402-11D0-8390-080009B996CC}"),
    simple_line_ids::kDialog,
    10,
    display::kClsidSimpleLineSymbol,
    {::SimpleLineSymbol::kIid, GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakeSimpleLinePage};
using SimpleLinePropertyPage = PageClass<kSimpleLinePropertyPage>;

// The class id is the page's COM identity. Once registered it has to stay as it is, since clients
// find the class by it.
inline constexpr PageConstants kSimpleFillPropertyPage = {
    com::GuidLiteral("{87747081-E8B9-11D0-8393-080009B996CC}"),
    simple_fill_ids::kDialog,
    10,
    display::kClsidSimpleFillSymbol,
    {::SimpleFillSymbol::kIid, GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakeSimpleFillPage};
using SimpleFillPropertyPage = PageClass<kSimpleFillPropertyPage>;

// Being constexpr, the constant needs the class id, the symbol class and the interface id to be
// known at compile time, so a value computed at run time cannot be used here.
inline constexpr PageConstants kLineFillPropertyPage = {
    com::GuidLiteral("{23526A50-7814-11D2-9824-0080C7E04196}"),
    line_fill_ids::kDialog,
    0,
    display::kClsidLineFillSymbol,
    {::LineFillSymbol::kIid, GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakeLineFillPage};
using LineFillPropertyPage = PageClass<kLineFillPropertyPage>;

// The class id differs from that of the fill properties page in one digit (94B95E31 here, 94B95E30
// there), so take care when copying either.
inline constexpr PageConstants kMarkerFillPropertyPage = {
    com::GuidLiteral("{94B95E31-79AA-11D2-9828-0080C7E04196}"),
    marker_fill_ids::kDialog,
    0,
    display::kClsidMarkerFillSymbol,
    {::MarkerFillSymbol::kIid, GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakeMarkerFillPage};
using MarkerFillPropertyPage = PageClass<kMarkerFillPropertyPage>;

// The page goes by the FillProperties interface and not by that of one kind of fill symbol. Its
// default object still needs a concrete class, and a marker fill symbol serves, the same class the
// marker fill page uses. The two pages differ in interface, dialog and priority (75 against 0).
inline constexpr PageConstants kFillPropertiesPropertyPage = {
    com::GuidLiteral("{94B95E30-79AA-11D2-9828-0080C7E04196}"),
    fill_properties_ids::kDialog,
    75,
    display::kClsidMarkerFillSymbol,
    {::FillProperties::kIid, GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakeFillPropertiesPage};
using FillPropertiesPropertyPage = PageClass<kFillPropertiesPropertyPage>;

// Priority 0 is shared with many other pages, so a priority does not identify a page; the class id
// does.
inline constexpr PageConstants kGradientFillPropertyPage = {
    com::GuidLiteral("{9EC0C760-A5F0-11D2-985E-000000000000}"),
    gradient_fill_ids::kDialog,
    0,
    display::kClsidGradientFillSymbol,
    {::GradientFillSymbol::kIid, GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakeGradientFillPage};
using GradientFillPropertyPage = PageClass<kGradientFillPropertyPage>;

// One of three picture pages, with picture line and picture marker. Each has its own dialog with
// its own control ids, so their ids are not interchangeable.
inline constexpr PageConstants kPictureFillPropertyPage = {
    com::GuidLiteral("{3B3F0CE0-1E99-11D3-80CF-0080C79F0371}"),
    picture_fill_ids::kDialog,
    0,
    display::kClsidPictureFillSymbol,
    {::PictureFillSymbol::kIid, GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakePictureFillPage};
using PictureFillPropertyPage = PageClass<kPictureFillPropertyPage>;

inline constexpr PageConstants kSimpleMarkerPropertyPage = {
    com::GuidLiteral("{F9A04AE2-E8E1-11D0-8394-080009B996CC}"),
    simple_marker_ids::kDialog,
    10,
    display::kClsidSimpleMarkerSymbol,
    {::SimpleMarkerSymbol::kIid, GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakeSimpleMarkerPage};
using SimpleMarkerPropertyPage = PageClass<kSimpleMarkerPropertyPage>;

// The class id belongs to a run of three: 428F5380 here, 5381 for the line callout and 5382 for
// the balloon callout. The three differ in a single digit and are not neighbours in the map.
inline constexpr PageConstants kCharacterMarkerPropertyPage = {
    com::GuidLiteral("{428F5380-2D34-11D2-97A4-000000000000}"),
    character_marker_ids::kDialog,
    0,
    display::kClsidCharacterMarkerSymbol,
    {::CharacterMarkerSymbol::kIid, GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakeCharacterMarkerPage};
using CharacterMarkerPropertyPage = PageClass<kCharacterMarkerPropertyPage>;

// Four pages have a text symbol as default object, each with its own priority: simple text 10,
// formatted text 25, advanced text 50 and mask 100. This page and the other three set the
// read-only flag to true, unlike the line, fill, marker and chart pages.
inline constexpr PageConstants kSimpleTextPropertyPage = {
    com::GuidLiteral("{B0FBE431-91C9-11D1-AC2D-0080C7EC5C96}"),
    simple_text_ids::kDialog,
    10,
    display::kClsidTextSymbol,
    {::SimpleTextSymbol::kIid, GUID_NULL},
    PageApplicability::Standard,
    true,
    &MakeSimpleTextPage};
using SimpleTextPropertyPage = PageClass<kSimpleTextPropertyPage>;

inline constexpr PageConstants kPictureMarkerPropertyPage = {
    com::GuidLiteral("{A15CE2C1-014C-11D2-914D-0000F87808EE}"),
    picture_marker_ids::kDialog,
    0,
    display::kClsidPictureMarkerSymbol,
    {::PictureMarkerSymbol::kIid, GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakePictureMarkerPage};
using PictureMarkerPropertyPage = PageClass<kPictureMarkerPropertyPage>;

// The maker takes a bool although the flag here is false: the makers share one signature so that a
// pointer to any of them fits the same member.
inline constexpr PageConstants kArrowMarkerPropertyPage = {
    com::GuidLiteral("{C0D90BC0-1A8F-11D2-978A-0080C7E04196}"),
    arrow_marker_ids::kDialog,
    0,
    display::kClsidArrowMarkerSymbol,
    {::ArrowMarkerSymbol::kIid, GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakeArrowMarkerPage};
using ArrowMarkerPropertyPage = PageClass<kArrowMarkerPropertyPage>;

// Goes by the same interface and default object as the advanced text page, so an object that suits
// one suits the other. Class id, dialog, priority and maker are what set them apart.
inline constexpr PageConstants kFormattedTextPropertyPage = {
    com::GuidLiteral("{15C4C081-A886-11D1-AC59-0080C7EC5C96}"),
    formatted_text_ids::kDialog,
    25,
    display::kClsidTextSymbol,
    {::FormattedTextSymbol::kIid, GUID_NULL},
    PageApplicability::Standard,
    true,
    &MakeFormattedTextPage};
using FormattedTextPropertyPage = PageClass<kFormattedTextPropertyPage>;

// Its class id differs from the formatted text page's in the last digit of the first group
// (15C4C082 against 15C4C081). Swapping the two would open the wrong dialog for a registered
// class.
inline constexpr PageConstants kAdvancedTextPropertyPage = {
    com::GuidLiteral("{15C4C082-A886-11D1-AC59-0080C7EC5C96}"),
    advanced_text_ids::kDialog,
    50,
    display::kClsidTextSymbol,
    {::FormattedTextSymbol::kIid, GUID_NULL},
    PageApplicability::Standard,
    true,
    &MakeAdvancedTextPage};
using AdvancedTextPropertyPage = PageClass<kAdvancedTextPropertyPage>;

// The default object's class, a cartographic line symbol, is also that of the line properties
// page, which goes by a different interface and has priority 100 instead of 0.
inline constexpr PageConstants kCartographicLinePropertyPage = {
    com::GuidLiteral("{4ACA10B0-FF0E-11D1-975E-0080C7E04196}"),
    cartographic_line_ids::kDialog,
    0,
    display::kClsidCartographicLineSymbol,
    {::CartographicLineSymbol::kIid, GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakeCartographicLinePage};
using CartographicLinePropertyPage = PageClass<kCartographicLinePropertyPage>;

inline constexpr PageConstants kHashLinePropertyPage = {
    com::GuidLiteral("{B3ABF3C0-78EC-11D2-9826-0080C7E04196}"),
    hash_line_ids::kDialog,
    0,
    display::kClsidHashLineSymbol,
    {::HashLineSymbol::kIid, GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakeHashLinePage};
using HashLinePropertyPage = PageClass<kHashLinePropertyPage>;

inline constexpr PageConstants kMarkerLinePropertyPage = {
    com::GuidLiteral("{69262ED0-78EE-11D2-9826-0080C7E04196}"),
    marker_line_ids::kDialog,
    0,
    display::kClsidMarkerLineSymbol,
    {::MarkerLineSymbol::kIid, GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakeMarkerLinePage};
using MarkerLinePropertyPage = PageClass<kMarkerLinePropertyPage>;

inline constexpr PageConstants kPictureLinePropertyPage = {
    com::GuidLiteral("{3D05D240-8672-11D4-8351-0080C79F0371}"),
    picture_line_ids::kDialog,
    0,
    display::kClsidPictureLineSymbol,
    {::PictureLineSymbol::kIid, GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakePictureLinePage};
using PictureLinePropertyPage = PageClass<kPictureLinePropertyPage>;

// The one page that fills both interface slots, and the one marked Either. LineProperties in the
// second slot is also the interface of the line properties page, so the two pages overlap. The
// default object is a line template and not a whole line symbol.
inline constexpr PageConstants kTemplatePropertyPage = {
    com::GuidLiteral("{EC0098F0-0167-11D2-9763-0080C7E04196}"),
    template_ids::kDialog,
    50,
    display::kClsidLineTemplate,
    {::LineTemplate::kIid, ::LineProperties::kIid},
    PageApplicability::Either,
    false,
    &MakeTemplatePage};
using TemplatePropertyPage = PageClass<kTemplatePropertyPage>;

// Goes by what a line carries and not by one kind of line symbol, so a cartographic line symbol
// stands in as the default object. Priority 100 is the highest in this file, shared with the mask
// page.
inline constexpr PageConstants kLinePropertiesPropertyPage = {
    com::GuidLiteral("{56E245C0-060B-11D2-9767-0080C7E04196}"),
    line_properties_ids::kDialog,
    100,
    display::kClsidCartographicLineSymbol,
    {::LineProperties::kIid, GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakeLinePropertiesPage};
using LinePropertiesPropertyPage = PageClass<kLinePropertiesPropertyPage>;

// The interface is the general LineDecorationElement, while the default object is the simple
// element class. The object edited is an element of a line's decoration and not a symbol.
inline constexpr PageConstants kSimpleLineDecorationElementPropertyPage = {
    com::GuidLiteral("{BD874640-2D67-11D3-80E7-0080C79F0371}"),
    line_decoration_ids::kDialog,
    10,
    display::kClsidSimpleLineDecorationElement,
    {::LineDecorationElement::kIid, GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakeLineDecorationElementPage};
using SimpleLineDecorationElementPropertyPage = PageClass<kSimpleLineDecorationElementPropertyPage>;

// First of the four text background pages. Background goes together with the other category in
// PageClassRows, so a page changed from one applicability to the other needs its row looked at
// too. The 0 here stands for a priority that is not set, unlike the 0 of a symbol page.
inline constexpr PageConstants kBalloonCalloutPropertyPage = {
    com::GuidLiteral("{428F5382-2D34-11D2-97A4-000000000000}"),
    balloon_callout_ids::kDialog,
    0,
    display::kClsidBalloonCallout,
    {::BalloonCallout::kIid, GUID_NULL},
    PageApplicability::Background,
    true,
    &MakeBalloonCalloutPage};
using BalloonCalloutPropertyPage = PageClass<kBalloonCalloutPropertyPage>;

inline constexpr PageConstants kLineCalloutPropertyPage = {
    com::GuidLiteral("{428F5381-2D34-11D2-97A4-000000000000}"),
    line_callout_ids::kDialog,
    0,
    display::kClsidLineCallout,
    {::LineCallout::kIid, GUID_NULL},
    PageApplicability::Background,
    true,
    &MakeLineCalloutPage};
using LineCalloutPropertyPage = PageClass<kLineCalloutPropertyPage>;

inline constexpr PageConstants kSimpleLineCalloutPropertyPage = {
    com::GuidLiteral("{F323649E-ADA9-4364-97D6-7233A3BD4EE6}"),
    simple_line_callout_ids::kDialog,
    0,
    display::kClsidLineCallout,
    {::SimpleLineCallout::kIid, GUID_NULL},
    PageApplicability::Background,
    true,
    &MakeSimpleLineCalloutPage};
using SimpleLineCalloutPropertyPage = PageClass<kSimpleLineCalloutPropertyPage>;

// Last of the text background pages. Though it is named for a marker, it takes Background and the
// read-only flag like the callouts, not the settings of the marker symbol pages.
inline constexpr PageConstants kMarkerTextBackgroundPropertyPage = {
    com::GuidLiteral("{960D7E50-728F-11D2-9816-0080C7E04196}"),
    marker_background_ids::kDialog,
    0,
    display::kClsidMarkerTextBackground,
    {::MarkerTextBackground::kIid, GUID_NULL},
    PageApplicability::Background,
    true,
    &MakeMarkerTextBackgroundPage};
using MarkerTextBackgroundPropertyPage = PageClass<kMarkerTextBackgroundPropertyPage>;

// Back to Standard after the background pages: the default object is a text symbol that the page
// reaches through TextMask, so its row belongs with the symbol pages.
inline constexpr PageConstants kMaskPropertyPage = {
    com::GuidLiteral("{2F9EE8A0-7B48-11D2-982B-0080C7E04196}"),
    mask_ids::kDialog,
    100,
    display::kClsidTextSymbol,
    {::TextMask::kIid, GUID_NULL},
    PageApplicability::Standard,
    true,
    &MakeMaskPage};
using MaskPropertyPage = PageClass<kMaskPropertyPage>;

// The class ids of the chart pages do not follow the map order: pie ends its first group in F3,
// bar in F5 and stacked in F4. Sorting the rows by id would change the order of the map.
inline constexpr PageConstants kPieChartSymbolPropertyPage = {
    com::GuidLiteral("{901DB0F3-F538-11D3-8247-0080C79F0371}"),
    pie_chart_ids::kDialog,
    0,
    display::kClsidPieChartSymbol,
    {::PieChartSymbol::kIid, GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakePieChartPage};
using PieChartSymbolPropertyPage = PageClass<kPieChartSymbolPropertyPage>;

// The dialog id comes from bar_chart_ids. The stacked chart page has radios and pictures of the
// same names in its own namespace with other numbers, so the dialog and the maker have to be
// changed together.
inline constexpr PageConstants kBarChartSymbolPropertyPage = {
    com::GuidLiteral("{901DB0F5-F538-11D3-8247-0080C79F0371}"),
    bar_chart_ids::kDialog,
    0,
    display::kClsidBarChartSymbol,
    {::BarChartSymbol::kIid, GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakeBarChartPage};
using BarChartSymbolPropertyPage = PageClass<kBarChartSymbolPropertyPage>;

// Last in the map. A further page needs a constant and an alias like these, a row in PageClassRows
// and a new class id of its own.
inline constexpr PageConstants kStackedChartSymbolPropertyPage = {
    com::GuidLiteral("{901DB0F4-F538-11D3-8247-0080C79F0371}"),
    stacked_chart_ids::kDialog,
    0,
    display::kClsidStackedChartSymbol,
    {::StackedChartSymbol::kIid, GUID_NULL},
    PageApplicability::Standard,
    false,
    &MakeStackedChartPage};
using StackedChartSymbolPropertyPage = PageClass<kStackedChartSymbolPropertyPage>;

// Object map rows of the page classes, in order: each in the category of all component pages
// and in "Symbol PropertyPages" or, for the text background pages, "Text Background
// PropertyPages".
std::vector<ObjectMapEntry> PageClassRows();

}  // namespace symbology
