#include "OwnValues.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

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

}  // namespace

OwnValues::~OwnValues() {
  for (ValueSlot& entry : entries_) entry.Free();
}

size_t OwnValues::IndexOf(std::string_view name) const {
  const uint8_t known = KnownName(name);
  for (size_t i = 0; i < entries_.size(); ++i) {
    const ValueSlot& entry = entries_[i];
    if (entry.form == ValueSlot::Form::kName || entry.tag != known) continue;
    if (known != kUnknown || entries_[i + 1].Name() == name) return i;
  }
  return entries_.size();
}

com::Variant OwnValues::Get(std::string_view name) const {
  const size_t at = IndexOf(name);
  return at == entries_.size() ? com::Variant() : entries_[at].Value();
}

void OwnValues::Set(std::string_view name, const com::Variant& value) {
  const size_t at = IndexOf(name);
  if (at < entries_.size()) {
    if (value.IsEmpty()) {
      if (entries_[at].tag == kUnknown) {
        entries_[at + 1].Free();
        entries_.erase(&entries_[at + 1]);
      }
      entries_[at].Free();
      entries_.erase(&entries_[at]);
      return;
    }
    ValueSlot replaced = entries_[at];
    entries_[at] = ValueSlot::Holding(replaced.tag, value);
    replaced.Free();
    return;
  }
  // An empty value reads as none held and is not stored: holding it would only take room.
  if (value.IsEmpty()) return;
  const uint8_t known = KnownName(name);
  ValueSlot entry = ValueSlot::Holding(known, value);
  ValueSlot named{.tag = kUnknown, .form = ValueSlot::Form::kBits, .type = VT_EMPTY, .bits = 0};
  try {
    if (known == kUnknown) named = ValueSlot::Naming(kUnknown, name);
    // Room for both first, so that a value is never held without its name.
    const size_t needed = entries_.size() + (known == kUnknown ? 2 : 1);
    if (needed > entries_.capacity()) entries_.reserve(std::max(needed, 2 * entries_.size()));
  } catch (...) {
    entry.Free();
    named.Free();
    throw;
  }
  entries_.push_back(entry);
  if (known == kUnknown) entries_.push_back(named);
}

void OwnValues::AppendTo(NamedValues& values) const {
  for (const ValueSlot& entry : entries_)
    if (entry.tag != kUnknown)
      values.emplace_back(std::string(kKnownNames[entry.tag]), entry.Value());
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].tag == kUnknown && entries_[i].form != ValueSlot::Form::kName)
      values.emplace_back(std::string(kOwnValuePrefix).append(entries_[i + 1].Name()),
                          entries_[i].Value());
}

}  // namespace surveycore
