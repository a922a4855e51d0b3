// An observation correction: grid value = observed value + correction, for one line from a setup
// point to a target point. Each kind of correction is a class of its own, registered in the
// correction category; it says who it is through ICorrection and computes through
// IObservationCorrection (ObservationCorrection.h).
#pragma once

#include <cstdint>

#include "com/Bstr.h"
#include "com/Guid.h"
#include "com/Unknown.h"

namespace survey {

// The type codes; a correction container visits its corrections in this order.
inline constexpr int32_t kMeteorologicalCorrection = 10;
inline constexpr int32_t kSeaLevelCorrection = 20;
inline constexpr int32_t kProjectionCorrection = 30;

}  // namespace survey

struct ICorrection : IUnknown {
  COM_INTERFACE_ID("{0A6B1961-E909-11D3-93A6-009027BE2299}");
  virtual HRESULT Name(com::Bstr* name) = 0;
  virtual HRESULT Description(com::Bstr* description) = 0;
  // One of the type codes above.
  virtual HRESULT Type(int32_t* type) = 0;
};

// The component category where correction classes register.
inline constexpr CATID CATID_ObservationCorrections =
    com::GuidLiteral("{39AABBE1-E933-11D3-93A6-009027BE2299}");
