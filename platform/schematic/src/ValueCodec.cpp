/*
 * Turns a variant into a tag byte followed by its content, and back. VariantWriter and Reader
 * mirror each other: whatever Value writes for a tag, the other Value must read in the same order
 * and width, since nothing but the tag says what follows. Property sets recurse through Value on
 * both sides, with the depth passed along as the guard. Reader checks the remaining length before
 * it takes bytes, so a value cut short is refused and not read past its end.
 */
#include "ValueCodec.h"

#include <cstring>
#include <string>

#include "Member.h"
#include "com/ClassIdentifier.h"
#include "com/PropertySet.h"
#include "com/SafeArray.h"
#include "schematic/ProjectInterfaces.h"

namespace schematic {
namespace {

// The letters stand in stored values, so a letter in use must keep its meaning and a new type
// needs a new one.
enum Tag : uint8_t {
  kEmpty = 'E',
  kNull = 'N',
  kI2 = 'h',
  kI4 = 'i',
  kI8 = 'l',
  kUI1 = 'u',
  kR4 = 'f',
  kR8 = 'd',
  kCy = 'c',
  kDate = 't',
  kBool = 'b',
  kText = 's',
  kPropertySet = 'P',
  kClassIdentifier = 'C',
  kDataSource = 'D',
};

// Property sets may hold property sets; deeper nesting than this is refused both ways, so that
// a damaged or hostile value cannot exhaust the stack and a set holding itself is not written.
constexpr int kMaxValueDepth = 64;
constexpr const char* kValueDamaged = "A stored value of the dataset is damaged.";

// Appends to one buffer, which Take moves out; a writer serves for one value.
class VariantWriter {
 public:
  template <class T>
  void Raw(T value) {
    // The bytes go out in the machine's own order, and Reader::Raw copies them back the same way.
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out_.insert(out_.end(), bytes, bytes + sizeof(T));
  }
  void Text(const std::string& text) {
    // A 32-bit length goes first, so text may hold any byte, zero included: "ab" as a value takes
    // 7 bytes, one of tag, four of length and two of text.
    Raw(static_cast<uint32_t>(text.size()));
    out_.insert(out_.end(), text.begin(), text.end());
  }
  void Value(const com::Variant& v, int depth = 0);
  Bytes Take() { return std::move(out_); }

 private:
  Bytes out_;
};

class Reader {
 public:
  Reader(const Bytes& in, const DataSourceResolver& resolve) : in_(in), resolve_(resolve) {}
  template <class T>
  T Raw() {
    Need(sizeof(T));
    T value;
    std::memcpy(&value, in_.data() + at_, sizeof(T));
    at_ += sizeof(T);
    return value;
  }
  std::string Text() {
    uint32_t size = Raw<uint32_t>();
    Need(size);
    std::string text(reinterpret_cast<const char*>(in_.data() + at_), size);
    at_ += size;
    return text;
  }
  com::Variant Value(int depth = 0);

 private:
  void Need(size_t size) const {
    // at_ never passes the end, so the subtraction cannot wrap, while at_ + size might. With 10
    // bytes and at_ at 3, a size of 7 passes and 8 is refused.
    if (in_.size() - at_ < size) Refuse(E_FAIL, kValueDamaged);
  }
  // Both are references, so the bytes and the resolver must outlive the reader.
  const Bytes& in_;
  const DataSourceResolver& resolve_;
  size_t at_ = 0;
};

void VariantWriter::Value(const com::Variant& v, int depth) {
  switch (v.vt) {
    case VT_NULL:
      return Raw(uint8_t{kNull});
    case VT_I2:
      Raw(uint8_t{kI2});
      return Raw(v.iVal);
    case VT_I4:
      Raw(uint8_t{kI4});
      return Raw(v.lVal);
    case VT_I8:
      Raw(uint8_t{kI8});
      return Raw(v.llVal);
    case VT_UI1:
      Raw(uint8_t{kUI1});
      return Raw(v.bVal);
    case VT_R4:
      Raw(uint8_t{kR4});
      return Raw(v.fltVal);
    case VT_R8:
      Raw(uint8_t{kR8});
      return Raw(v.dblVal);
    case VT_CY:
      Raw(uint8_t{kCy});
      // Currency goes as its scaled integer, 1.5 as 15000, so nothing is rounded on the way.
      return Raw(v.cyVal.int64);
    case VT_DATE:
      Raw(uint8_t{kDate});
      return Raw(v.date);
    case VT_BOOL:
      Raw(uint8_t{kBool});
      return Raw(v.boolVal);
    case VT_BSTR:
      Raw(uint8_t{kText});
      return Text(v.bstrVal.str());
    case VT_UNKNOWN:
    case VT_DISPATCH: {
      IUnknown* object = v.punkVal.Get();
      if (auto set = com::ComPtr<IUnknown>(object).As<IPropertySet>()) {
        // The outermost set has depth 0, so sets at depths 0 to 63 are written and one at depth 64
        // is refused; a plain value at depth 64 still passes.
        if (depth >= kMaxValueDepth)
          Refuse(E_FAIL, "A value nested more than " + std::to_string(kMaxValueDepth) +
                             " property sets deep cannot be stored.");
        com::Variant names, values;
        com::ThrowIfFailed(set->GetAllValues(&names, &values));
        LONG count = 0;
        com::ThrowIfFailed(set->Count(&count));
        Raw(uint8_t{kPropertySet});
        Raw(static_cast<uint32_t>(count));
        for (LONG i = 0; i < count; ++i) {
          com::Variant name, value;
          com::ThrowIfFailed(names.parray->GetElement({static_cast<int32_t>(i)}, &name));
          com::ThrowIfFailed(values.parray->GetElement({static_cast<int32_t>(i)}, &value));
          Text(name.bstrVal.str());
          Value(value, depth + 1);
        }
        return;
      }
      if (auto id = com::ComPtr<IUnknown>(object).As<IClassIdentifier>()) {
        com::Variant text;
        com::ThrowIfFailed(id->Value(&text));
        Raw(uint8_t{kClassIdentifier});
        return Text(com::ToText(text));
      }
      if (auto source = com::ComPtr<IUnknown>(object).As<IVxDataSource>()) {
        com::Bstr name;
        com::ThrowIfFailed(source->Name(&name));
        Raw(uint8_t{kDataSource});
        return Text(name.str());
      }
      // A tag is written even for an object with no stored form: inside a property set the name is
      // already out, and the reader expects a value after it.
      return Raw(uint8_t{kEmpty});
    }
    default:
      return Raw(uint8_t{kEmpty});
  }
}

com::Variant Reader::Value(int depth) {
  switch (Raw<uint8_t>()) {
    case kNull:
      return com::Variant::Null();
    case kI2:
      return com::Variant(Raw<int16_t>());
    case kI4:
      return com::Variant(Raw<int32_t>());
    case kI8:
      return com::Variant::Int64(Raw<int64_t>());
    case kUI1:
      return com::Variant(Raw<uint8_t>());
    case kR4:
      return com::Variant(Raw<float>());
    case kR8:
      return com::Variant(Raw<double>());
    case kCy:
      return com::Variant::Currency(CY{Raw<int64_t>()});
    case kDate:
      return com::Variant::Date(Raw<double>());
    case kBool:
      // Any value but zero reads as true.
      return com::Variant(Raw<VARIANT_BOOL>() != VARIANT_FALSE);
    case kText:
      return com::Variant(Text());
    case kPropertySet: {
      if (depth >= kMaxValueDepth) Refuse(E_FAIL, kValueDamaged);
      com::ComPtr<com::PropertySet> set;
      com::ThrowIfFailed(com::MakeObject(&set));
      // The count sizes no allocation, so one that is too large just runs into Need at the end of
      // the bytes and is refused.
      uint32_t count = Raw<uint32_t>();
      for (uint32_t i = 0; i < count; ++i) {
        // The name is read in a statement of its own because the order in which call arguments are
        // evaluated is not fixed, and the name's bytes come before the value's.
        std::string name = Text();
        com::ThrowIfFailed(set->SetValue(name, Value(depth + 1)));
      }
      return com::Variant(com::ComPtr<IUnknown>(static_cast<IPropertySet*>(set.Get())));
    }
    case kClassIdentifier: {
      com::ComPtr<com::ClassIdentifier> id;
      com::ThrowIfFailed(com::MakeObject(&id));
      std::string text = Text();
      // Empty text leaves the new identifier as it was made.
      if (!text.empty()) com::ThrowIfFailed(id->SetValue(com::Variant(text)));
      return com::Variant(com::ComPtr<IUnknown>(static_cast<IClassIdentifier*>(id.Get())));
    }
    case kDataSource: {
      std::string name = Text();
      // Without a resolver, or when it finds no source of that name, the value reads as Empty and
      // is not an error.
      com::ComPtr<IUnknown> source = resolve_ ? resolve_(name) : nullptr;
      return source ? com::Variant(source) : com::Variant();
    }
    default:
      return {};
  }
}

}  // namespace

// Tests for the same three interfaces that VariantWriter::Value looks for, so a new kind of stored
// object must be added in both places. A null object counts as storable.
bool IsStorable(const com::Variant& value) {
  if (value.vt != VT_UNKNOWN && value.vt != VT_DISPATCH) return true;
  com::ComPtr<IUnknown> object = value.punkVal;
  return !object || object.As<IPropertySet>() || object.As<IClassIdentifier>() ||
         object.As<IVxDataSource>();
}

Bytes EncodeValue(const com::Variant& value) {
  VariantWriter writer;
  writer.Value(value);
  return writer.Take();
}

com::Variant DecodeValue(const Bytes& bytes, const DataSourceResolver& resolve) {
  // No bytes at all mean Empty; the reader would refuse them for want of a tag.
  if (bytes.empty()) return {};
  Reader reader(bytes, resolve);
  return reader.Value();
}

}  // namespace schematic
