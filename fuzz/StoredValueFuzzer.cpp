// The decoder of the values a schematic dataset stores: damaged bytes are refused with a
// ComError, and what decodes encodes again.
#include <cstdint>

#include "ValueCodec.h"
#include "com/ComError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    com::Variant value = schematic::DecodeValue(schematic::Bytes(data, data + size));
    schematic::EncodeValue(value);
  } catch (const com::ComError&) {
  }
  return 0;
}
