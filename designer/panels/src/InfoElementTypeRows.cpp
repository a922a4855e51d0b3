// The element type panel's row tables and the reads of the element type its sources share.
#include "ElementTypeRows.h"

namespace designer::ElementTypePanel {

namespace {

using Code = GraphicParameterCode;
using V = VXConst;

// Entries are in display order and a heading governs the rows up to the next one. A row of form
// Own carries no parameter code, so adding one also needs a matching entry in WriteGeneralValues,
// or its value cell stays blank. SymbolName and PatternModel never appear together, since no kind
// is both node-like and link-like.
constexpr Row kGeneralTabRows[] = {
    {&V::Definition, When::Always, Form::Section},
    {&V::TypeName, When::Always, Form::Own},
    {&V::ParentElementType, When::Always, Form::Own},
    {&V::ElementClass, When::Always, Form::Own},
    {&V::ElementGroup, When::Always, Form::Own},
    {&V::GroupName, When::Always, Form::Own},
    {&V::AssociatedObjectClassName, When::Always, Form::Own},
    {&V::Data, When::Always, Form::Section},
    {&V::DataSource, When::Always, Form::Own},
    {&V::Query, When::Always, Form::Own},
    {&V::ID, When::Always, Form::Own},
    {&V::Representation, When::Group, Form::Section},
    {&V::SymbolName, When::GroupNodeLike, Form::UnicodeText, Code::SymbolName},
    {&V::PatternModel, When::GroupLinkLike, Form::Own},
    {&V::Legend, When::Group, Form::Section},
    {&V::LegendVisibility, When::Group, Form::Enumeration, Code::LegendVisibility},
    {&V::LegendNotes, When::Group, Form::UnicodeText, Code::LegendNotes},
};

// Always means every kind that gets this far: HasEffectsTab has already left out types that are no
// group. With nothing hidden by the policy, a link gets the line heading and its three rows, 4
// lines in all, while a node gets all 16.
constexpr Row kEffectsTabRows[] = {
    {&V::LineEffects, When::Always, Form::Section},
    {&V::LineColor, When::Always, Form::Text, Code::LineColor},
    {&V::LineStyle, When::Always, Form::Enumeration, Code::LineStyle},
    {&V::LineWidth, When::Always, Form::Text, Code::LineWidth},
    {&V::FillEffects, When::NodeLike, Form::Section},
    {&V::FillColor, When::NodeLike, Form::Text, Code::FillColor},
    {&V::FillStyle, When::NodeLike, Form::Enumeration, Code::FillStyle},
    {&V::HatchStyle, When::NodeLike, Form::Enumeration, Code::HatchStyle},
    {&V::TextEffects, When::NodeLike, Form::Section},
    {&V::TextAlignment, When::NodeLike, Form::Enumeration, Code::TextAlignment},
    {&V::TextAngle, When::NodeLike, Form::Text, Code::TextAngle},
    {&V::TextColor, When::NodeLike, Form::Text, Code::TextColor},
    {&V::TextFont, When::NodeLike, Form::Font, Code::TextFont},
    {&V::TextSize, When::NodeLike, Form::Text, Code::TextSize},
    {&V::Separator, When::NodeLike, Form::Text, Code::TextSeparator},
    {&V::InterlineSpacing, When::NodeLike, Form::Text, Code::InterlineSpacing},
};

// No entry tests the kind, because HasFrameTab decides for the whole table before its labels are
// written.
constexpr Row kFrameTabRows[] = {
    {&V::Vizualisation, When::Always, Form::Section},
    {&V::FrameVisibility, When::Always, Form::Enumeration, Code::FrameVisibility},
    {&V::FrameLineEffect, When::Always, Form::Section},
    {&V::FrameLineColor, When::Always, Form::Text, Code::FrameLineColor},
    {&V::FrameLineStyle, When::Always, Form::Enumeration, Code::FrameLineStyle},
    {&V::FrameLineWidth, When::Always, Form::Text, Code::FrameLineWidth},
    {&V::FrameFillEffect, When::Always, Form::Section},
    {&V::FrameFillColor, When::Always, Form::Text, Code::FrameFillColor},
    {&V::FrameFillStyle, When::Always, Form::Enumeration, Code::FrameFillStyle},
    {&V::FrameHatchStyle, When::Always, Form::Enumeration, Code::FrameHatchStyle},
};

// The Vizualisation heading also stands in the frame table, and the policy goes by label, so
// hiding it removes that section from both tabs. With nothing hidden, a node gets 15 lines and a
// link 8, without the geometry section and Resizability.
constexpr Row kOthersTabRows[] = {
    {&V::SymbolGeometry, When::NodeLike, Form::Section},
    {&V::Scaling, When::NodeLike, Form::Text, Code::Scaling},
    {&V::XScaling, When::NodeLike, Form::Text, Code::XScaling},
    {&V::YScaling, When::NodeLike, Form::Text, Code::YScaling},
    {&V::Symmetry, When::NodeLike, Form::Symmetry, Code::Symmetry},
    {&V::Rotation, When::NodeLike, Form::Text, Code::Rotation},
    {&V::Vizualisation, When::Always, Form::Section},
    {&V::Visibility, When::Always, Form::Enumeration, Code::Visibility},
    {&V::Highlighting, When::Always, Form::Enumeration, Code::Highlighting},
    {&V::Priority, When::Always, Form::Text, Code::Priority},
    {&V::InteractiveBehavior, When::Always, Form::Section},
    {&V::Selectability, When::Always, Form::Enumeration, Code::Selectability},
    {&V::Mobility, When::Always, Form::Enumeration, Code::Mobility},
    {&V::Resizability, When::NodeLike, Form::Enumeration, Code::Resizability},
    {&V::Detectability, When::Always, Form::Enumeration, Code::Detectability},
};

}  // namespace

// The spans returned here and below point at constant arrays that last as long as the program, so
// callers may keep them.
std::span<const ElementTypePanel::Row> GeneralRows() {
  return kGeneralTabRows;
}
std::span<const ElementTypePanel::Row> EffectsRows() {
  return kEffectsTabRows;
}
std::span<const ElementTypePanel::Row> FrameRows() {
  return kFrameTabRows;
}
std::span<const ElementTypePanel::Row> OthersRows() {
  return kOthersTabRows;
}

// Only decides whether a row makes sense for the kind of type; the visibility policy is a separate
// test made by the caller. A condition matching no case counts as not applying.
bool Applies(When when, const Kinds& kinds) {
  switch (when) {
    case When::Always:
      return true;
    case When::Group:
      return kinds.group;
    case When::GroupNodeLike:
      return kinds.group && kinds.nodeLike;
    case When::GroupLinkLike:
      return kinds.group && kinds.linkLike;
    case When::NodeLike:
      return kinds.nodeLike;
  }
  return false;
}

// Reads the type once so that the later tests need no further COM calls. A group of kind
// kVxNodeOnLink gives group and nodeLike true, linkLike and drawing false. A kind in neither list
// leaves both nodeLike and linkLike false.
Kinds KindsOf(IVxElementType& type) {
  LONG kind = 0;
  com::ThrowIfFailed(type.Kind(&kind));
  VARIANT_BOOL group = VARIANT_FALSE;
  com::ThrowIfFailed(type.IsElementGroup(&group));
  Kinds kinds;
  kinds.group = group != VARIANT_FALSE;
  kinds.nodeLike = kind == kVxNode || kind == kVxDrawing || kind == kVxNodeOnLink;
  kinds.linkLike = kind == kVxLink || kind == kVxSubLink;
  // A drawing is node-like as well; the separate flag lets InitTab leave the Add Flag button
  // hidden for it.
  kinds.drawing = kind == kVxDrawing;
  return kinds;
}

// Asks first whether the type sets the effect, and leaves value untouched when it does not. The
// caller picks the fallback: FontNumber turns to the project, SymbolName returns an empty text and
// WriteTableValues leaves the cell as it is.
bool OwnEffect(IVxElementType& type, GraphicParameterCode code, com::Variant& value) {
  VARIANT_BOOL set = VARIANT_FALSE;
  com::ThrowIfFailed(type.IsEffectSet(CodeNumber(code), &set));
  if (set == VARIANT_FALSE) return false;
  com::ThrowIfFailed(type.GetEffect(CodeNumber(code), &value));
  return true;
}

// The result can be null for a type that belongs to no group, so test it before use, as InitTab
// does before showing the preview.
com::ComPtr<IVxElementType> GroupOf(IVxElementType& type) {
  return Fetched<IVxElementType>([&](IVxElementType** group) { return type.Group(group); });
}

// InitTab and WriteLabelRows both ask this and HasFrameTab, which keeps the tabs offered in step
// with the rows listed on the All tab.
bool HasEffectsTab(const Kinds& kinds) {
  return kinds.group;
}

bool HasFrameTab(const Kinds& kinds) {
  // Tests for not link-like instead of node-like, so a group whose kind is neither still gets the
  // tab.
  return kinds.group && !kinds.linkLike;
}

}  // namespace designer::ElementTypePanel
