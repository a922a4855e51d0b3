// EffectVocabulary: the value vocabularies of the enumerated graphic effects, the effect names
// and the field types, as data. Each vocabulary entry is the string id of its label and the
// number the object model stores; the labels' texts are those VexloUtils loaded. The list
// fillers, the label conversion, the effect readers and writers and the graphic parameter code
// table all read these tables.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "grid/GraphicParameterCode.h"

namespace designer::VexloUtils {

struct VocabularyEntry {
  int32_t labelId;
  int32_t value;
  // Inserted at the top of a list (so such entries list in reverse), else appended.
  bool atTop = false;
};

struct Vocabulary {
  // The list names, compared exactly; a vocabulary without one is never listed.
  std::string_view name;
  std::string_view alias;
  std::span<const VocabularyEntry> entries;
  // False where the entries stand for no stored numbers (their values are 0).
  bool hasValues = true;
};

struct EffectName {
  GraphicParameterCode code;
  int32_t labelId;
  bool reduced;
  // False for the one name that FillEffectNameCombo never lists.
  bool listed;
  // 1 Integer, 2 Double, 3 String, 0 none.
  int16_t valueKind;
};

// Every listed vocabulary, in the order of the vocabulary table.
std::span<const Vocabulary> Vocabularies();
// The vocabulary listed under `name` (exact), or null.
const Vocabulary* FindVocabulary(std::string_view name);
// The vocabularies without a list name.
const Vocabulary& GroupFlagVocabulary();
const Vocabulary& ValueTypeVocabulary();
// The 26 effect names in the order of FillEffectNameCombo.
std::span<const EffectName> EffectNames();
// The label ids of the field types 0 to 8, by number.
std::span<const int32_t> FieldTypeLabels();

}  // namespace designer::VexloUtils
