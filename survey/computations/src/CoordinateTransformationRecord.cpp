#include "CoordinateTransformationRecord.h"

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

#include "win/Text.h"

namespace survey {

namespace {

constexpr int16_t kVersion = 1;

// Little-endian bytes of an unsigned value of `size` bytes.
std::vector<uint8_t> LittleEndian(uint64_t value, std::size_t size) {
  std::vector<uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
  return bytes;
}

uint64_t FromLittleEndian(const uint8_t* bytes, std::size_t size) {
  uint64_t value = 0;
  for (std::size_t i = 0; i < size; ++i) value |= uint64_t{bytes[i]} << (8 * i);
  return value;
}

HRESULT WriteBytes(IStream* stream, const std::vector<uint8_t>& bytes) {
  ULONG written = 0;
  if (HRESULT hr = stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
      FAILED(hr))
    return hr;
  // A stream that takes less than all and calls it success has run out of room.
  return written == bytes.size() ? S_OK : STG_E_MEDIUMFULL;
}

// Appends `size` bytes to `bytes`, reading until all have come: a read may deliver fewer bytes
// than asked without failing, and a read that delivers nothing means the stream has ended. The
// buffer grows only by what has arrived, so a size read from the stream costs no more memory than
// the stream holds.
HRESULT ReadBytes(IStream* stream, uint64_t size, std::vector<uint8_t>* bytes) {
  constexpr uint64_t kPiece = 4096;
  while (size > 0) {
    const std::size_t at = bytes->size();
    const ULONG asked = static_cast<ULONG>(std::min(size, kPiece));
    bytes->resize(at + asked);
    ULONG read = 0;
    const HRESULT hr = stream->Read(bytes->data() + at, asked, &read);
    bytes->resize(at + std::min(read, asked));
    if (FAILED(hr)) return hr;
    if (read == 0) return STG_E_READFAULT;
    size -= std::min(read, asked);
  }
  return S_OK;
}

HRESULT ReadUnsigned(IStream* stream, std::size_t size, uint64_t* value) {
  std::vector<uint8_t> bytes;
  if (HRESULT hr = ReadBytes(stream, size, &bytes); FAILED(hr)) return hr;
  *value = FromLittleEndian(bytes.data(), size);
  return S_OK;
}

template <class Visit>
HRESULT ForEachParameter(Visit visit, auto& record) {
  for (auto* values : {&record.translation, &record.rotation, &record.scale})
    for (auto& value : *values)
      if (HRESULT hr = visit(value); FAILED(hr)) return hr;
  return S_OK;
}

}  // namespace

HRESULT WriteRecord(IStream* stream, const CoordinateTransformationRecord& record) {
  const std::u16string name = win::ToUtf16(record.name.str());
  if (HRESULT hr = WriteBytes(stream, LittleEndian(static_cast<uint16_t>(kVersion), 2)); FAILED(hr))
    return hr;
  if (HRESULT hr = WriteBytes(stream, LittleEndian(name.size(), 4)); FAILED(hr)) return hr;
  if (!name.empty()) {
    std::vector<uint8_t> units;
    for (char16_t unit : name) {
      units.push_back(static_cast<uint8_t>(unit));
      units.push_back(static_cast<uint8_t>(unit >> 8));
    }
    units.insert(units.end(), {0, 0});
    if (HRESULT hr = WriteBytes(stream, units); FAILED(hr)) return hr;
  }
  return ForEachParameter(
      [stream](double value) {
        return WriteBytes(stream, LittleEndian(std::bit_cast<uint64_t>(value), 8));
      },
      record);
}

HRESULT ReadRecord(IStream* stream, CoordinateTransformationRecord* record) {
  uint64_t version = 0;
  if (HRESULT hr = ReadUnsigned(stream, 2, &version); FAILED(hr)) return hr;
  if (static_cast<int16_t>(version) > kVersion) return E_FAIL;

  CoordinateTransformationRecord read;
  uint64_t units = 0;
  if (HRESULT hr = ReadUnsigned(stream, 4, &units); FAILED(hr)) return hr;
  if (units > 0) {
    std::vector<uint8_t> bytes;
    // The count is the stream's word: 64-bit, so that 0xFFFFFFFF units cannot wrap.
    if (HRESULT hr = ReadBytes(stream, 2 * units + 2, &bytes); FAILED(hr)) return hr;
    std::u16string name(units, u'\0');
    for (uint64_t i = 0; i < units; ++i)
      name[i] = static_cast<char16_t>(FromLittleEndian(&bytes[2 * i], 2));
    read.name = com::Bstr(win::ToUtf8(name));
  }
  if (HRESULT hr = ForEachParameter(
          [stream](double& value) {
            uint64_t bits = 0;
            const HRESULT status = ReadUnsigned(stream, 8, &bits);
            value = std::bit_cast<double>(bits);
            return status;
          },
          read);
      FAILED(hr))
    return hr;
  *record = std::move(read);
  return S_OK;
}

uint64_t RecordSizeMax(const com::Bstr& name) {
  return 2 * uint64_t{win::ToUtf16(name.str()).size()} + 80;
}

}  // namespace survey
