#include "OwnValues.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

#include "PrivateDataText.h"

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
  for (Entry& entry : entries_) FreeValue(entry);
}

std::string_view OwnValues::UnknownName(size_t index) const {
  return StoredPrivateText(entries_[index + 1].text);
}

size_t OwnValues::IndexOf(std::string_view name) const {
  const uint8_t known = KnownName(name);
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& entry = entries_[i];
    if (entry.form == Form::kName || entry.known != known) continue;
    if (known != kUnknown || UnknownName(i) == name) return i;
  }
  return entries_.size();
}

com::Variant OwnValues::Get(std::string_view name) const {
  const size_t at = IndexOf(name);
  return at == entries_.size() ? com::Variant() : ValueOf(entries_[at]);
}

void OwnValues::Set(std::string_view name, const com::Variant& value) {
  const size_t at = IndexOf(name);
  if (at < entries_.size()) {
    Entry& entry = entries_[at];
    if (value.IsEmpty()) {
      if (entry.known == kUnknown) {
        FreeValue(entries_[at + 1]);
        entries_.erase(&entries_[at + 1]);
      }
      FreeValue(entries_[at]);
      entries_.erase(&entries_[at]);
      return;
    }
    Entry replaced = entry;
    HoldValue(entry, value);
    FreeValue(replaced);
    return;
  }
  // An empty value reads as none held and is not stored: holding it would only take room.
  if (value.IsEmpty()) return;
  const uint8_t known = KnownName(name);
  Entry entry{.known = known, .form = Form::kBits, .type = VT_EMPTY, .bits = 0};
  Entry named{.known = kUnknown, .form = Form::kBits, .type = VT_EMPTY, .bits = 0};
  HoldValue(entry, value);
  try {
    if (known == kUnknown) {
      named.text = StorePrivateText(name);
      named.form = Form::kName;
    }
    // Room for both first, so that a value is never held without its name.
    const size_t needed = entries_.size() + (known == kUnknown ? 2 : 1);
    if (needed > entries_.capacity()) entries_.reserve(std::max(needed, 2 * entries_.size()));
  } catch (...) {
    FreeValue(entry);
    FreeValue(named);
    throw;
  }
  entries_.push_back(entry);
  if (known == kUnknown) entries_.push_back(named);
}

void OwnValues::AppendTo(NamedValues& values) const {
  for (const Entry& entry : entries_)
    if (entry.known != kUnknown)
      values.emplace_back(std::string(kKnownNames[entry.known]), ValueOf(entry));
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].known == kUnknown && entries_[i].form != Form::kName)
      values.emplace_back(std::string(kOwnValuePrefix).append(UnknownName(i)),
                          ValueOf(entries_[i]));
}

com::Variant OwnValues::ValueOf(const Entry& entry) {
  switch (entry.form) {
    case Form::kBits:
      return com::Variant::PlainBits(entry.type, entry.bits);
    case Form::kText:
      return com::Variant(std::string(StoredPrivateText(entry.text)));
    default:
      return *entry.variant;
  }
}

// Fills the entry's value from `value`, over the one it held; unchanged when it throws.
void OwnValues::HoldValue(Entry& entry, const com::Variant& value) {
  if (value.IsPlainBits()) {
    entry.form = Form::kBits;
    entry.type = value.vt;
    entry.bits = value.ullVal;
  } else if (PrivateValueIsPlainText(value)) {
    entry.text = StorePrivateText(value.bstrVal.str());
    entry.form = Form::kText;
  } else {
    entry.variant = new com::Variant(value);
    entry.form = Form::kVariant;
  }
}

void OwnValues::FreeValue(Entry& entry) {
  if (entry.form == Form::kText || entry.form == Form::kName)
    FreePrivateText(entry.text);
  else if (entry.form == Form::kVariant)
    delete entry.variant;
  entry.form = Form::kBits;
}

}  // namespace surveycore
