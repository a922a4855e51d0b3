// The vocabulary, effect name and field type tables.
#include "grid/EffectVocabulary.h"

#include <array>

#include "grid/GraphicParameterCode.h"

namespace designer::VexloUtils {

namespace {

using Code = GraphicParameterCode;

// Each entry pairs a label id with the stored value it stands for, so a stored fill style of 4
// reads as label 11015. Label 11159 appears again in kLineStyle, so a label id does not tell which
// list it came from.
constexpr VocabularyEntry kFillStyle[] = {{11159, 1, true}, {11015, 4, true}, {11175, 3, true}};
// The values do not rise from row to row: the tens digit runs from 1 to 3 while the units digit
// goes 2, 4, 3, giving 12, 22, 32, 14 and so on. An entry has to be found by comparing values, not
// by using one as an index.
constexpr VocabularyEntry kTextAlignment[] = {
    {11150, 12, true}, {11151, 22, true}, {11152, 32, true}, {11153, 14, true}, {11154, 24, true},
    {11155, 34, true}, {11156, 13, true}, {11157, 23, true}, {11158, 33, true}};
constexpr VocabularyEntry kLineStyle[] = {
    {11159, 1, true}, {11160, 2, true}, {11161, 3, true}, {11162, 4}, {11163, 5}};
constexpr VocabularyEntry kHatchStyle[] = {{11164, 1}, {11165, 2}, {11166, 3}, {11167, 4}};
constexpr VocabularyEntry kSymmetry[] = {{11168, 2039}, {11169, 2040}, {11170, 2041}, {11171, 1}};
// From here to kColorMode the lists have two entries, stored as 1 and 0 with the 1 first.
constexpr VocabularyEntry kVisibility[] = {{11353, 1}, {11354, 0}};
constexpr VocabularyEntry kStatus[] = {{11267, 1}, {11260, 0}};
constexpr VocabularyEntry kDetectability[] = {{11355, 1}, {11356, 0}};
constexpr VocabularyEntry kSelectability[] = {{11351, 1}, {11352, 0}};
constexpr VocabularyEntry kMobility[] = {{11361, 1}, {11362, 0}};
constexpr VocabularyEntry kHighlighting[] = {{11363, 1}, {11364, 0}};
constexpr VocabularyEntry kResizability[] = {{11359, 1}, {11360, 0}};
constexpr VocabularyEntry kColorMode[] = {{11377, 1}, {11378, 0}};
constexpr VocabularyEntry kDrawMode[] = {{11379, 2071}, {11380, 2070}};
constexpr VocabularyEntry kLabelPlacement[] = {{11266, 2066}, {11265, 2065}};
constexpr VocabularyEntry kLabelDisplayMode[] = {{11260, 0}, {11261, 2038}, {11262, 2037}};
// The same list as kLabelDisplayMode without the value 2038. The values 0 and 2037 carry the same
// labels in both, so a search gives one answer whichever list it meets first.
constexpr VocabularyEntry kLabelDisplayModeWithoutFilterName[] = {{11260, 0}, {11262, 2037}};
constexpr VocabularyEntry kOrientationMode[] = {{11413, 2072}, {11414, 2073}};
constexpr VocabularyEntry kPositionningMode[] = {{11415, 2095}, {11416, 2067}, {11417, 2068},
                                                 {11418, 2069}, {11421, 2096}, {11419, 2048},
                                                 {11420, 2047}};
constexpr VocabularyEntry kTrueFalse[] = {{11142, 1}, {11143, 0}};
constexpr VocabularyEntry kMarginMode[] = {{11460, 2084}, {11461, 2085}};
constexpr VocabularyEntry kSelectionStyle[] = {{11484, 1}, {11485, 2}, {11486, 3}};
// The values are all 0 here and in kMode, kModeRepaint and kModeSet, so these entries differ only
// by label and a search by value would stop at the first. Their rows in kVocabularies end in
// false, which the other rows leave at its default.
constexpr VocabularyEntry kDisposition[] = {
    {11487, 0}, {11488, 0}, {11489, 0}, {11490, 0}, {11491, 0}};
constexpr VocabularyEntry kMode[] = {{11492, 0}, {11493, 0}, {11494, 0},
                                     {11497, 0}, {11495, 0}, {11496, 0}};
constexpr VocabularyEntry kModeRepaint[] = {{11500, 0}, {11501, 0}};
constexpr VocabularyEntry kModeSet[] = {{11519, 0}, {11520, 0}, {11521, 0}};
constexpr VocabularyEntry kMetaType[] = {{11512, 0}, {11513, 1}, {11555, 2}, {11515, 3},
                                         {11557, 4}, {11558, 5}, {11597, 6}};
constexpr VocabularyEntry kGroupFlag[] = {{11411, 1}, {11410, 0}};
constexpr VocabularyEntry kValueType[] = {{11479, 1}, {11480, 2}, {11478, 3}};

// The spans point into the arrays above, which live as long as the program, so a pointer into this
// table stays valid. A name or alias may occur only once, because the search stops at the first
// match.
constexpr Vocabulary kVocabularies[] = {
    {"FillStyle", {}, kFillStyle},
    {"TextAlignment", {}, kTextAlignment},
    {"LineStyle", {}, kLineStyle},
    {"HatchStyle", {}, kHatchStyle},
    {"Symmetry", {}, kSymmetry},
    {"Visibility", {}, kVisibility},
    {"Status", {}, kStatus},
    {"Detectability", {}, kDetectability},
    {"Selectability", {}, kSelectability},
    {"Mobility", {}, kMobility},
    {"Highlighting", {}, kHighlighting},
    {"Resizability", {}, kResizability},
    {"ColorMode", {}, kColorMode},
    {"DrawMode", {}, kDrawMode},
    {"LabelPlacement", {}, kLabelPlacement},
    {"LabelDisplayMode", {}, kLabelDisplayMode},
    {"LabelDisplayModeWithoutFilterName", {}, kLabelDisplayModeWithoutFilterName},
    {"OrientationMode", {}, kOrientationMode},
    {"PositionningMode", {}, kPositionningMode},
    {"ElementGroup", "ActiveMode", kTrueFalse},
    {"MarginMode", {}, kMarginMode},
    {"SelectionStyle", {}, kSelectionStyle},
    {"Disposition", {}, kDisposition, false},
    {"Mode", {}, kMode, false},
    {"ModeRepaint", {}, kModeRepaint, false},
    {"ModeSet", {}, kModeSet, false},
    {"MetaType", {}, kMetaType},
};

// This list and the next have neither name nor alias and stand outside kVocabularies, so
// FindVocabulary does not reach them; each has its own accessor.
constexpr Vocabulary kGroupFlagVocabulary{{}, {}, kGroupFlag};
constexpr Vocabulary kValueTypeVocabulary{{}, {}, kValueType};

// Rows ascend by label id. The last number is 2 for widths, sizes, angles and scalings, 3 for
// SymbolName alone and 0 for PatternModel alone.
constexpr EffectName kEffectNames[] = {
    {Code::FillColor, 11102, true, true, 1},        {Code::FillStyle, 11103, true, true, 1},
    {Code::FrameFillColor, 11104, false, true, 1},  {Code::FrameFillStyle, 11105, false, true, 1},
    {Code::FrameHatchStyle, 11106, false, true, 1}, {Code::FrameLineColor, 11107, false, true, 1},
    {Code::FrameLineStyle, 11108, false, true, 1},  {Code::FrameLineWidth, 11109, false, true, 2},
    {Code::FrameVisibility, 11110, false, true, 1}, {Code::HatchStyle, 11111, true, true, 1},
    {Code::LineColor, 11116, true, true, 1},        {Code::LineStyle, 11117, true, true, 1},
    {Code::LineWidth, 11118, true, true, 2},        {Code::Rotation, 11122, false, true, 2},
    {Code::Scaling, 11123, false, true, 2},         {Code::SymbolName, 11126, true, true, 3},
    {Code::Symmetry, 11127, false, true, 1},        {Code::TextAlignment, 11128, true, true, 1},
    {Code::TextAngle, 11129, true, true, 2},        {Code::TextColor, 11130, true, true, 1},
    {Code::TextFont, 11131, true, true, 1},         {Code::TextSize, 11133, true, true, 2},
    {Code::Visibility, 11134, true, true, 1},       {Code::XScaling, 11135, false, true, 2},
    {Code::YScaling, 11136, false, true, 2},        {Code::PatternModel, 11365, false, false, 0},
};

// The label ids 11020 to 11028, once each but out of numeric order. A reader of the span has only
// the position to go by, so the order must be kept.
constexpr int32_t kFieldTypeLabels[] = {11027, 11024, 11026, 11022, 11028,
                                        11021, 11025, 11023, 11020};

}  // namespace

std::span<const Vocabulary> Vocabularies() {
  return kVocabularies;
}

// The match is exact, including case, and an unknown name gives null. The caller does not own the
// result.
const Vocabulary* FindVocabulary(std::string_view name) {
  for (const Vocabulary& vocabulary : kVocabularies) {
    // An empty alias is skipped, or an empty name would match the first row without an alias and
    // return FillStyle. Both "ElementGroup" and "ActiveMode" lead to kTrueFalse.
    if (vocabulary.name == name || (!vocabulary.alias.empty() && vocabulary.alias == name)) {
      return &vocabulary;
    }
  }
  return nullptr;
}

const Vocabulary& GroupFlagVocabulary() {
  return kGroupFlagVocabulary;
}

const Vocabulary& ValueTypeVocabulary() {
  return kValueTypeVocabulary;
}

std::span<const EffectName> EffectNames() {
  return kEffectNames;
}

std::span<const int32_t> FieldTypeLabels() {
  return kFieldTypeLabels;
}

}  // namespace designer::VexloUtils
