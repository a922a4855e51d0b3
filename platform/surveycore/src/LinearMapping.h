// LinearMapping: what a scalar reference means in its last base.
#pragma once

#include "com/ComPtr.h"
#include "surveycore/ScalarReferenceInterfaces.h"

namespace surveycore {

// Far deeper than any unit definition; a longer chain is a loop.
inline constexpr int kMaxBaseChain = 64;

struct LinearMapping {
  com::ComPtr<IScalarReference> root;  // the base at the end of the chain
  GUID category = GUID_NULL;           // the root's category
  double scale = 1.0;                  // root units per unit
  double offset = 0.0;                 // root value of 0 units

  // Follows the chain of bases through the interface, so that references of
  // any implementation resolve. E_FAIL for a chain that does not end.
  static HRESULT Resolve(IScalarReference* reference, LinearMapping* mapping);

  // Whether both are expressed in one base: the same object, or bases of one category.
  bool SharesRootWith(const LinearMapping& other) const;
  double ToRoot(double value) const { return value * scale + offset; }
  double FromRoot(double value) const { return (value - offset) / scale; }
};

}  // namespace surveycore
