// GraphicParameterCodes: the code table. Each code with a value list names its lists (1047 has
// both label display mode lists, 1048 the value types), and the codes that exist for a link are
// marked. The lists themselves are the vocabularies of EffectVocabulary.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "grid/EffectVocabulary.h"
#include "grid/GraphicParameterCode.h"

namespace designer::VexloUtils {

// The value lists of `code` in the order they are searched; empty for a code without one.
std::vector<const Vocabulary*> CodeValueLists(GraphicParameterCode code);
// Whether the code exists for a link element type.
bool IsLinkCode(GraphicParameterCode code);
// The entry of `stored` in the value lists of `code` (the lists searched in order), or null.
const VocabularyEntry* FindCodeValue(GraphicParameterCode code, int32_t stored);
// The loaded label of `stored` in the value lists of `code`; "" when the code has no list or
// the number is in none.
std::string CodeValueLabel(GraphicParameterCode code, int32_t stored);

}  // namespace designer::VexloUtils
