// The values a stored survey object keeps in the coordinate, measurement or setup object it
// aggregates, read and written by name through that object's interfaces.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "com/Unknown.h"
#include "com/Variant.h"

namespace surveycore {

using NamedValues = std::vector<std::pair<std::string, com::Variant>>;

// A survey object's own values are stored beside the aggregated object's under this prefix.
inline constexpr std::string_view kOwnValuePrefix = "Own.";

// A value as an object set aside holds it: a number's type and eight bytes (as
// com::Variant::IsPlainBits tells of one), or a text's characters.
struct PlainValue {
  static PlainValue Number(VARTYPE type, uint64_t bits) { return {type, bits, false, {}}; }
  static PlainValue Text(std::string_view text) { return {VT_BSTR, 0, true, text}; }

  VARTYPE type = VT_EMPTY;  // VT_BSTR for a text
  uint64_t bits = 0;        // a number's
  bool isText = false;
  std::string_view text;

  com::Variant Made() const;
  // `value` becomes the value, keeping the room its text has.
  void Into(com::Variant& value) const;
};

// Takes a survey object's values one by one, each named by a number rather than by its text:
// setting a row aside or into slots compares no names.
class ValueSink {
 public:
  // A value of the aggregated object, `place` its name's in AggregatedValueNames.
  virtual void Aggregated(uint8_t place, com::Variant&& value) = 0;
  // An own value: `known` its name's number in kKnownOwnNames (OwnValues.h), or the number past
  // them with `name`, its name without kOwnValuePrefix.
  virtual void Own(uint8_t known, std::string_view name, com::Variant&& value) = 0;
  // As Aggregated and Own, of a plain value: a sink that takes one as it is makes no variant.
  virtual void PlainAggregated(uint8_t place, const PlainValue& value) {
    Aggregated(place, value.Made());
  }
  virtual void PlainOwn(uint8_t known, std::string_view name, const PlainValue& value) {
    Own(known, name, value.Made());
  }

 protected:
  ~ValueSink() = default;
};

// Gives `sink` the values of an object of `kind` (SurveyObjectKind), asked of `object`'s
// interfaces in the order of AggregatedValueNames; values it cannot give, and empty ones, are
// left out.
void ReadAggregatedValues(IUnknown* object, int32_t kind, ValueSink& sink);
// The names ReadAggregatedValues may give for an object of `kind`, in the order it gives them;
// none for another kind. At most 255.
std::span<const std::string_view> AggregatedValueNames(int32_t kind);
// Puts the values that `object` has an operation for; the others are ignored.
void WriteAggregatedValues(IUnknown* object, int32_t kind, const NamedValues& values);

}  // namespace surveycore
