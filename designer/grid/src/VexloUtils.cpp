/*
 * Translates between the effect labels shown to the user and the numbers behind them, and fills
 * combo boxes with those labels. The texts sit in one shared map from label id to text, which
 * LoadEffectValueLabels must fill before the other functions are of use: until then labels read as
 * empty. Conversions back from text compare it exactly with the loaded labels, so they work only
 * on texts in the language loaded.
 */
#include "grid/VexloUtils.h"

#include <map>

#include "foundation/StringService.h"
#include "grid/EffectVocabulary.h"
#include "ui/ComboBox.h"
#include "win/Text.h"

namespace designer::VexloUtils {

namespace {

std::map<int32_t, std::string>& Labels() {
  static std::map<int32_t, std::string> labels;
  return labels;
}

// Visits the label ids of all tables used here. A table left out would have empty labels, as
// EffectLabel does not load on demand.
template <class Each>
void ForEachLabelId(Each&& each) {
  for (const Vocabulary& vocabulary : Vocabularies())
    for (const VocabularyEntry& entry : vocabulary.entries) each(entry.labelId);
  for (const Vocabulary* vocabulary : {&GroupFlagVocabulary(), &ValueTypeVocabulary()})
    for (const VocabularyEntry& entry : vocabulary->entries) each(entry.labelId);
  for (const EffectName& name : EffectNames()) each(name.labelId);
  for (int32_t id : FieldTypeLabels()) each(id);
}

// The vocabularies LabelToEffectValue tries, in its order. The first match wins, so the later
// copies of "Solid" and "Disabled" never convert (they carry the same numbers anyway).
const Vocabulary* const* ConversionOrder(size_t& count) {
  // Built once, on the first call. Each pointer must be valid, since LabelToEffectValue
  // dereferences it untested.
  static const Vocabulary* const order[] = {
      FindVocabulary("ElementGroup"),     FindVocabulary("FillStyle"),
      FindVocabulary("TextAlignment"),    FindVocabulary("LineStyle"),
      FindVocabulary("HatchStyle"),       FindVocabulary("Symmetry"),
      FindVocabulary("Visibility"),       FindVocabulary("Status"),
      FindVocabulary("Detectability"),    FindVocabulary("Selectability"),
      FindVocabulary("Resizability"),     FindVocabulary("Mobility"),
      FindVocabulary("Highlighting"),     FindVocabulary("ColorMode"),
      FindVocabulary("DrawMode"),         FindVocabulary("LabelPlacement"),
      FindVocabulary("LabelDisplayMode"), FindVocabulary("OrientationMode"),
      FindVocabulary("PositionningMode"), &GroupFlagVocabulary(),
      FindVocabulary("MarginMode"),       FindVocabulary("SelectionStyle"),
      FindVocabulary("MetaType"),
  };
  count = std::size(order);
  return order;
}

}  // namespace

void LoadEffectValueLabels() {
  // Overwrites existing entries, so a second call refreshes the texts.
  ForEachLabelId([](int32_t id) { Labels()[id] = GetResString(id); });
}

std::string EffectLabel(int32_t id) {
  // Uses find because operator[] would add an empty entry for an unknown id.
  auto found = Labels().find(id);
  return found == Labels().end() ? std::string() : found->second;
}

void FillEffectCombo(const std::string& listName, ui::ComboBox& combo, bool addEmpty) {
  combo.Clear();
  if (const Vocabulary* vocabulary = FindVocabulary(listName)) {
    for (const VocabularyEntry& entry : vocabulary->entries) {
      // Each such entry goes in at row 0, above earlier ones: two of them, A then B, appear as B,
      // A.
      if (entry.atTop) {
        combo.AddItem(EffectLabel(entry.labelId), 0);
      } else {
        combo.AddItem(EffectLabel(entry.labelId));
      }
    }
  }
  // Added last, so it stays at the bottom; for an unknown list name it is the only row.
  if (addEmpty) combo.AddItem("");
  combo.SetLocked(false);
}

void FillMouseEventCombo(ui::ComboBox& combo) {
  combo.Clear();
  for (const char* event : {"LeftClick", "RightClick", "LeftDblClick"}) combo.AddItem(event);
}

void FillEffectNameCombo(ui::ComboBox& combo, bool reduced) {
  combo.Clear();
  for (const EffectName& name : EffectNames()) {
    // Unlisted names never appear. The reduced list narrows the listed ones to those marked
    // reduced.
    if (name.listed && (name.reduced || !reduced)) combo.AddItem(EffectLabel(name.labelId));
  }
}

// An unknown label gives 0, which cannot be told from an entry whose value is 0.
int32_t LabelToEffectValue(const std::string& label) {
  size_t count = 0;
  const Vocabulary* const* order = ConversionOrder(count);
  for (size_t i = 0; i < count; ++i) {
    for (const VocabularyEntry& entry : order[i]->entries) {
      if (EffectLabel(entry.labelId) == label) return entry.value;
    }
  }
  return 0;
}

int32_t EffectNameToCode(const std::string& name) {
  for (const EffectName& effect : EffectNames()) {
    if (EffectLabel(effect.labelId) == name) return CodeNumber(effect.code);
  }
  return 0;
}

std::string EffectCodeToName(int32_t code) {
  for (const EffectName& effect : EffectNames()) {
    if (CodeNumber(effect.code) == code) return EffectLabel(effect.labelId);
  }
  return {};
}

int16_t GetEffectValueKind(const std::string& name) {
  for (const EffectName& effect : EffectNames()) {
    if (EffectLabel(effect.labelId) == name) return effect.valueKind;
  }
  return 0;
}

std::string FieldTypeName(int32_t fieldType) {
  std::span<const int32_t> labels = FieldTypeLabels();
  // The field type is the index into the labels, counted from 0; the check keeps negative and too
  // large numbers from reading outside the span.
  if (fieldType < 0 || fieldType >= static_cast<int32_t>(labels.size())) return "???";
  return EffectLabel(labels[fieldType]);
}

std::string AddEnumPrefix(const std::string& name) {
  return "ovraVx" + name;
}

std::string RemoveEnumPrefix(const std::string& text) {
  // The prefix has six characters and Mid counts from 1, so the name starts at 7. The prefix
  // itself is not checked: "abcdefgh" gives "gh".
  return win::Mid(text, 7);
}

}  // namespace designer::VexloUtils
