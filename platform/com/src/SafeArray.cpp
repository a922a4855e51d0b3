/*
 * Stores an array of one or more dimensions as a flat vector of variants, with a lower bound and
 * an element count for each dimension. Access by indices goes through one function that checks
 * them and works out the flat position, while At takes that position directly. PutElement converts
 * a value to the element type before storing it.
 */
#include "com/SafeArray.h"
#include "com/OutParam.h"

#include "com/Variant.h"

namespace com {

SafeArray::SafeArray(VARTYPE elementType, std::vector<SafeArrayBound> bounds)
    : elementType_(elementType), bounds_(std::move(bounds)) {
  // The product starts at 1, so an array without dimensions needs its own case to get no elements.
  // Counts of 2 and 3 give 6.
  size_t count = bounds_.empty() ? 0 : 1;
  for (const SafeArrayBound& b : bounds_) count *= b.elements;
  data_.resize(count);
  // Elements of a typed array start as that type's zero value.
  if (elementType_ != VT_VARIANT && elementType_ != VT_EMPTY) {
    Variant zero;
    for (Variant& element : data_) VariantChangeType(&element, &zero, 0, elementType_);
  }
}

std::unique_ptr<SafeArray> SafeArray::Create1D(VARTYPE elementType, uint32_t count,
                                               int32_t lowerBound) {
  return std::make_unique<SafeArray>(elementType, std::vector<SafeArrayBound>{{count, lowerBound}});
}

SafeArray::SafeArray(const SafeArray& other) = default;

uint32_t SafeArray::ElementCount() const {
  return static_cast<uint32_t>(data_.size());
}
SafeArray::~SafeArray() = default;

HRESULT SafeArray::GetLBound(uint32_t dim, int32_t* bound) const {
  if (HRESULT hr = com::CheckOut(bound); FAILED(hr)) return hr;
  // Dimensions are counted from 1, unlike the positions in bounds_.
  if (dim < 1 || dim > bounds_.size()) return DISP_E_BADINDEX;
  *bound = bounds_[dim - 1].lowerBound;
  return S_OK;
}

HRESULT SafeArray::GetUBound(uint32_t dim, int32_t* bound) const {
  if (HRESULT hr = com::CheckOut(bound); FAILED(hr)) return hr;
  if (dim < 1 || dim > bounds_.size()) return DISP_E_BADINDEX;
  // The upper bound is inclusive: lower bound 1 with 3 elements gives 3. An empty dimension ends
  // one below its start, so lower bound 0 gives -1.
  const SafeArrayBound& b = bounds_[dim - 1];
  *bound = b.lowerBound + static_cast<int32_t>(b.elements) - 1;
  return S_OK;
}

// The first index varies fastest. With counts 2 and 3 and lower bounds 0, the indices {1, 2} give
// 1 + 2 * 2 = 5.
HRESULT SafeArray::FlatIndex(const int32_t* indices, size_t count, uint32_t* flat) const {
  if (count != bounds_.size()) return DISP_E_BADINDEX;
  uint64_t index = 0, stride = 1;
  for (size_t d = 0; d < count; ++d) {
    // Taken in 64 bits, so a large index minus a negative lower bound cannot overflow.
    int64_t offset = int64_t(indices[d]) - bounds_[d].lowerBound;
    if (offset < 0 || offset >= bounds_[d].elements) return DISP_E_BADINDEX;
    index += uint64_t(offset) * stride;
    stride *= bounds_[d].elements;
  }
  *flat = static_cast<uint32_t>(index);
  return S_OK;
}

HRESULT SafeArray::GetElement(const std::vector<int32_t>& indices, Variant* value) const {
  if (HRESULT hr = com::CheckOut(value); FAILED(hr)) return hr;
  uint32_t flat = 0;
  if (HRESULT hr = FlatIndex(indices.data(), indices.size(), &flat); FAILED(hr)) return hr;
  return VariantCopy(value, &data_[flat]);
}

HRESULT SafeArray::PutElement(const std::vector<int32_t>& indices, const Variant& value) {
  uint32_t flat = 0;
  if (HRESULT hr = FlatIndex(indices.data(), indices.size(), &flat); FAILED(hr)) return hr;
  if (elementType_ == VT_VARIANT) return VariantCopy(&data_[flat], &value);
  // Converts into a temporary, so a failed conversion leaves the old element in place.
  Variant converted;
  if (HRESULT hr = VariantChangeType(&converted, &value, 0, elementType_); FAILED(hr)) return hr;
  data_[flat] = std::move(converted);
  return S_OK;
}

HRESULT SafeArray::GetElement(std::initializer_list<int32_t> indices, Variant* value) const {
  return GetElement(std::vector<int32_t>(indices), value);
}

HRESULT SafeArray::PutElement(std::initializer_list<int32_t> indices, const Variant& value) {
  return PutElement(std::vector<int32_t>(indices), value);
}

// Both forms of At throw std::out_of_range for a position past the end, where the methods taking
// indices return DISP_E_BADINDEX.
const Variant& SafeArray::At(uint32_t flatIndex) const {
  return data_.at(flatIndex);
}
Variant& SafeArray::At(uint32_t flatIndex) {
  return data_.at(flatIndex);
}

}  // namespace com
