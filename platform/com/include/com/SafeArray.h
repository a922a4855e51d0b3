// SAFEARRAY: one- or more-dimensional arrays of one element type, held in VARIANTs.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "com/Types.h"

namespace com {

class Variant;

struct SafeArrayBound {
  uint32_t elements = 0;
  int32_t lowerBound = 0;
};

class SafeArray {
 public:
  // An array of `elementType` (VT_R8, VT_I4, VT_VARIANT, VT_BSTR, VT_UNKNOWN, ...).
  SafeArray(VARTYPE elementType, std::vector<SafeArrayBound> bounds);
  static std::unique_ptr<SafeArray> Create1D(VARTYPE elementType, uint32_t count,
                                             int32_t lowerBound = 0);
  SafeArray(const SafeArray& other);
  SafeArray& operator=(const SafeArray&) = delete;
  ~SafeArray();

  VARTYPE ElementType() const { return elementType_; }
  uint32_t Dims() const { return static_cast<uint32_t>(bounds_.size()); }
  // Bounds of dimension `dim`, 1-based as SafeArrayGetLBound counts.
  HRESULT GetLBound(uint32_t dim, int32_t* bound) const;
  HRESULT GetUBound(uint32_t dim, int32_t* bound) const;
  uint32_t ElementCount() const;

  // Element at `indices` (one index per dimension, first dimension first).
  // Put converts the value to the element type; a value that does not convert fails.
  HRESULT GetElement(std::initializer_list<int32_t> indices, Variant* value) const;
  HRESULT PutElement(std::initializer_list<int32_t> indices, const Variant& value);
  HRESULT GetElement(const std::vector<int32_t>& indices, Variant* value) const;
  HRESULT PutElement(const std::vector<int32_t>& indices, const Variant& value);

  // Elements in storage order (first dimension varies fastest).
  const Variant& At(uint32_t flatIndex) const;
  Variant& At(uint32_t flatIndex);

 private:
  HRESULT FlatIndex(const int32_t* indices, size_t count, uint32_t* flat) const;

  VARTYPE elementType_;
  std::vector<SafeArrayBound> bounds_;
  std::vector<Variant> data_;
};

}  // namespace com
