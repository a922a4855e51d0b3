// A stand-in for the ODBC driver manager, linked into a fuzz target: it defines the ODBC
// functions the data sources call, so that they, not unixODBC's, answer, each from the next
// bytes given here. Apart from the target's code, as the driver manager's headers declare
// Windows types of their own.
#pragma once

#include <string_view>

namespace fuzz {

// The bytes the calls answer from, until the next call of this; kept by the caller.
void AnswerOdbcCallsFrom(std::string_view bytes);

}  // namespace fuzz
