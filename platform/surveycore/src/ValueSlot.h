// ValueSlot: one value a survey object keeps itself, in 16 bytes: a number in its bits, a text
// in a pooled block of its characters, any other value (an object, an array) as a variant of its
// own. One byte is the holder's, to number the value's name with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "com/Variant.h"

namespace surveycore {

struct ValueSlot {
  // kName: no value, but a name the holder keeps as text.
  enum class Form : uint8_t { kBits, kText, kVariant, kName };

  // A slot holding `value`; throws std::bad_alloc, holding nothing, when there is no room.
  static ValueSlot Holding(uint8_t tag, const com::Variant& value);
  static ValueSlot Naming(uint8_t tag, std::string_view name);

  com::Variant Value() const;
  std::string_view Name() const;  // of a kName slot
  // Gives back what the slot holds; it then holds an empty number.
  void Free();

  uint8_t tag;
  Form form;
  VARTYPE type;  // of the bits
  union {
    uint64_t bits;
    std::byte* text;  // for kText and kName
    com::Variant* variant;
  };
};
static_assert(sizeof(ValueSlot) == 16);

}  // namespace surveycore
