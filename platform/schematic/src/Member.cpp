/*
 * Refuse throws a com::ComError with "Schematic" as its source, which Member turns into an
 * HRESULT.
 */
#include "Member.h"

namespace schematic {

void Refuse(HRESULT hr, const std::string& description) {
  throw com::ComError(hr, description, "Schematic");
}

}  // namespace schematic
