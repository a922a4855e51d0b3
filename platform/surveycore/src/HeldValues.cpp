#include "HeldValues.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "PrivateDataText.h"
#include "com/ObjectPool.h"

namespace surveycore {
namespace {

// An entry is a head (its tag and its form, and a text's size: a byte, or kLongSize and 2 bytes
// from 255 on), then, for kNamedByText, its name (length in 4 bytes, then the characters), then
// its value: kBits a type (2 bytes) and 8 bytes; kDouble (a point's easting, northing and height)
// its 8 bytes; kText the characters; kVariant a pointer to the variant; kPosition two doubles. The
// entries follow one another without gaps, so that a point's few short texts take a few bytes
// each, and a walk steps over an entry by its head; they are read and written by copies, as their
// numbers stand at any offset.
enum class Form : uint8_t { kBits, kDouble, kText, kVariant, kPosition };

struct EntryHead {
  uint8_t tag;
  Form form;
  uint16_t size;  // of the value
};

constexpr uint8_t kLongSize = 0xFF;

// The tag of a point's position, which is no value.
constexpr uint8_t kPositionTag = kNamedByText - 1;
static_assert(kFirstOwnNumber + OwnName::kUnknown < kPositionTag);

// A longer text is a variant of its own.
constexpr size_t kLongestHeldText = std::numeric_limits<uint16_t>::max();
// The room a block is first given: a point's name, code and note, a measurement's few values.
constexpr size_t kFirstRoom = 48;

template <class T>
void Put(std::byte*& out, const T& value) {
  std::memcpy(out, &value, sizeof value);
  out += sizeof value;
}

template <class T>
T Take(const std::byte*& in) {
  T value;
  std::memcpy(&value, in, sizeof value);
  in += sizeof value;
  return value;
}

// The size of a value of each form, by its number (kText's is in its head).
constexpr uint16_t kFixedSizes[] = {sizeof(VARTYPE) + sizeof(uint64_t), sizeof(uint64_t), 0,
                                    sizeof(com::Variant*), 2 * sizeof(double)};

uint16_t FixedSize(Form form) {
  return kFixedSizes[static_cast<uint8_t>(form)];
}

size_t HeadBytes(const EntryHead& head) {
  return 2 + (head.form != Form::kText ? 0 : head.size < kLongSize ? 1 : 1 + sizeof head.size);
}

void PutHead(std::byte*& out, const EntryHead& head) {
  Put(out, head.tag);
  Put(out, head.form);
  if (head.form != Form::kText) return;
  if (head.size < kLongSize) return Put(out, static_cast<uint8_t>(head.size));
  Put(out, kLongSize);
  Put(out, head.size);
}

// Inline: every walk over the entries reads their heads.
[[gnu::always_inline]] inline EntryHead TakeHead(const std::byte*& in) {
  EntryHead head{};
  head.tag = Take<uint8_t>(in);
  head.form = Take<Form>(in);
  if (head.form != Form::kText) {
    head.size = FixedSize(head.form);
  } else if (const auto size = Take<uint8_t>(in); size < kLongSize) {
    head.size = size;
  } else {
    head.size = Take<uint16_t>(in);
  }
  return head;
}

// An entry to be written.
struct Encoded {
  EntryHead head;
  std::string_view name;  // for kNamedByText
  VARTYPE type = VT_EMPTY;
  uint64_t bits = 0;
  std::string_view text;
  com::Variant* variant = nullptr;  // made here; the entry takes it
  std::pair<double, double> position{};

  Encoded(uint8_t tag, std::string_view name, const com::Variant& value)
      : head{tag, Form::kBits, FixedSize(Form::kBits)}, name(name), type(value.vt) {
    if (value.IsPlainBits()) {
      bits = value.ullVal;
      if (type == VT_R8) {
        head.form = Form::kDouble;
        head.size = FixedSize(Form::kDouble);
      }
    } else if (PrivateValueIsPlainText(value) && value.bstrVal.str().size() <= kLongestHeldText) {
      text = value.bstrVal.str();
      head.form = Form::kText;
      head.size = static_cast<uint16_t>(text.size());
    } else {
      variant = new com::Variant(value);
      head.form = Form::kVariant;
      head.size = FixedSize(Form::kVariant);
    }
  }
  Encoded(uint8_t tag, std::string_view name, const com::Bstr& value)
      : head{tag, Form::kText, 0}, name(name), type(VT_BSTR) {
    if (value.str().size() <= kLongestHeldText) {
      text = value.str();
      head.size = static_cast<uint16_t>(text.size());
    } else {
      variant = new com::Variant(value);
      head.form = Form::kVariant;
      head.size = FixedSize(Form::kVariant);
    }
  }
  explicit Encoded(std::pair<double, double> at)
      : head{kPositionTag, Form::kPosition, FixedSize(Form::kPosition)}, position(at) {}

  size_t Size() const {
    return HeadBytes(head) + (head.tag == kNamedByText ? sizeof(uint32_t) + name.size() : 0) +
           head.size;
  }

  void WriteTo(std::byte* out) const {
    PutHead(out, head);
    if (head.tag == kNamedByText) {
      Put(out, static_cast<uint32_t>(name.size()));
      std::memcpy(out, name.data(), name.size());
      out += name.size();
    }
    switch (head.form) {
      case Form::kBits:
        Put(out, type);
        Put(out, bits);
        break;
      case Form::kDouble:
        Put(out, bits);
        break;
      case Form::kText:
        std::memcpy(out, text.data(), text.size());
        break;
      case Form::kVariant:
        Put(out, variant);
        break;
      default:
        Put(out, position.first);
        Put(out, position.second);
    }
  }
};

// An entry read from the bytes at an offset.
struct EntryView {
  EntryHead head;
  std::string_view name;
  const std::byte* value;  // what follows the name
  size_t length;           // of the whole entry

  uint8_t Tag() const { return head.tag; }

  [[gnu::always_inline]] static EntryView Read(const std::byte* at) {
    const std::byte* in = at;
    EntryView view{};
    view.head = TakeHead(in);
    if (view.head.tag == kNamedByText) {
      const auto length = Take<uint32_t>(in);
      view.name = {reinterpret_cast<const char*>(in), length};
      in += length;
    }
    view.value = in;
    view.length = static_cast<size_t>(in - at) + view.head.size;
    return view;
  }

  com::Variant Value() const {
    const std::byte* in = value;
    switch (head.form) {
      case Form::kBits: {
        const auto type = Take<VARTYPE>(in);
        return com::Variant::PlainBits(type, Take<uint64_t>(in));
      }
      case Form::kDouble:
        return com::Variant::PlainBits(VT_R8, Take<uint64_t>(in));
      case Form::kText:
        return com::Variant(std::string(reinterpret_cast<const char*>(in), head.size));
      default:
        return *Variant();
    }
  }
  // Hands the value to `plain` as a PlainValue where it is one, else to `made` as a variant.
  template <class Plain, class Made>
  void Hand(Plain plain, Made made) const {
    const std::byte* in = value;
    switch (head.form) {
      case Form::kBits: {
        const auto type = Take<VARTYPE>(in);
        return plain(PlainValue::Number(type, Take<uint64_t>(in)));
      }
      case Form::kDouble:
        return plain(PlainValue::Number(VT_R8, Take<uint64_t>(in)));
      case Form::kText:
        return plain(PlainValue::Text({reinterpret_cast<const char*>(in), head.size}));
      default:
        return made(Value());
    }
  }
  com::Variant* Variant() const {
    if (head.form != Form::kVariant) return nullptr;
    const std::byte* in = value;
    return Take<com::Variant*>(in);
  }
  std::pair<double, double> Position() const {
    const std::byte* in = value;
    const auto x = Take<double>(in);
    return {x, Take<double>(in)};
  }
};

}  // namespace

// Packed, the values are their head and entries; pooled, the head follows the room for entries
// the block has, so that a packed block has no room to tell.
struct HeldValues::Head {
  uint32_t used;  // bytes of the entries after the head
};

namespace {

constexpr size_t kRoomBytes = sizeof(uint32_t);

std::byte* PooledStart(void* head) {
  return static_cast<std::byte*>(head) - kRoomBytes;
}

}  // namespace

size_t HeldValues::Capacity() const {
  if (!block_) return 0;
  uint32_t room;
  std::memcpy(&room, PooledStart(block_), sizeof room);
  return room;
}

HeldValues::Head* HeldValues::NewBlock(size_t room, size_t used) {
  std::byte* start =
      room > std::numeric_limits<uint32_t>::max()
          ? nullptr
          : static_cast<std::byte*>(com::PoolAllocate(kRoomBytes + sizeof(Head) + room));
  if (!start) return nullptr;
  const auto capacity = static_cast<uint32_t>(room);
  std::memcpy(start, &capacity, sizeof capacity);
  return new (start + kRoomBytes) Head{static_cast<uint32_t>(used)};
}

void HeldValues::FreeBlock() noexcept {
  com::PoolFree(PooledStart(block_), kRoomBytes + sizeof(Head) + Capacity());
  block_ = nullptr;
}

HeldValues::~HeldValues() {
  DropIf([](uint8_t) { return true; });
}

void HeldValues::TakeBack(void* block) noexcept {
  DropIf([](uint8_t) { return true; });
  block_ = static_cast<Head*>(block);
}

size_t HeldValues::Used() const {
  return block_ ? block_->used : 0;
}

template <class Visit>
void HeldValues::ForEach(Visit visit) const {
  if (!block_) return;
  const auto* bytes = reinterpret_cast<const std::byte*>(block_ + 1);
  for (size_t at = 0; at < block_->used;) {
    const EntryView entry = EntryView::Read(bytes + at);
    if (!visit(at, entry)) return;
    at += entry.length;
  }
}

size_t HeldValues::Find(uint8_t tag, std::string_view name) const {
  size_t found = Used();
  ForEach([&](size_t at, const EntryView& entry) {
    if (entry.Tag() != tag || (tag == kNamedByText && entry.name != name)) return true;
    found = at;
    return false;
  });
  return found;
}

size_t HeldValues::LengthAt(size_t at) const {
  return at < Used() ? EntryView::Read(reinterpret_cast<const std::byte*>(block_ + 1) + at).length
                     : 0;
}

template <class Encode>
void HeldValues::Splice(size_t at, size_t replaced, Encode encode) {
  const size_t used = Used();
  auto* bytes = block_ ? reinterpret_cast<std::byte*>(block_ + 1) : nullptr;
  com::Variant* dropped = replaced ? EntryView::Read(bytes + at).Variant() : nullptr;
  const std::optional<Encoded> encoded = encode();
  const size_t length = encoded ? encoded->Size() : 0;
  const size_t needed = used - replaced + length;
  if (needed > Capacity()) {
    // The room grows by half again, so that values put one by one move the entries a few times.
    Head* grown = NewBlock(std::max(needed + needed / 2, kFirstRoom), 0);
    if (!grown) {
      if (encoded) delete encoded->variant;
      throw std::bad_alloc();
    }
    auto* moved = reinterpret_cast<std::byte*>(grown + 1);
    if (used) {
      std::memcpy(moved, bytes, at);
      std::memcpy(moved + at + length, bytes + at + replaced, used - at - replaced);
      FreeBlock();
    }
    block_ = grown;
    bytes = moved;
  } else if (length != replaced) {
    std::memmove(bytes + at + length, bytes + at + replaced, used - at - replaced);
  }
  delete dropped;
  if (needed == 0) {
    if (block_) FreeBlock();
    return;
  }
  block_->used = static_cast<uint32_t>(needed);
  if (encoded) encoded->WriteTo(bytes + at);
}

template <class Drop>
void HeldValues::DropIf(Drop drop) noexcept {
  if (!block_) return;
  auto* bytes = reinterpret_cast<std::byte*>(block_ + 1);
  size_t kept = 0;
  for (size_t at = 0; at < block_->used;) {
    const EntryView entry = EntryView::Read(bytes + at);
    if (drop(entry.Tag())) {
      delete entry.Variant();
    } else {
      if (kept != at) std::memmove(bytes + kept, bytes + at, entry.length);
      kept += entry.length;
    }
    at += entry.length;
  }
  if (kept == 0) return FreeBlock();
  block_->used = static_cast<uint32_t>(kept);
}

namespace {

uint8_t OwnTag(OwnName name) {
  return name.Known() == OwnName::kUnknown ? kNamedByText
                                           : static_cast<uint8_t>(kFirstOwnNumber + name.Known());
}

}  // namespace

com::Variant HeldValues::Own(OwnName name) const {
  const uint8_t tag = OwnTag(name);
  com::Variant value;
  ForEach([&](size_t, const EntryView& entry) {
    if (entry.Tag() != tag || (tag == kNamedByText && entry.name != name.Text())) return true;
    value = entry.Value();
    return false;
  });
  return value;
}

template <class Encode>
void HeldValues::PutOwn(OwnName name, bool drop, Encode encode) {
  const uint8_t tag = OwnTag(name);
  const size_t at = Find(tag, name.Text());
  if (at == Used() && drop) return;
  Splice(at, LengthAt(at),
         [&] { return drop ? std::nullopt : std::optional<Encoded>(encode(tag)); });
}

void HeldValues::SetOwn(OwnName name, const com::Variant& value) {
  PutOwn(name, value.IsEmpty(), [&](uint8_t tag) { return Encoded(tag, name.Text(), value); });
}

void HeldValues::SetOwnText(OwnName name, const com::Bstr& text) {
  PutOwn(name, text.IsNull(), [&](uint8_t tag) { return Encoded(tag, name.Text(), text); });
}

void HeldValues::ReadOwnTo(ValueSink& sink) const {
  auto give = [&](uint8_t known, std::string_view name, const EntryView& entry) {
    entry.Hand([&](const PlainValue& value) { sink.PlainOwn(known, name, value); },
               [&](com::Variant&& value) { sink.Own(known, name, std::move(value)); });
  };
  bool named = false;
  ForEach([&](size_t, const EntryView& entry) {
    if (entry.Tag() >= kFirstOwnNumber && entry.Tag() < kPositionTag)
      give(static_cast<uint8_t>(entry.Tag() - kFirstOwnNumber), {}, entry);
    named |= entry.Tag() == kNamedByText;
    return true;
  });
  if (!named) return;
  ForEach([&](size_t, const EntryView& entry) {
    if (entry.Tag() == kNamedByText) give(OwnName::kUnknown, entry.name, entry);
    return true;
  });
}

void HeldValues::PutAggregated(uint8_t place, const com::Variant& value) {
  // Before the first of a later place; the other entries are passed over.
  size_t at = Used();
  size_t replaced = 0;
  ForEach([&](size_t offset, const EntryView& entry) {
    if (entry.Tag() >= kFirstOwnNumber || entry.Tag() < place) return true;
    at = offset;
    if (entry.Tag() == place) replaced = entry.length;
    return false;
  });
  if (!replaced && value.IsEmpty()) return;
  Splice(at, replaced, [&] {
    return value.IsEmpty() ? std::nullopt : std::optional<Encoded>(std::in_place, place, "", value);
  });
}

void HeldValues::AppendAggregated(std::span<const std::pair<uint8_t, com::Variant>> values) {
  std::vector<Encoded> encoded;
  encoded.reserve(values.size());
  size_t room = Used();
  try {
    for (const auto& [place, value] : values) {
      if (value.IsEmpty()) continue;
      room += encoded.emplace_back(place, "", value).Size();
    }
    // One block of just the room they all take.
    if (room > Capacity()) {
      Head* grown = NewBlock(room, Used());
      if (!grown) throw std::bad_alloc();
      if (block_) {
        std::memcpy(grown + 1, block_ + 1, block_->used);
        FreeBlock();
      }
      block_ = grown;
    }
  } catch (...) {
    for (const Encoded& entry : encoded) delete entry.variant;
    throw;
  }
  if (encoded.empty()) return;
  auto* bytes = reinterpret_cast<std::byte*>(block_ + 1);
  for (const Encoded& entry : encoded) {
    entry.WriteTo(bytes + block_->used);
    block_->used += static_cast<uint32_t>(entry.Size());
  }
}

void HeldValues::ReadAggregatedTo(ValueSink& sink) const {
  ForEach([&](size_t, const EntryView& entry) {
    if (entry.Tag() < kFirstOwnNumber)
      entry.Hand([&](const PlainValue& value) { sink.PlainAggregated(entry.Tag(), value); },
                 [&](com::Variant&& value) { sink.Aggregated(entry.Tag(), std::move(value)); });
    return true;
  });
}

bool HeldValues::HoldsAggregated() const {
  bool held = false;
  ForEach([&](size_t, const EntryView& entry) {
    held = entry.Tag() < kFirstOwnNumber;
    return !held;
  });
  return held;
}

void HeldValues::DropAggregated() noexcept {
  DropIf([](uint8_t tag) { return tag < kFirstOwnNumber; });
}

// The position is the first entry, where a point has one: it is read without a walk.
std::optional<std::pair<double, double>> HeldValues::Position() const {
  if (!block_) return std::nullopt;
  const EntryView first = EntryView::Read(reinterpret_cast<const std::byte*>(block_ + 1));
  return first.Tag() == kPositionTag ? std::optional(first.Position()) : std::nullopt;
}

void HeldValues::SetPosition(std::optional<std::pair<double, double>> position) {
  const size_t held = Position() ? LengthAt(0) : 0;
  if (!held && !position) return;
  Splice(0, held, [&] { return position ? std::optional<Encoded>(*position) : std::nullopt; });
}

size_t HeldValues::PackedSize() const noexcept {
  return PackedSize(block_);
}

size_t HeldValues::PackedSize(const void* packed) noexcept {
  return packed ? sizeof(Head) + static_cast<const Head*>(packed)->used : 0;
}

void HeldValues::PackInto(void* out) noexcept {
  if (!block_) return;
  std::memcpy(out, block_, PackedSize());
  FreeBlock();
}

void HeldValues::TakeFrom(const void* packed) {
  Head* taken = nullptr;
  if (const size_t size = PackedSize(packed)) {
    taken = NewBlock(size - sizeof(Head), 0);
    if (!taken) throw std::bad_alloc();
    std::memcpy(taken, packed, size);
  }
  DropIf([](uint8_t) { return true; });
  block_ = taken;
}

void HeldValues::CopyFrom(const void* packed) {
  HeldValues copy;
  copy.TakeFrom(packed);
  if (!copy.block_) return std::swap(block_, copy.block_);
  // The copy's variants are its own: its entries name none until each is made.
  auto* bytes = reinterpret_cast<std::byte*>(copy.block_ + 1);
  const auto* from = static_cast<const std::byte*>(packed) + sizeof(Head);
  auto variants = [&](auto each) {
    copy.ForEach([&](size_t at, const EntryView& entry) {
      if (entry.head.form == Form::kVariant)
        each(bytes + (entry.value - bytes), EntryView::Read(from + at).Variant());
      return true;
    });
  };
  variants([](std::byte* out, com::Variant*) { Put(out, static_cast<com::Variant*>(nullptr)); });
  variants([](std::byte* out, com::Variant* variant) { Put(out, new com::Variant(*variant)); });
  std::swap(block_, copy.block_);
}

void HeldValues::DropPacked(void* packed) noexcept {
  HeldValues values;
  values.block_ = static_cast<Head*>(packed);
  values.ForEach([](size_t, const EntryView& entry) {
    delete entry.Variant();
    return true;
  });
  values.block_ = nullptr;
}

void HeldValues::Fit() noexcept {
  if (!block_ || Capacity() == block_->used) return;
  Head* fitted = NewBlock(block_->used, block_->used);
  if (!fitted) return;
  std::memcpy(fitted + 1, block_ + 1, block_->used);
  FreeBlock();
  block_ = fitted;
}

}  // namespace surveycore
