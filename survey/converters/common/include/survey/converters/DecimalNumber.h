// The numbers of a field book: decimal texts with "." as their point whatever the user's locale,
// read as std::from_chars reads them, but sooner for the plain numbers most fields hold.
#pragma once

#include <optional>
#include <string_view>

namespace survey::converters {

// The whole of `text` as a finite number of from_chars' general format (no "+", no blanks);
// nullopt when it does not read whole or the number is not finite.
std::optional<double> ReadDecimal(std::string_view text);

}  // namespace survey::converters
