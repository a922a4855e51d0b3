/*
 * Packs held values into blocks of a paged file and names each block by its byte offset in the run
 * of pages. Keep carves a block and writes it, Take and Drop read one and then free it, and CopyIn
 * brings one over from other blocks for Compact. Carve and Free share the counters and keep held_
 * + freed_ + spareBytes_ equal to end_ - kFirst.
 */
#include "WaitingBlocks.h"

#include <exception>
#include <utility>

namespace surveycore {
namespace {

constexpr size_t kAlignment = 4;

size_t Rounded(size_t bytes) {
  // The mask rounds up because kAlignment is a power of two: 5 becomes 8, and 8 stays 8.
  return (bytes + kAlignment - 1) & ~(kAlignment - 1);
}

}  // namespace

WaitingBlocks::WaitingBlocks(size_t pageBytes, size_t windowPages)
    : windowPages_(windowPages),
      pages_(std::make_unique<SpillPages>(pageBytes, windowPages)),
      end_(kFirst) {}

// Compact finds the new places by calling this again with the sizes alone, so a place must follow
// from `end` and `bytes` only. With pages of 32768, a block of 12 at 32760 would reach 32772, so
// it starts at 32768 and `end` becomes 32780.
WaitingBlocks::Handle WaitingBlocks::Place(Handle& end, size_t bytes) const noexcept {
  bytes = Rounded(bytes);
  const size_t pageBytes = pages_->PageBytes();
  // A block that fits a page is read in place: it starts the next page rather than cross into it.
  if (bytes <= pageBytes && end % pageBytes + bytes > pageBytes) end += pageBytes - end % pageBytes;
  const Handle at = end;
  end += bytes;
  return at;
}

WaitingBlocks::Handle WaitingBlocks::Carve(size_t bytes) {
  const size_t rounded = Rounded(bytes);
  Handle at = 0;
  if (spare_ != 0 && rounded <= spareBytes_) {
    at = std::exchange(spare_, 0);
    // What the block leaves of the spare is counted as freed: 16 bytes in a spare of 24 add 8.
    freed_ += std::exchange(spareBytes_, 0) - rounded;
  } else {
    Handle end = end_;
    at = Place(end, bytes);
    // The page of the last byte, end - 1, so that a block ending a page does not ask for the next.
    // Reach comes before any counter changes, so that a throw leaves nothing carved.
    if (const auto last = static_cast<uint32_t>((end - 1) / pages_->PageBytes());
        last >= pages_->Count())
      pages_->Reach(last);
    freed_ += at - end_;  // the end of a page left for the next
    end_ = end;
  }
  held_ += rounded;
  ++blocks_;
  return at;
}

void WaitingBlocks::Free(Handle handle, size_t bytes) noexcept {
  bytes = Rounded(bytes);
  held_ -= bytes;
  --blocks_;
  if (held_ == 0) {
    // All freed: the pages are carved again from the start.
    end_ = kFirst;
    freed_ = 0;
    spare_ = 0;
    spareBytes_ = 0;
  } else if (handle + bytes == end_) {
    end_ = handle;
  } else {
    // One spare is remembered at a time; the bytes of the one before it pass to freed_.
    freed_ += std::exchange(spareBytes_, bytes);
    spare_ = handle;
  }
}

WaitingBlocks::Handle WaitingBlocks::Keep(HeldValues& values) {
  const size_t bytes = values.PackedSize();
  if (bytes == 0) return 0;
  const size_t pageBytes = pages_->PageBytes();
  const Handle at = Carve(bytes);
  try {
    if (at % pageBytes + bytes <= pageBytes) {
      values.PackInto(pages_->Write(static_cast<uint32_t>(at / pageBytes)) + at % pageBytes);
      return at;
    }
    // Across pages: written from the values' own block, let go only once it is.
    copy_.resize(Rounded(bytes) / kAlignment);
    // copy_ is resized before this, so that running out of memory there cannot strand the block
    // outside the values.
    void* block = values.LetGoBlock();
    try {
      pages_->WriteBytes(at, block, bytes);
    } catch (...) {
      values.TakeBack(block);
      throw;
    }
    values.TakeBack(block);
    // The bytes are in the file by now; packing into the scratch copy_ serves to empty the values.
    values.PackInto(copy_.data());
  } catch (...) {
    Free(at, bytes);
    throw;
  }
  return at;
}

const void* WaitingBlocks::Read(Handle handle) {
  if (handle == 0) return nullptr;
  const size_t pageBytes = pages_->PageBytes();
  const size_t at = handle % pageBytes;
  const std::byte* packed = pages_->Read(static_cast<uint32_t>(handle / pageBytes)) + at;
  const size_t bytes = HeldValues::PackedSize(packed);
  if (at + bytes <= pageBytes) return packed;
  copy_.resize(Rounded(bytes) / kAlignment);
  pages_->ReadBytes(handle, copy_.data(), bytes);
  return copy_.data();
}

void WaitingBlocks::Take(Handle handle, HeldValues& values) {
  const void* packed = Read(handle);
  const size_t bytes = HeldValues::PackedSize(packed);
  values.TakeFrom(packed);
  if (handle != 0) Free(handle, bytes);
}

void WaitingBlocks::Drop(Handle handle) noexcept {
  if (handle == 0) return;
  try {
    const void* packed = Read(handle);
    // The size is taken while the values are still packed, as Free needs it after they are
    // dropped.
    const size_t bytes = HeldValues::PackedSize(packed);
    HeldValues::DropPacked(const_cast<void*>(packed));
    Free(handle, bytes);
  } catch (const std::exception&) {
    // Not read back: what the values own stays theirs, and their bytes held.
  }
}

size_t WaitingBlocks::CopyIn(WaitingBlocks& from, Handle handle) {
  const void* packed = from.Read(handle);
  const size_t bytes = HeldValues::PackedSize(packed);
  const Handle at = Carve(bytes);
  pages_->WriteBytes(at, packed, bytes);
  return bytes;
}

void WaitingBlocks::Swap(WaitingBlocks& other) noexcept {
  std::swap(pages_, other.pages_);
  std::swap(end_, other.end_);
  std::swap(held_, other.held_);
  std::swap(freed_, other.freed_);
  std::swap(spare_, other.spare_);
  std::swap(spareBytes_, other.spareBytes_);
  std::swap(blocks_, other.blocks_);
}

}  // namespace surveycore
