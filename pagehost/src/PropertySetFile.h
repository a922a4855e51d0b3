// A property set kept in a small text file: one "key=value" a line, in the set's order; lines
// that are empty or start with '#' are comments. Values are texts, with "\n", "\r" and "\\"
// escapes for line breaks and backslashes (a backslash before any other character is kept as
// written); spaces around the key are not part of it, and keys ignore letter case.
#pragma once

#include <string>
#include <unordered_map>

#include "com/ComPtr.h"
#include "com/PropertySet.h"

namespace pagehost {

// Throws HostFailure for a missing file, one that is not a regular file (a FIFO or a device is
// not waited on) or a line without '='.
com::ComPtr<IPropertySet> ReadPropertySetFile(const std::string& path);
// The set's values as texts, by key folded to one letter case.
using PropertyTexts = std::unordered_map<std::u32string, std::string>;
PropertyTexts TextsOf(IPropertySet* set);

// Writes the set's values as texts: the lines of a key whose value changed take the new value in
// place, new keys follow in the set's order, every other line stays as written; with nothing
// changed nothing is written. A key the file lacks whose value is the one `shown` gives it (what a
// page showed for a missing key) is not written: the person did not set it. The file (a
// symlink's target) is replaced whole, keeping its owner and mode, so a failed write leaves it as
// it was; throws HostFailure then.
void WritePropertySetFile(const std::string& path, IPropertySet* set,
                          const PropertyTexts& shown = {});

}  // namespace pagehost
