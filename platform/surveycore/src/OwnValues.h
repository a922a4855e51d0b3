// OwnValues: the values a survey object keeps itself, beside those of the object it aggregates.
// An import makes a survey object for every record of a book and each holds a few values, so
// they are one pointer to a short list of pooled entries: a number or a text is kept in its
// bits or its characters rather than in a variant, and a name the objects know is a number into
// one table of those names. Only another name (one a file holds) is kept as text, in an entry of
// its own after its value's, and only another value (an object, an array) as a variant of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "ObjectValues.h"
#include "ShortList.h"
#include "ValueSlot.h"
#include "com/Variant.h"

namespace surveycore {

// The own values the objects give operations for.
inline constexpr std::string_view kKnownOwnNames[] = {
    "AngleCorrectionOn", "CompensatorOn", "DeviceSetup0",
    "DeviceSetup1",      "DeviceSetup2",  "DeviceSetup3",
    "DeviceSetup4",      "DeviceSetup5",  "InclinationCross",
    "InclinationLength", "Name",          "OffsetAlong",
    "OffsetRight",       "OffsetUp",      "ReflectorConstant",
    "Remarks",
};

// The name of an own value with its number in kKnownOwnNames (kUnknown for another), looked up
// once: a name written in the code is numbered as the code is compiled, so the objects' own
// operations compare no text.
class OwnName {
 public:
  static constexpr uint8_t kUnknown = std::size(kKnownOwnNames);

  template <size_t N>
  consteval OwnName(const char (&name)[N]) : OwnName(std::string_view(name, N - 1)) {}
  // A name known only as the program runs, one a file holds.
  static constexpr OwnName Of(std::string_view name) { return OwnName(name); }

  std::string_view Text() const { return text_; }
  uint8_t Known() const { return known_; }

 private:
  constexpr explicit OwnName(std::string_view name) : text_(name), known_(NumberOf(name)) {}
  static constexpr uint8_t NumberOf(std::string_view name) {
    for (uint8_t i = 0; i < kUnknown; ++i) {
      // The length and the last letter (DeviceSetup0 to 5 differ only there) tell most names
      // apart without comparing them whole.
      const std::string_view known = kKnownOwnNames[i];
      if (known.size() == name.size() && known.back() == name.back() && known == name) return i;
    }
    return kUnknown;
  }

  std::string_view text_;
  uint8_t known_;
};

// A known own name after kOwnValuePrefix, as stored: `known` below OwnName::kUnknown.
std::string_view PrefixedOwnName(uint8_t known);

// A value's name as a number, where its source knew it: below kFirstOwnNumber its place in
// AggregatedValueNames, from there kFirstOwnNumber and a known own name's number;
// kNamedByText for another name, known by its text alone.
inline constexpr uint8_t kFirstOwnNumber = 128;
inline constexpr uint8_t kNamedByText = 255;
static_assert(kFirstOwnNumber + OwnName::kUnknown < kNamedByText);
// The name, as stored, of a value of an object of `kind` numbered `number`; empty for a number
// that names none.
std::string_view NumberedName(int32_t kind, uint8_t number);

class OwnValues {
 public:
  OwnValues() = default;
  OwnValues(const OwnValues&) = delete;
  OwnValues& operator=(const OwnValues&) = delete;
  ~OwnValues();

  // The value held under `name`; empty when there is none.
  com::Variant Get(OwnName name) const;
  // Holds `value` under `name`, in place of the one held before.
  void Set(OwnName name, const com::Variant& value);
  // Gives `sink` every value: those under known names first, each group in the order the values
  // were put (one put again keeps its place; one taken away and put again comes last).
  void ReadTo(ValueSink& sink) const;

 private:
  // The slot of the name's value; size() when none holds it. A slot's tag is its name's number
  // in kKnownOwnNames, or kUnknown: then the next slot holds the name (a kName slot).
  size_t IndexOf(OwnName name) const;

  ShortList<ValueSlot> entries_;
};

}  // namespace surveycore
