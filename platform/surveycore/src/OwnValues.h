// The names of the values a survey object keeps itself, beside those of the object it aggregates:
// a name the objects know is a number into one table of those names, so that the objects' own
// operations compare no text (HeldValues.h holds the values).
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace surveycore {

// The own values the objects give operations for.
inline constexpr std::string_view kKnownOwnNames[] = {
    "AngleCorrectionOn",
    "Code",
    "CompensatorOn",
    "Description",
    "DeviceSetup0",
    "DeviceSetup1",
    "DeviceSetup2",
    "DeviceSetup3",
    "DeviceSetup4",
    "DeviceSetup5",
    "InclinationCross",
    "InclinationLength",
    "Name",
    "OffsetAlong",
    "OffsetRight",
    "OffsetUp",
    "ReflectorConstant",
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

}  // namespace surveycore
