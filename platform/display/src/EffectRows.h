// The geometric effects a rule or a symbol layer holds, kept as rows of its properties
// ("Effect.<index>" with "EffectCount"), applied in index order.
#pragma once

#include "display/PropertyObject.h"
#include "display/RepresentationRuleInterfaces.h"

namespace display {

HRESULT EffectCountOf(Properties& values, LONG* count);
HRESULT EffectOf(Properties& values, LONG index, IGeometricEffect** effect);
// Failed on demand as "IGeometricEffects.InsertEffect".
HRESULT InsertEffectInto(Properties& values, LONG index, IGeometricEffect* effect);
HRESULT RemoveEffectFrom(Properties& values, LONG index);
// The type the effects produce for an input type, each taking the one before's output.
HRESULT EffectsOutputType(Properties& values, LONG inputType, LONG* outputType);
// The effects applied in turn; null when one of them does not accept what it is given.
HRESULT ApplyEffects(Properties& values, IGeometry* geometry, IGeometry** result);

}  // namespace display
