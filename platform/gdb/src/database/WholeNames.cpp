// Names the engine would cut, refused before anything is made of them.
#include "com/ComError.h"
#include "database/ErrorSources.h"
#include "gdb/ResultCodes.h"
#include "gdb/TableLayout.h"

namespace gdb {

// Lengths count bytes, not characters, and a LongestName of 0 means no limit. The longest suffix
// counts as well, so names later built from this one also fit: with a limit of 63, a 60-byte name
// and a 5-byte suffix make 65 and are refused, and the message offers 58.
void RequireWholeName(const TableLayout& layout, const std::string& what, const std::string& name,
                      std::string_view longestSuffix) {
  const size_t longest = layout.LongestName();
  if (longest == 0 || name.size() + longestSuffix.size() <= longest) return;
  const std::string limit =
      "the server keeps at most " + std::to_string(longest) + " bytes of a name";
  std::string why;
  // A name over the limit by itself is reported alone; otherwise the message spells out the
  // derived name that overflows.
  if (name.size() > longest)
    why = "is " + std::to_string(name.size()) + " bytes long, and " + limit;
  else
    why = "is too long: '" + name + std::string(longestSuffix) + "', a name made of it, is " +
          std::to_string(name.size() + longestSuffix.size()) + " bytes long, and " + limit;
  if (!longestSuffix.empty())
    why += " (a " + what + " name of at most " + std::to_string(longest - longestSuffix.size()) +
           " bytes fits)";
  throw com::ComError(kInvalidName, "The " + what + " name '" + name + "' " + why,
                      kGeodatabaseSource);
}

}  // namespace gdb
