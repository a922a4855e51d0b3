// FoldLineBreaks: the query text as the data source gets it and as OK stores it, on one line.
// The multi-line box hands back CR LF between lines; each line break becomes one blank.
#pragma once

#include <string>

namespace designer {

// A CR LF pair becomes one blank and so does a lone CR (the character after it is kept); an LF
// without a CR before it stays.
std::string FoldLineBreaks(const std::string& text);

}  // namespace designer
