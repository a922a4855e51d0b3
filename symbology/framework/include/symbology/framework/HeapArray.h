// HeapArray<T>: the growable array of the pages and editors (the Template page's squares, the
// editors' pages and priorities). Its capacity follows the 4-byte slots of 32-bit Windows
// layout: a new array has 16 slots; a full array grows to the next multiple of 64 bytes while
// it stays within 256 slots and by multiples of 1024 bytes beyond, and an array left with more
// than 256 free slots after a removal shrinks by the same rule. An array over a buffer it does
// not own never grows: inserting into it when full throws std::length_error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <type_traits>

namespace symbology {

template <class T = int32_t>
class HeapArray {
  static_assert(std::is_trivially_copyable_v<T>, "elements are moved as bytes");

 public:
  // Index -1 of InsertAt and RemoveAt: the end.
  static constexpr int32_t kEnd = -1;

  // An owning array with room for 16 elements.
  HeapArray() : buffer_(Allocate(kFirstCapacity)), capacity_(kFirstCapacity), owns_(true) {}
  // An array over `capacity` elements of the caller's buffer.
  HeapArray(T* buffer, int32_t capacity) : buffer_(buffer), capacity_(capacity), owns_(false) {}
  ~HeapArray() {
    if (owns_) std::free(buffer_);
  }
  HeapArray(const HeapArray&) = delete;
  HeapArray& operator=(const HeapArray&) = delete;

  int32_t Count() const { return count_; }
  int32_t Capacity() const { return capacity_; }
  T& operator[](int32_t index) { return buffer_[index]; }
  const T& operator[](int32_t index) const { return buffer_[index]; }

  // Inserts `value` before `index` (kEnd, or any index past the end: appends).
  void InsertAt(T value, int32_t index = kEnd) {
    if (index < 0 || index > count_) index = count_;
    if (count_ == 0 && capacity_ == 0) {
      if (!owns_) throw std::length_error("HeapArray: no room in a buffer it does not own");
      buffer_ = Allocate(kFirstCapacity);
      capacity_ = kFirstCapacity;
    }
    if (count_ < capacity_) {
      std::memmove(buffer_ + index + 1, buffer_ + index, Bytes(count_ - index));
      buffer_[index] = value;
      ++count_;
      return;
    }
    if (!owns_) throw std::length_error("HeapArray: no room in a buffer it does not own");
    const int32_t grown = capacity_ + 1 <= kSlotsInSmallSteps
                              ? RoundDown(capacity_ * kSlot + 71, 64) / kSlot
                              : RoundDown(capacity_ * kSlot + 1031, 1024) / kSlot;
    T* larger = Allocate(grown);
    std::memcpy(larger, buffer_, Bytes(index));
    larger[index] = value;
    std::memcpy(larger + index + 1, buffer_ + index, Bytes(count_ - index));
    std::free(buffer_);
    buffer_ = larger;
    capacity_ = grown;
    ++count_;
  }

  // Removes `number` elements from `index` (kEnd: the last element); when fewer follow the
  // index, the last `number` go.
  void RemoveAt(int32_t number, int32_t index = kEnd) {
    if (number <= 0 || count_ == 0) return;
    if (number > count_) number = count_;
    if (index < 0 || index >= count_) index = count_ - 1;
    if (count_ - index < number) index = count_ - number;
    std::memmove(buffer_ + index, buffer_ + index + number, Bytes(count_ - index - number));
    count_ -= number;
    if (!owns_ || capacity_ <= count_ + kSlotsInSmallSteps) return;
    const int32_t shrunk = count_ <= kSlotsInSmallSteps
                               ? RoundDown(count_ * kSlot + 67, 64) / kSlot
                               : RoundDown(count_ * kSlot + 1027, 1024) / kSlot;
    T* smaller = Allocate(shrunk);
    std::memcpy(smaller, buffer_, Bytes(count_));
    std::free(buffer_);
    buffer_ = smaller;
    capacity_ = shrunk;
  }

  // Frees the buffer: the array is empty, owning and without room, so that the next insertion
  // starts a new buffer of 16 elements.
  void Clear() {
    if (owns_) std::free(buffer_);
    buffer_ = nullptr;
    count_ = 0;
    capacity_ = 0;
    owns_ = true;
  }

 private:
  // The slot the capacity rules count in, as elements were 4 bytes on 32-bit Windows.
  static constexpr int32_t kSlot = 4;
  static constexpr int32_t kFirstCapacity = 64 / kSlot;
  static constexpr int32_t kSlotsInSmallSteps = 256;

  static constexpr int32_t RoundDown(int32_t bytes, int32_t multiple) {
    return bytes / multiple * multiple;
  }
  static size_t Bytes(int32_t elements) { return static_cast<size_t>(elements) * sizeof(T); }
  static T* Allocate(int32_t elements) {
    void* memory = std::malloc(Bytes(elements));
    if (!memory) throw std::bad_alloc();
    return static_cast<T*>(memory);
  }

  T* buffer_;
  int32_t count_ = 0;
  int32_t capacity_;
  bool owns_;
};

}  // namespace symbology
