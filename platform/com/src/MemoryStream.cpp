/*
 * Implements a stream over a growing byte vector with one position shared by reading and writing.
 * Seek may put the position past the end; a read there finds nothing, and a write there grows the
 * vector first. Planned failures are taken before any byte or the position changes, so a failed
 * call can be repeated from the same place.
 */
#include "com/MemoryStream.h"
#include "com/OutParam.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace com {

HRESULT MemoryStream::Read(void* buffer, ULONG size, ULONG* read) {
  if (read) *read = 0;
  if (!buffer && size > 0) return E_POINTER;
  if (auto failure = failures_.Take("Read")) return failure->hr;
  // The test keeps the unsigned subtraction from wrapping when the position is past the end.
  uint64_t left = position_ < bytes_.size() ? bytes_.size() - position_ : 0;
  ULONG wanted = readLimit_ > 0 ? std::min(size, readLimit_) : size;
  auto count = static_cast<ULONG>(std::min<uint64_t>(wanted, left));
  if (count > 0) std::memcpy(buffer, bytes_.data() + position_, count);
  position_ += count;
  if (read) *read = count;
  // Compared with `wanted`, not `size`: with a read limit of 4, a request for 10 bytes with 20
  // left returns 4 and S_OK. Callers must look at the count.
  return count < wanted ? S_FALSE : S_OK;
}

HRESULT MemoryStream::Write(const void* buffer, ULONG size, ULONG* written) {
  if (written) *written = 0;
  if (!buffer && size > 0) return E_POINTER;
  if (auto failure = failures_.Take("Write")) return failure->hr;
  // An empty write past the end does not grow the stream.
  if (size == 0) return S_OK;
  uint64_t end = position_ + size;
  if (end > bytes_.max_size()) return STG_E_MEDIUMFULL;
  // Writing past the end fills the gap with zeros, as after SetSize.
  if (end > bytes_.size()) {
    try {
      bytes_.resize(static_cast<size_t>(end));
    } catch (const std::bad_alloc&) {
      return STG_E_MEDIUMFULL;
    }
  }
  std::memcpy(bytes_.data() + position_, buffer, size);
  position_ = end;
  if (written) *written = size;
  return S_OK;
}

HRESULT MemoryStream::Seek(int64_t move, DWORD origin, uint64_t* position) {
  int64_t base;
  switch (origin) {
    case STREAM_SEEK_SET:
      base = 0;
      break;
    case STREAM_SEEK_CUR:
      base = static_cast<int64_t>(position_);
      break;
    case STREAM_SEEK_END:
      base = static_cast<int64_t>(bytes_.size());
      break;
    default:
      return STG_E_INVALIDFUNCTION;
  }
  int64_t target;
  // A target that overflows or lies before the start is refused with the position unchanged. There
  // is no upper check against the size.
  if (__builtin_add_overflow(base, move, &target) || target < 0) return STG_E_INVALIDFUNCTION;
  position_ = static_cast<uint64_t>(target);
  if (position) *position = position_;
  return S_OK;
}

HRESULT MemoryStream::SetSize(uint64_t size) {
  if (size > bytes_.max_size()) return STG_E_MEDIUMFULL;
  try {
    // The position stays where it was, so after shrinking it may lie past the end.
    bytes_.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    return STG_E_MEDIUMFULL;
  }
  return S_OK;
}

HRESULT MemoryStream::Stat(STATSTG* stat, DWORD /*flags*/) {
  if (HRESULT hr = com::CheckOut(stat); FAILED(hr)) return hr;
  stat->type = STGTY_STREAM;
  stat->cbSize = bytes_.size();
  return S_OK;
}

void MemoryStream::FailRead(int nth, HRESULT hr) {
  failures_.Arm("Read", hr, nth);
}

void MemoryStream::FailWrite(int nth, HRESULT hr) {
  failures_.Arm("Write", hr, nth);
}

}  // namespace com
