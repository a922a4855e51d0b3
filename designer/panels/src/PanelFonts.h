// The text font (1011) of a panel's model: the number the symbol browser opens with, and the
// font list's choice stored as the model's effect. Private to designer/panels.
#pragma once

#include <cstdint>
#include <string>

#include "PanelCalls.h"
#include "com/Bstr.h"
#include "com/ComError.h"
#include "com/Variant.h"
#include "grid/ControlManager.h"
#include "grid/GraphicParameterCode.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/UserInterfaces.h"
#include "ui/ComboBox.h"

namespace designer::panels {

// The owner's text font when set, else the project's, as a 16-bit number.
template <class Owner>
int16_t FontNumberOf(Owner& owner, IVxProject& project) {
  constexpr LONG code = CodeNumber(GraphicParameterCode::TextFont);
  if (auto own = EffectIfSet(owner, code)) return com::ToInt16(*own);
  com::Variant projectFont;
  com::ThrowIfFailed(project.GetParameter(code, &projectFont));
  return com::ToInt16(projectFont);
}

// Stores the font list's text as the owner's text font, the font's index as a 16-bit number;
// the empty text removes it. Returns the text, which the cell then takes.
template <class Owner>
std::string StoreFontChoice(Owner& owner, ControlManager& cm) {
  constexpr LONG code = CodeNumber(GraphicParameterCode::TextFont);
  std::string text = Present(cm.cmbList()).Text();
  if (text.empty()) {
    com::ThrowIfFailed(owner.RemoveEffect(code));
  } else {
    LONG index = 0;
    com::ThrowIfFailed(Present(cm.VxFont().Get()).FontIndex(com::Bstr(text), &index));
    com::ThrowIfFailed(
        owner.SetEffect(code, com::Variant(com::ToInt16(com::Variant(int32_t{index})))));
  }
  return text;
}

}  // namespace designer::panels
