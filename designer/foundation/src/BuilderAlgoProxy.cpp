/*
 * Starts the proxy with an empty property set and returns any creation failure.
 */
#include "foundation/BuilderAlgoProxy.h"

namespace designer {

HRESULT BuilderAlgoProxy::FinalConstruct() {
  com::ComPtr<com::PropertySet> empty;
  HRESULT hr = com::MakeObject(&empty);
  settings_ = empty;
  return hr;
}

}  // namespace designer
