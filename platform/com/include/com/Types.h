// Scalar type names of the Windows/OLE world, used by every interface
// declaration so that signatures read like the Windows ones.
#pragma once

#include <cstdint>

using HRESULT = int32_t;
using SCODE = int32_t;
using ULONG = uint32_t;
using UINT = uint32_t;
using LONG = int32_t;
using DWORD = uint32_t;
using WORD = uint16_t;
using BYTE = uint8_t;
using LCID = uint32_t;
using VARTYPE = uint16_t;
using BOOL = int32_t;
using VARIANT_BOOL = int16_t;
using DATE = double;  // days since 1899-12-30, fraction = time of day
// A window or picture handle as automation passes it.
using OLE_HANDLE = UINT;

inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
inline constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
inline constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
inline constexpr DWORD CLSCTX_REMOTE_SERVER = 0x10;
inline constexpr DWORD CLSCTX_ALL = 0x17;
inline constexpr DWORD CLSCTX_SERVER = 0x15;
