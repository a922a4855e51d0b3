// The extent a spatial reference can hold, its resolution, and growing envelopes point by point.
#pragma once

#include "com/Variant.h"

struct ISpatialReference;
struct IEnvelope;

namespace survey {

// An extent in a spatial reference's units.
struct ExtentRecord {
  double xMin = 0.0;
  double yMin = 0.0;
  double xMax = 0.0;
  double yMax = 0.0;
};

// The XY domain of `reference`; a geographic system's Y range is cut to ±a quarter circle
// (half of the half circle its bound interface reports). E_INVALIDARG without a reference,
// E_POINTER without an output; a failed domain read is returned.
HRESULT GetDomainExtent(ISpatialReference* reference, ExtentRecord* extent);

// The same extent as a new envelope in `reference`.
HRESULT GetDomainEnvelope(ISpatialReference* reference, IEnvelope** envelope);

// The smallest distance the reference keeps apart: two of its resolution steps (2 divided by
// its units per system unit). `distance` is -1 until the read succeeds.
HRESULT GetResolutionDistance(ISpatialReference* reference, double* distance);

// Grows `envelope` to take in the X, Y and Z given as doubles (VT_R8; values of other types are
// left out). A range that is still empty while the other grows becomes the whole double range.
// S_OK when the envelope changed, S_FALSE when not; E_INVALIDARG without an envelope.
HRESULT ExtendEnvelope(IEnvelope* envelope, const com::Variant& x, const com::Variant& y,
                       const com::Variant& z);

}  // namespace survey
