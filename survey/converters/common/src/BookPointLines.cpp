/*
 * Looks up one of the two lines kept for a point's name, chosen by `height`; an unknown name or a
 * line that is not positive gives 0 and S_FALSE.
 */
#include "survey/converters/BookPointLines.h"

namespace survey::converters {

HRESULT BookPointLines::PointLine(const com::Bstr& name, VARIANT_BOOL height, int32_t* line) {
  if (!line) return E_POINTER;
  *line = 0;
  if (const Lines* found = lines_.Find(name.str()))
    *line = height != VARIANT_FALSE ? found->raised : found->placed;
  return *line > 0 ? S_OK : S_FALSE;
}

}  // namespace survey::converters
