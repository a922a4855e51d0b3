#include "OwnValues.h"

#include <algorithm>
#include <array>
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
// The same names without the prefix, as the objects give them.
constexpr auto kKnownOwnNames = [] {
  std::array<std::string_view, kUnknown> names;
  for (size_t i = 0; i < names.size(); ++i)
    names[i] = kKnownNames[i].substr(kOwnValuePrefix.size());
  return names;
}();

uint8_t KnownName(std::string_view name) {
  for (uint8_t i = 0; i < kUnknown; ++i) {
    // The length and the last letter (DeviceSetup0 to 5 differ only there) tell most names apart
    // without comparing them whole.
    const std::string_view known = kKnownOwnNames[i];
    if (known.size() == name.size() && known.back() == name.back() && known == name) return i;
  }
  return kUnknown;
}

// Gives the entry of `list` that `matches` the value, or takes it away for an empty one; false
// when there is no such entry.
template <class List, class Matches>
bool Replace(List& list, Matches&& matches, const com::Variant& value) {
  auto held = std::find_if(list.begin(), list.end(), matches);
  if (held == list.end()) return false;
  if (value.IsEmpty())
    list.erase(held);
  else
    held->value = value;
  return true;
}

}  // namespace

const com::Variant& OwnValues::Get(std::string_view name) const {
  static const com::Variant kEmpty{};
  const uint8_t known = KnownName(name);
  if (known != kUnknown) {
    auto held =
        std::find_if(known_.begin(), known_.end(), [&](const Known& k) { return k.name == known; });
    return held == known_.end() ? kEmpty : held->value;
  }
  auto held =
      std::find_if(others_.begin(), others_.end(), [&](const Other& o) { return o.name == name; });
  return held == others_.end() ? kEmpty : held->value;
}

void OwnValues::Set(std::string_view name, const com::Variant& value) {
  // An empty value reads as none held and is not stored: holding it would only take room.
  const uint8_t known = KnownName(name);
  if (known != kUnknown) {
    if (!Replace(
            known_, [&](const Known& k) { return k.name == known; }, value) &&
        !value.IsEmpty())
      known_.push_back({known, value});
  } else if (!Replace(
                 others_, [&](const Other& o) { return o.name == name; }, value) &&
             !value.IsEmpty()) {
    others_.push_back({std::string(name), value});
  }
}

void OwnValues::AppendTo(NamedValues& values) const {
  for (const Known& k : known_) values.emplace_back(std::string(kKnownNames[k.name]), k.value);
  for (const Other& o : others_)
    values.emplace_back(std::string(kOwnValuePrefix) + o.name, o.value);
}

}  // namespace surveycore
