// RepresentationHelper: what the in-house layer library reads of a representation.
#pragma once

#include "com/ComPtr.h"
#include "display/RepresentationInterfaces.h"

namespace strakel {

class RepresentationHelper {
 public:
  explicit RepresentationHelper(IRepresentation* representation);

  // The rule the representation's class holds under the representation's rule id; S_FALSE with
  // null when there is none (a free representation, no rule, an id the class does not know),
  // E_POINTER when made from no representation.
  HRESULT get_RepresentationRule(IRepresentationRule** rule) const;

 private:
  com::ComPtr<IRepresentation> representation_;
};

}  // namespace strakel
