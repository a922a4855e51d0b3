// The plain slots of the survey data classes: a VARIANT kept exactly as put, whatever its type,
// and handed out as a copy; the attached result object, kept as given. None sets error
// information.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "com/ComPtr.h"
#include "com/Variant.h"

namespace survey {

// A plain put: stores a copy of `value` exactly as given, whatever its type, and answers S_OK.
// A copy that fails leaves a VT_ERROR holding the failure in the slot.
HRESULT PutValue(com::Variant& slot, const com::Variant& value);
// A plain get: copies the slot into `value` (cleared first) and returns the copy's result;
// E_POINTER for a null `value`.
HRESULT GetValue(const com::Variant& slot, com::Variant* value);

// One plain slot in sixteen bytes rather than a whole variant's: a value that is only its type
// and eight bytes is kept in place, any other whole behind a pointer. Put and get behave as
// PutValue and GetValue.
class PlainSlot {
 public:
  PlainSlot() = default;
  PlainSlot(const PlainSlot&) = delete;
  PlainSlot& operator=(const PlainSlot&) = delete;
  ~PlainSlot() { Free(); }

  HRESULT Put(const com::Variant& value);
  HRESULT Get(com::Variant* value) const;
  // A copy of the value, for reading it.
  com::Variant Value() const;

 private:
  // In line: every object of an import frees each of its slots as it goes, most of them empty.
  void Free() {
    if (boxed_) delete variant_;
    boxed_ = false;
    vt_ = VT_EMPTY;
    bits_ = 0;
  }

  VARTYPE vt_ = VT_EMPTY;
  bool boxed_ = false;
  union {
    uint64_t bits_ = 0;
    com::Variant* variant_;  // owned, when boxed
  };
};

// `N` plain slots that take no room until the first put: the standard deviations most objects of
// a large import never get would otherwise be most of each object.
template <size_t N>
class LazyPlainValues {
 public:
  HRESULT Put(size_t index, const com::Variant& value) {
    // An empty put leaves an object without slots as it is: each reads empty.
    if (!slots_ && value.vt == VT_EMPTY) return S_OK;
    if (!slots_) slots_ = std::make_unique<std::array<PlainSlot, N>>();
    return (*slots_)[index].Put(value);
  }
  HRESULT Get(size_t index, com::Variant* value) const { return Slot(index).Get(value); }
  com::Variant Value(size_t index) const { return Slot(index).Value(); }

 private:
  const PlainSlot& Slot(size_t index) const {
    static const PlainSlot kEmpty{};
    return slots_ ? (*slots_)[index] : kEmpty;
  }

  std::unique_ptr<std::array<PlainSlot, N>> slots_;
};

// The result object with a new reference: E_POINTER for a null out, E_FAIL and null when none is
// held.
HRESULT GetResults(const com::ComPtr<IUnknown>& slot, IUnknown** results);

}  // namespace survey
