// A property set kept in a small text file: one "key=value" a line, in the set's order; lines
// that are empty or start with '#' are comments. Values are texts, with "\n", "\r" and "\\"
// escapes for line breaks and backslashes (a backslash before any other character is kept as
// written); spaces around the key are not part of it, and keys ignore letter case.
#pragma once

#include <string>

#include "com/ComPtr.h"
#include "com/PropertySet.h"

namespace pagehost {

// Throws HostFailure for a missing file, one that is not a regular file (a FIFO or a device is
// not waited on) or a line without '='.
com::ComPtr<IPropertySet> ReadPropertySetFile(const std::string& path);
// Writes the set's values as texts: the lines of a key whose value changed take the new value in
// place, new keys follow in the set's order, every other line stays as written; with nothing
// changed nothing is written. The file (a symlink's target) is replaced whole, keeping its owner
// and mode, so a failed write leaves it as it was; throws HostFailure then.
void WritePropertySetFile(const std::string& path, IPropertySet* set);

}  // namespace pagehost
