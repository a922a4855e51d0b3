/*
 * Turns a value's number back into its stored name. Own names come from literals already carrying
 * the prefix, so a lookup returns a view and builds no string.
 */
#include "OwnValues.h"

#include <span>

#include "ObjectValues.h"

namespace surveycore {
namespace {

// kKnownOwnNames under kOwnValuePrefix, as AppendTo gives them.
constexpr std::string_view kPrefixedNames[] = {
    "Own.AngleCorrectionOn",
    "Own.Code",
    "Own.CompensatorOn",
    "Own.Description",
    "Own.DeviceSetup0",
    "Own.DeviceSetup1",
    "Own.DeviceSetup2",
    "Own.DeviceSetup3",
    "Own.DeviceSetup4",
    "Own.DeviceSetup5",
    "Own.InclinationCross",
    "Own.InclinationLength",
    "Own.Name",
    "Own.OffsetAlong",
    "Own.OffsetRight",
    "Own.OffsetUp",
    "Own.ReflectorConstant",
    "Own.Remarks",
};
// A number found in kKnownOwnNames indexes this table too, so a name added or moved in only one of
// them stops the build.
static_assert([] {
  if (std::size(kPrefixedNames) != OwnName::kUnknown) return false;
  for (size_t i = 0; i < std::size(kPrefixedNames); ++i)
    if (!kPrefixedNames[i].starts_with(kOwnValuePrefix) ||
        kPrefixedNames[i].substr(kOwnValuePrefix.size()) != kKnownOwnNames[i])
      return false;
  return true;
}());

}  // namespace

std::string_view PrefixedOwnName(uint8_t known) {
  return kPrefixedNames[known];
}

std::string_view NumberedName(int32_t kind, uint8_t number) {
  const std::span<const std::string_view> places = AggregatedValueNames(kind);
  if (number < kFirstOwnNumber && number < places.size()) return places[number];
  // Number 129 gives 1, "Own.Code"; 146 and up, kNamedByText among them, get the empty view, which
  // keeps the index inside the table.
  if (number >= kFirstOwnNumber && number - kFirstOwnNumber < OwnName::kUnknown)
    return PrefixedOwnName(static_cast<uint8_t>(number - kFirstOwnNumber));
  return {};
}

}  // namespace surveycore
