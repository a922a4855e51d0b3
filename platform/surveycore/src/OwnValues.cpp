#include "OwnValues.h"

#include <algorithm>
#include <span>

namespace surveycore {
namespace {

// kKnownOwnNames under kOwnValuePrefix, as AppendTo gives them.
constexpr std::string_view kPrefixedNames[] = {
    "Own.AngleCorrectionOn", "Own.CompensatorOn", "Own.DeviceSetup0",
    "Own.DeviceSetup1",      "Own.DeviceSetup2",  "Own.DeviceSetup3",
    "Own.DeviceSetup4",      "Own.DeviceSetup5",  "Own.InclinationCross",
    "Own.InclinationLength", "Own.Name",          "Own.OffsetAlong",
    "Own.OffsetRight",       "Own.OffsetUp",      "Own.ReflectorConstant",
    "Own.Remarks",
};
static_assert([] {
  if (std::size(kPrefixedNames) != OwnName::kUnknown) return false;
  for (size_t i = 0; i < std::size(kPrefixedNames); ++i)
    if (!kPrefixedNames[i].starts_with(kOwnValuePrefix) ||
        kPrefixedNames[i].substr(kOwnValuePrefix.size()) != kKnownOwnNames[i])
      return false;
  return true;
}());

}  // namespace

OwnValues::~OwnValues() {
  for (ValueSlot& entry : entries_) entry.Free();
}

size_t OwnValues::IndexOf(OwnName name) const {
  const uint8_t known = name.Known();
  for (size_t i = 0; i < entries_.size(); ++i) {
    const ValueSlot& entry = entries_[i];
    if (entry.form == ValueSlot::Form::kName || entry.tag != known) continue;
    if (known != OwnName::kUnknown || entries_[i + 1].Name() == name.Text()) return i;
  }
  return entries_.size();
}

com::Variant OwnValues::Get(OwnName name) const {
  const size_t at = IndexOf(name);
  return at == entries_.size() ? com::Variant() : entries_[at].Value();
}

void OwnValues::Set(OwnName name, const com::Variant& value) {
  const size_t at = IndexOf(name);
  if (at < entries_.size()) {
    if (value.IsEmpty()) {
      if (entries_[at].tag == OwnName::kUnknown) {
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
  const uint8_t known = name.Known();
  ValueSlot entry = ValueSlot::Holding(known, value);
  ValueSlot named{
      .tag = OwnName::kUnknown, .form = ValueSlot::Form::kBits, .type = VT_EMPTY, .bits = 0};
  try {
    if (known == OwnName::kUnknown) named = ValueSlot::Naming(OwnName::kUnknown, name.Text());
    // Room for both first, so that a value is never held without its name. Room for two at
    // least: a measurement holds two values whatever its book gives.
    const size_t needed = entries_.size() + (known == OwnName::kUnknown ? 2 : 1);
    if (needed > entries_.capacity())
      entries_.reserve(std::max({needed, 2 * entries_.size(), size_t{2}}));
  } catch (...) {
    entry.Free();
    named.Free();
    throw;
  }
  entries_.push_back(entry);
  if (known == OwnName::kUnknown) entries_.push_back(named);
}

std::string_view PrefixedOwnName(uint8_t known) {
  return kPrefixedNames[known];
}

std::string_view NumberedName(int32_t kind, uint8_t number) {
  const std::span<const std::string_view> places = AggregatedValueNames(kind);
  if (number < kFirstOwnNumber && number < places.size()) return places[number];
  if (number >= kFirstOwnNumber && number - kFirstOwnNumber < OwnName::kUnknown)
    return PrefixedOwnName(static_cast<uint8_t>(number - kFirstOwnNumber));
  return {};
}

void OwnValues::ReadTo(ValueSink& sink) const {
  for (const ValueSlot& entry : entries_)
    if (entry.tag != OwnName::kUnknown) sink.Own(entry.tag, {}, entry.Value());
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].tag == OwnName::kUnknown && entries_[i].form != ValueSlot::Form::kName)
      sink.Own(OwnName::kUnknown, entries_[i + 1].Name(), entries_[i].Value());
}

}  // namespace surveycore
