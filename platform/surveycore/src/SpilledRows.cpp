#include "SpilledRows.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string_view>
#include <system_error>

#include "ObjectValues.h"
#include "PrivateDataText.h"

namespace surveycore {
namespace {

// A row: its length (uint32, of what follows), survey, kind, whether a position follows (one
// byte) and the position; the values, each its name (the place in AggregatedValueNames, or
// kNamedByText and the name as a text), whether it is a text (one byte), its type, and its eight
// bytes or the text's length and characters; the relations, each the related id and the role.
constexpr uint8_t kNamedByText = 255;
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
  void PutText(std::string_view text) {
    Put(static_cast<uint32_t>(text.size()));
    std::memcpy(at_, text.data(), text.size());
    at_ += text.size();
  }
  unsigned char* At() const { return at_; }

 private:
  unsigned char* at_;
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

std::optional<uint64_t> SpilledRows::Put(const ObjectRow& row) {
  const std::span<const std::string_view> names = AggregatedValueNames(row.kind);
  // Room for the longest the row can take, then its bytes.
  size_t room = sizeof(uint32_t) * 5 + sizeof(uint8_t) + sizeof(double) * 2 +
                row.relations.size() * sizeof(RelationRow);
  for (const auto& [name, value] : row.values) {
    const bool text = PrivateValueIsPlainText(value);
    if (!text && !value.IsPlainBits()) return std::nullopt;
    room += sizeof(uint8_t) * 2 + sizeof(uint32_t) + name.size() + sizeof(VARTYPE) +
            sizeof(uint64_t) + (text ? sizeof(uint32_t) + value.bstrVal.str().size() : 0);
  }
  if (encoded_.size() < room) encoded_.resize(room);
  Writer out(encoded_.data() + sizeof(uint32_t));
  out.Put(row.survey);
  out.Put(row.kind);
  out.Put(static_cast<uint8_t>(row.position.has_value()));
  if (row.position) {
    out.Put(row.position->first);
    out.Put(row.position->second);
  }
  out.Put(static_cast<uint32_t>(row.values.size()));
  for (const auto& [name, value] : row.values) {
    const auto known = std::find(names.begin(), names.end(), name);
    if (known != names.end()) {
      out.Put(static_cast<uint8_t>(known - names.begin()));
    } else {
      out.Put(kNamedByText);
      out.PutText(name);
    }
    const bool text = PrivateValueIsPlainText(value);
    out.Put(static_cast<uint8_t>(text));
    out.Put(value.vt);
    if (text)
      out.PutText(value.bstrVal.str());
    else
      out.Put(value.ullVal);
  }
  out.Put(static_cast<uint32_t>(row.relations.size()));
  for (const RelationRow& relation : row.relations) {
    out.Put(relation.related);
    out.Put(relation.role);
  }
  const size_t size = static_cast<size_t>(out.At() - encoded_.data());
  const auto length = static_cast<uint32_t>(size - sizeof(uint32_t));
  std::memcpy(encoded_.data(), &length, sizeof length);
  if (!file_) file_.emplace();
  return file_->Append(encoded_.data(), size);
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
  row.kind = in.Take<int32_t>();
  const std::span<const std::string_view> known = AggregatedValueNames(row.kind);
  row.position.reset();
  if (in.Take<uint8_t>() != 0) {
    const auto x = in.Take<double>();
    row.position = std::make_pair(x, in.Take<double>());
  }
  row.values.resize(in.Take<uint32_t>());
  // Rows are read into the same row again and again: names and numbers are set in place.
  for (auto& [name, value] : row.values) {
    const auto tag = in.Take<uint8_t>();
    std::string_view named;
    if (tag == kNamedByText)
      named = in.TakeText();
    else if (tag < known.size())
      named = known[tag];
    else
      throw std::system_error(EINVAL, std::generic_category(), "A set-aside row names no value");
    if (name != named) name = named;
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
