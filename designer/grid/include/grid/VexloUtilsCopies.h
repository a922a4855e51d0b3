// VexloUtils: copies of a property's settings with its filters, of a filter's effects and of an
// element type's effects. An effect is copied only when the source has it set; what the target
// holds otherwise stays. Failures of the object model reach the caller, and what was copied
// before stays copied.
#pragma once

#include <cstdint>

#include "grid/GraphicParameterCode.h"
#include "schematic/PropertyInterfaces.h"
#include "schematic/TypeInterfaces.h"

namespace designer::VexloUtils {

// The kind of element type that receives a copy of property settings.
enum class CopyMode : int32_t {
  All = 0,      // everything
  Link = 1,     // links and sub-links: no frame, rotation, scaling, symbol or sub-symbol effects
  Node = 2,     // nodes and nodes on links: no pattern models
  Drawing = 3,  // drawings: no pattern models, label positions or display flag model
};

// The label effects and display flag model of `source`, and for a bounded or discrete property
// all its filters, created on `target` (which has the source's kind) with their effects.
void CopyPropertySettings(IVxProperty* target, IVxProperty* source, CopyMode mode);
// A filter's effects, pattern models and sub-symbol effects (those with a sub-symbol name).
void CopyBoundedFilterEffects(IVxBoundedFilter* target, IVxBoundedFilter* source, CopyMode mode);
void CopyDiscreteFilterEffects(IVxDiscreteFilter* target, IVxDiscreteFilter* source, CopyMode mode);
// The 35 graphic effects of an element type.
void CopyElementTypeEffects(IVxElementType* target, IVxElementType* source);

// Whether the effect exists for a link.
bool IsLinkEffect(GraphicParameterCode code);

}  // namespace designer::VexloUtils
