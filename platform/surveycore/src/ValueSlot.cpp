/*
 * Packs a tagged value or a name into a slot in the cheapest form that holds it: plain bits,
 * stored private text, or a variant on the heap. `form` tells which member is live, so reading and
 * freeing both go by it.
 */
#include "ValueSlot.h"

#include <string>

#include "PrivateDataText.h"

namespace surveycore {

ValueSlot ValueSlot::Holding(uint8_t tag, const com::Variant& value) {
  if (value.IsPlainBits())
    return {.tag = tag, .form = Form::kBits, .type = value.vt, .bits = value.ullVal};
  if (PrivateValueIsPlainText(value))
    return {.tag = tag,
            .form = Form::kText,
            .type = VT_BSTR,
            .text = StorePrivateText(value.bstrVal.str())};
  return {.tag = tag, .form = Form::kVariant, .type = value.vt, .variant = new com::Variant(value)};
}

ValueSlot ValueSlot::Naming(uint8_t tag, std::string_view name) {
  return {.tag = tag, .form = Form::kName, .type = VT_EMPTY, .text = StorePrivateText(name)};
}

com::Variant ValueSlot::Value() const {
  switch (form) {
    case Form::kBits:
      return com::Variant::PlainBits(type, bits);
    case Form::kText:
      return com::Variant(std::string(StoredPrivateText(text)));
    case Form::kVariant:
      return *variant;
    // A slot that holds a name has no value and reads as empty.
    default:
      return com::Variant();
  }
}

// Valid just for the two text forms.
std::string_view ValueSlot::Name() const {
  return StoredPrivateText(text);
}

void ValueSlot::Free() {
  if (form == Form::kText || form == Form::kName)
    FreePrivateText(text);
  else if (form == Form::kVariant)
    delete variant;
  // Back to empty bits, so freeing again releases nothing twice.
  form = Form::kBits;
  type = VT_EMPTY;
  bits = 0;
}

}  // namespace surveycore
