#include "SpilledRows.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>

#include "ObjectValues.h"
#include "OwnValues.h"
#include "PrivateDataText.h"

namespace surveycore {
namespace {

// A row: its length (uint32, of what follows), survey, kind, whether a position follows (one
// byte) and the position; the values, each its name's number (kNamedByText followed by the name
// as a text), whether it is a text (one byte), its type, and its eight bytes or the text's length
// and characters; the relations, each the related id and the role.
constexpr size_t kWindow = 64 * 1024;

// Writes at a cursor into room made beforehand.
class Writer {
 public:
  explicit Writer(unsigned char* at) : at_(at) {}

  template <class T>
  void Put(const T& value) {
    std::memcpy(at_, &value, sizeof value);
    at_ += sizeof value;
  }
  void PutChars(std::string_view text) {
    std::memcpy(at_, text.data(), text.size());
    at_ += text.size();
  }

 private:
  unsigned char* at_;
};

// Writes a row at the end of a buffer that grows as it needs, each part in room made for it at
// once; a value beyond bits and text refuses the row.
class Encoder final : public ValueSink {
 public:
  explicit Encoder(std::vector<unsigned char>& bytes) : bytes_(bytes) {}

  // Room for `size` bytes at the end, written through the answer.
  Writer Room(size_t size) {
    if (bytes_.size() < size_ + size) bytes_.resize(std::max(2 * bytes_.size(), size_ + size));
    Writer at(bytes_.data() + size_);
    size_ += size;
    return at;
  }
  // Writes `value` at `at`, where room was made before.
  template <class T>
  void PutAt(size_t at, const T& value) {
    std::memcpy(bytes_.data() + at, &value, sizeof value);
  }
  size_t Size() const { return size_; }
  uint32_t Values() const { return values_; }
  bool Refused() const { return refused_; }

  void Aggregated(uint8_t place, com::Variant&& value) override {
    if (const std::optional<PlainValue> plain = Plain(value))
      PlainAggregated(place, *plain);
    else
      refused_ = true;
  }
  void Own(uint8_t known, std::string_view name, com::Variant&& value) override {
    if (const std::optional<PlainValue> plain = Plain(value))
      PlainOwn(known, name, *plain);
    else
      refused_ = true;
  }
  void PlainAggregated(uint8_t place, const PlainValue& value) override {
    if (place < kFirstOwnNumber)
      PutValue(place, {}, value);
    else
      refused_ = true;  // a place the tags cannot tell from an own name's
  }
  void PlainOwn(uint8_t known, std::string_view name, const PlainValue& value) override {
    if (known < OwnName::kUnknown)
      PutValue(static_cast<uint8_t>(kFirstOwnNumber + known), {}, value);
    else
      PutValue(kNamedByText, name, value);
  }

 private:
  // A value as plain; none for one beyond bits and text, which refuses the row.
  static std::optional<PlainValue> Plain(const com::Variant& value) {
    if (PrivateValueIsPlainText(value)) return PlainValue::Text(value.bstrVal.str());
    if (value.IsPlainBits()) return PlainValue::Number(value.vt, value.ullVal);
    return std::nullopt;
  }

  // `ownName`: for kNamedByText, the name after kOwnValuePrefix.
  void PutValue(uint8_t tag, std::string_view ownName, const PlainValue& value) {
    if (refused_) return;
    const size_t named =
        tag == kNamedByText ? sizeof(uint32_t) + kOwnValuePrefix.size() + ownName.size() : 0;
    Writer out = Room(sizeof tag + named + sizeof(uint8_t) + sizeof value.type +
                      (value.isText ? sizeof(uint32_t) + value.text.size() : sizeof value.bits));
    out.Put(tag);
    if (named != 0) {
      out.Put(static_cast<uint32_t>(kOwnValuePrefix.size() + ownName.size()));
      out.PutChars(kOwnValuePrefix);
      out.PutChars(ownName);
    }
    out.Put(static_cast<uint8_t>(value.isText));
    out.Put(value.type);
    if (value.isText) {
      out.Put(static_cast<uint32_t>(value.text.size()));
      out.PutChars(value.text);
    } else {
      out.Put(value.bits);
    }
    ++values_;
  }

  std::vector<unsigned char>& bytes_;
  size_t size_ = 0;
  uint32_t values_ = 0;
  bool refused_ = false;
};

class Reader {
 public:
  explicit Reader(std::span<const unsigned char> bytes) : bytes_(bytes) {}

  template <class T>
  T Take() {
    T value;
    std::memcpy(&value, Next(sizeof value), sizeof value);
    return value;
  }
  std::string_view TakeText() {
    const auto size = Take<uint32_t>();
    return {reinterpret_cast<const char*>(Next(size)), size};
  }

 private:
  const unsigned char* Next(size_t size) {
    if (size > bytes_.size())
      throw std::system_error(EINVAL, std::generic_category(), "A set-aside row is cut short");
    const unsigned char* at = bytes_.data();
    bytes_ = bytes_.subspan(size);
    return at;
  }

  std::span<const unsigned char> bytes_;
};

}  // namespace

std::optional<uint64_t> SpilledRows::Put(const Head& head,
                                         const std::function<void(ValueSink&)>& values) {
  Encoder out(encoded_);
  // The length and the values' count are written once known.
  const size_t count = sizeof(uint32_t) + sizeof head.survey + sizeof head.kind + sizeof(uint8_t) +
                       (head.position ? 2 * sizeof(double) : 0);
  Writer start = out.Room(count + sizeof(uint32_t));
  start.Put(uint32_t{0});
  start.Put(head.survey);
  start.Put(head.kind);
  start.Put(static_cast<uint8_t>(head.position.has_value()));
  if (head.position) {
    start.Put(head.position->first);
    start.Put(head.position->second);
  }
  values(out);
  if (out.Refused()) return std::nullopt;
  out.PutAt(count, out.Values());
  Writer end = out.Room(sizeof(uint32_t) + head.relations.size() * sizeof(RelationRow));
  end.Put(static_cast<uint32_t>(head.relations.size()));
  for (const RelationRow& relation : head.relations) {
    end.Put(relation.related);
    end.Put(relation.role);
  }
  out.PutAt(0, static_cast<uint32_t>(out.Size() - sizeof(uint32_t)));
  if (!file_) file_.emplace();
  return file_->Append(encoded_.data(), out.Size());
}

void SpilledRows::Get(uint64_t at, ObjectRow& row) const {
  if (!file_) throw std::system_error(EINVAL, std::generic_category(), "No row was set aside");
  // The window holds the row when it begins there and its length fits; else it moves to it.
  auto inWindow = [&](uint64_t size) {
    return at >= windowAt_ && at + size <= windowAt_ + window_.size();
  };
  auto moveWindow = [&](uint64_t size) {
    window_.resize(static_cast<size_t>(
        std::min<uint64_t>(std::max<uint64_t>(size, kWindow), file_->Size() - at)));
    file_->Read(at, window_.data(), window_.size());
    windowAt_ = at;
  };
  if (!inWindow(sizeof(uint32_t))) moveWindow(sizeof(uint32_t));
  uint32_t length = 0;
  std::memcpy(&length, window_.data() + (at - windowAt_), sizeof length);
  if (!inWindow(sizeof length + uint64_t{length})) moveWindow(sizeof length + uint64_t{length});
  const std::span<const unsigned char> window(window_);
  Reader in(window.subspan(static_cast<size_t>(at - windowAt_) + sizeof length, length));

  row.oid = 0;
  row.survey = in.Take<int32_t>();
  const auto kind = in.Take<int32_t>();
  // A name numbered as the row read before numbered it at the same place is already there.
  if (row.kind != kind) row.names.clear();
  row.kind = kind;
  row.position.reset();
  if (in.Take<uint8_t>() != 0) {
    const auto x = in.Take<double>();
    row.position = std::make_pair(x, in.Take<double>());
  }
  const size_t count = in.Take<uint32_t>();
  row.values.resize(count);
  row.names.resize(count, kNamedByText);
  for (size_t v = 0; v < count; ++v) {
    auto& [name, value] = row.values[v];
    const auto number = in.Take<uint8_t>();
    if (number == kNamedByText || number != row.names[v]) {
      const std::string_view named =
          number == kNamedByText ? in.TakeText() : NumberedName(row.kind, number);
      if (named.empty())
        throw std::system_error(EINVAL, std::generic_category(), "A set-aside row names no value");
      row.names[v] = kNamedByText;  // until the name is in place
      name = named;
      row.names[v] = number;
    }
    const bool text = in.Take<uint8_t>() != 0;
    const auto type = in.Take<VARTYPE>();
    if (!value.IsPlainBits()) value = com::Variant();
    value.vt = type;
    if (text) {
      value.ullVal = 0;
      value.bstrVal = com::Bstr(in.TakeText());
    } else {
      value.ullVal = in.Take<uint64_t>();
    }
  }
  row.relations.resize(in.Take<uint32_t>());
  for (RelationRow& relation : row.relations) {
    relation.related = in.Take<int32_t>();
    relation.role = in.Take<int32_t>();
  }
}

}  // namespace surveycore
