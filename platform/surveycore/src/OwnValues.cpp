#include "OwnValues.h"

#include <algorithm>
#include <iterator>

namespace surveycore {
namespace {

// The own values the objects give operations for, each under kOwnValuePrefix.
constexpr std::string_view kKnownNames[] = {
    "Own.AngleCorrectionOn", "Own.CompensatorOn", "Own.DeviceSetup0",
    "Own.DeviceSetup1",      "Own.DeviceSetup2",  "Own.DeviceSetup3",
    "Own.DeviceSetup4",      "Own.DeviceSetup5",  "Own.InclinationCross",
    "Own.InclinationLength", "Own.Name",          "Own.OffsetAlong",
    "Own.OffsetRight",       "Own.OffsetUp",      "Own.ReflectorConstant",
    "Own.Remarks",
};
constexpr uint8_t kUnknown = std::size(kKnownNames);

uint8_t KnownName(std::string_view name) {
  for (uint8_t i = 0; i < kUnknown; ++i)
    if (kKnownNames[i].substr(kOwnValuePrefix.size()) == name) return i;
  return kUnknown;
}

}  // namespace

const com::Variant& OwnValues::Get(std::string_view name) const {
  static const com::Variant kEmpty{};
  const uint8_t known = KnownName(name);
  if (known != kUnknown) {
    for (const Known& k : known_)
      if (k.name == known) return k.value;
    return kEmpty;
  }
  for (const auto& [other, value] : others_)
    if (other == name) return value;
  return kEmpty;
}

void OwnValues::Set(std::string_view name, const com::Variant& value) {
  const uint8_t known = KnownName(name);
  if (known != kUnknown) {
    auto held =
        std::find_if(known_.begin(), known_.end(), [&](const Known& k) { return k.name == known; });
    if (held == known_.end())
      known_.push_back({known, value});
    else
      held->value = value;
    return;
  }
  auto held = std::find_if(others_.begin(), others_.end(),
                           [&](const auto& other) { return other.first == name; });
  if (held == others_.end())
    others_.emplace_back(std::string(name), value);
  else
    held->second = value;
}

void OwnValues::AppendTo(NamedValues& values) const {
  for (const Known& k : known_) values.emplace_back(std::string(kKnownNames[k.name]), k.value);
  for (const auto& [name, value] : others_)
    values.emplace_back(std::string(kOwnValuePrefix) + name, value);
}

}  // namespace surveycore
