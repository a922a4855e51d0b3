// VexloUtils: the effect value vocabularies of the property panels. The labels are localized
// texts loaded once from the string table (the project editor loads them before it shows any
// panel); lists are filled with them and chosen labels turned back into stored numbers.
#pragma once

#include <cstdint>
#include <string>

namespace ui {
class ComboBox;
}

namespace designer::VexloUtils {

// Reads every label from the string table, overwriting earlier texts.
void LoadEffectValueLabels();
// The loaded text of the label of string `id` ("" before loading).
std::string EffectLabel(int32_t id);

// Clears `combo` and fills it with the labels of the vocabulary listed as `listName` (exact),
// then one empty entry when `addEmpty`; leaves it unlocked.
void FillEffectCombo(const std::string& listName, ui::ComboBox& combo, bool addEmpty);
// Clears `combo` and appends "LeftClick", "RightClick", "LeftDblClick".
void FillMouseEventCombo(ui::ComboBox& combo);
// Clears `combo` and appends the effect names (25, or the 13 of the reduced list).
void FillEffectNameCombo(ui::ComboBox& combo, bool reduced);

// The stored number of the first label (in the conversion order) equal to `label`, else 0.
int32_t LabelToEffectValue(const std::string& label);
// The code of an effect name (exact), else 0.
int32_t EffectNameToCode(const std::string& name);
// The name of an effect code, else "".
std::string EffectCodeToName(int32_t code);
// The value type of an effect name: 1 Integer, 2 Double, 3 String, else 0.
int16_t GetEffectValueKind(const std::string& name);
// The label of a field type number 0 to 8, else "???".
std::string FieldTypeName(int32_t fieldType);

// "ovraVx" + name, the form of an enumeration member in command parameter texts.
std::string AddEnumPrefix(const std::string& name);
// The text without its first six characters, whatever they are.
std::string RemoveEnumPrefix(const std::string& text);

}  // namespace designer::VexloUtils
