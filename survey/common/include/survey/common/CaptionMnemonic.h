// The keyboard mnemonic of a caption: the character after a single ampersand.
#pragma once

#include <cstdint>

#include "com/Bstr.h"

namespace survey {

// The character after the caption's first run of ampersands, upper-cased, when that run is odd
// ("&&" stands for one ampersand shown); 0 for a null caption, an even first run or a run that
// ends the caption. Later ampersands do not count.
uint16_t GetMnemonicChar(const com::Bstr& caption);

}  // namespace survey
