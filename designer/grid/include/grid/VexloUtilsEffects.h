// VexloUtils: the readers that show a stored effect number as the label of its vocabulary in a
// grid cell, and the writers that store an edited text or label into its owner (an empty text
// removes the effect). Owners given as IUnknown are reached by member name (IEffectOwner,
// ISubSymbolEffectOwner, IPoleEffectOwner); a missing owner fails with error 91, one without the
// members with error 438. Failures reach the caller, except in PutEnumObjectEffect.
#pragma once

#include <cstdint>
#include <string>

#include "com/ComPtr.h"
#include "com/Variant.h"
#include "grid/GraphicParameterCode.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/PropertyInterfaces.h"
#include "schematic/TypeInterfaces.h"

namespace ui {
class HFlexGrid;
}

namespace designer::VexloUtils {

// Readers: each writes at most the one cell (row, column); an unset effect, a code the reader
// does not know or a number outside the code's vocabulary leaves the cell as it was. A stored
// value that does not convert to a 32-bit integer raises.

// "IsEffectSet"/"GetEffect" of the owner; every code with a value list.
void DisplayEnumObjectEffect(ui::HFlexGrid& grid, int32_t row, GraphicParameterCode code,
                             IUnknown* owner, int32_t column);
// A value at hand (the synthesis grids): the codes of line, fill, hatch, text alignment,
// symmetry and visibility; any other code writes the value itself as text.
void DisplayEnumEffectValue(ui::HFlexGrid& grid, int32_t row, GraphicParameterCode code,
                            const com::Variant& value, int32_t column);
// The effect of a sub-symbol of an element type or filter, into column 1.
void DisplayEnumSubSymbolEffect(ui::HFlexGrid& grid, int32_t row, GraphicParameterCode code,
                                IUnknown* owner, const std::string& subSymbol);
// The effect of a pole of an element type, into column 1.
void DisplayEnumPoleEffect(ui::HFlexGrid& grid, int32_t row, GraphicParameterCode code,
                           IUnknown* owner, const std::string& pole);
// A highlight effect of the project, into column 1.
void DisplayEnumHighlightEffect(ui::HFlexGrid& grid, int32_t row, GraphicParameterCode code,
                                IVxProject* project);

// Writers: a text is stored as text; a label (the PutEnum writers) as the 32-bit number
// LabelToEffectValue gives it (0 for an unknown label). Empty means exactly "": nothing is
// trimmed or checked.
void PutElementTypeEffect(IVxElementType* owner, GraphicParameterCode code,
                          const std::string& text);
void PutEnumElementTypeEffect(IVxElementType* owner, GraphicParameterCode code,
                              const std::string& label);
void PutPropertyEffect(IVxProperty* owner, GraphicParameterCode code, const std::string& text);
void PutEnumPropertyEffect(IVxProperty* owner, GraphicParameterCode code, const std::string& label);
void PutObjectEffect(IUnknown* owner, GraphicParameterCode code, const std::string& text);
// Catches its failures: a warning box "Unable to update (VexloUtils.PutEnumObjectEffect)" with
// the description, and the effect stays as the owner left it.
void PutEnumObjectEffect(IUnknown* owner, GraphicParameterCode code, const std::string& label);
void PutFlagModelEffect(IVxFlagModel* owner, GraphicParameterCode code, const std::string& text);
void PutEnumFlagModelEffect(IVxFlagModel* owner, GraphicParameterCode code,
                            const std::string& label);
// An empty symbol name (1021) or pattern text (1109) is stored as "", not removed.
void PutPatternModelEffect(IVxPatternModel* owner, GraphicParameterCode code,
                           const std::string& text);
void PutEnumPatternModelEffect(IVxPatternModel* owner, GraphicParameterCode code,
                               const std::string& label);
// Project graphic parameters cannot be removed: an empty text changes nothing, except that the
// default flag and node symbols (1077, 1078) are set to "".
void PutProjectParameter(IVxProject* project, GraphicParameterCode code, const std::string& text);
void PutProjectHighlightEffect(IVxProject* project, GraphicParameterCode code,
                               const std::string& text);
void PutEnumProjectParameter(IVxProject* project, GraphicParameterCode code,
                             const std::string& label);
void PutEnumProjectHighlightEffect(IVxProject* project, GraphicParameterCode code,
                                   const std::string& label);

// The sub-symbols of a library symbol, as the symbol hands them out.
com::ComPtr<IVxSubSymbolList> GetSymbol(IVxLibrarySymbol* symbol);
// The sub-symbols of the symbol an element type names in 1021; a new, empty list when it names
// none or one the project does not know. Never null.
com::ComPtr<IVxSubSymbolList> GetElementTypeSymbol(IVxElementType* elementType,
                                                   IVxProject* project);

}  // namespace designer::VexloUtils
