// Byte streams: ISequentialStream and IStream, the medium of stream persistence.
#pragma once

#include "com/Unknown.h"

inline constexpr HRESULT STG_E_MEDIUMFULL = static_cast<HRESULT>(0x80030070u);

inline constexpr DWORD STREAM_SEEK_SET = 0;
inline constexpr DWORD STREAM_SEEK_CUR = 1;
inline constexpr DWORD STREAM_SEEK_END = 2;

inline constexpr DWORD STATFLAG_DEFAULT = 0;
inline constexpr DWORD STATFLAG_NONAME = 1;
inline constexpr DWORD STGTY_STREAM = 2;

// What Stat reports of a stream (streams here have no name).
struct STATSTG {
  DWORD type = 0;
  uint64_t cbSize = 0;
};

struct ISequentialStream : IUnknown {
  COM_INTERFACE_ID("{0C733A30-2A1C-11CE-ADE5-00AA0044773D}");
  // Reads up to `size` bytes; `read` (may be null) gives how many came. Fewer
  // bytes than asked is not a failure: callers that need all must check.
  virtual HRESULT Read(void* buffer, ULONG size, ULONG* read) = 0;
  virtual HRESULT Write(const void* buffer, ULONG size, ULONG* written) = 0;
};

struct IStream : ISequentialStream {
  COM_INTERFACE_ID("{0000000C-0000-0000-C000-000000000046}");
  COM_INTERFACE_BASE(ISequentialStream);
  // Moves the position relative to STREAM_SEEK_SET, _CUR or _END; `position`
  // (may be null) gives the new one. Before the start: STG_E_INVALIDFUNCTION.
  virtual HRESULT Seek(int64_t move, DWORD origin, uint64_t* position) = 0;
  virtual HRESULT SetSize(uint64_t size) = 0;
  virtual HRESULT Stat(STATSTG* stat, DWORD flags) = 0;
};
