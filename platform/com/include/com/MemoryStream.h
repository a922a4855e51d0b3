// MemoryStream: an IStream over bytes in memory, with controls for tests.
//
// Reading at the end of the data delivers what is left and answers S_FALSE when
// that is less than asked. Tests can make a later Read or Write fail (the
// stream's own com::FailureSet), or make every Read deliver at most a few bytes
// (answering S_OK, as a stream that delivers in pieces does), to see how a
// reader copes.
#pragma once

#include <cstdint>
#include <vector>

#include "com/FailureInjection.h"
#include "com/HResult.h"
#include "com/Object.h"
#include "com/Stream.h"

namespace com {

class MemoryStream : public ComObject<IStream> {
 public:
  MemoryStream() = default;
  // A stream holding `bytes`, positioned at the start.
  explicit MemoryStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  HRESULT Read(void* buffer, ULONG size, ULONG* read) override;
  HRESULT Write(const void* buffer, ULONG size, ULONG* written) override;
  HRESULT Seek(int64_t move, DWORD origin, uint64_t* position) override;
  HRESULT SetSize(uint64_t size) override;
  HRESULT Stat(STATSTG* stat, DWORD flags) override;

  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  uint64_t Position() const { return position_; }

  // The `nth` next Read (1 = the next one) fails with `hr` and moves nothing;
  // failures armed one after another take turns.
  void FailRead(int nth, HRESULT hr = STG_E_READFAULT);
  // The `nth` next Write fails with `hr` and writes nothing.
  void FailWrite(int nth, HRESULT hr = STG_E_WRITEFAULT);
  // Every Read delivers at most `bytes` (0 lifts the limit).
  void LimitReads(ULONG bytes) { readLimit_ = bytes; }

 private:
  std::vector<uint8_t> bytes_;
  uint64_t position_ = 0;
  FailureSet failures_;
  ULONG readLimit_ = 0;
};

}  // namespace com
