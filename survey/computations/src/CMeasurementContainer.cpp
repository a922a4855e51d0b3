/*
 * Keeps an ordered list of measurement and target pairs and hands single entries out by position.
 * Insert is the one way in and tests the measurement's type there, while a target's type first
 * matters when it is handed out. Positions are not stable: an insert or a removal shifts each
 * later entry by one, so a caller must not keep an index across either.
 */
#include "CMeasurementContainer.h"

#include <new>
#include <utility>

#include "HandOut.h"
#include "survey/types/GridMeasurement.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/SurveyCoordinate.h"

namespace survey {

HRESULT CMeasurementContainer::Count(int32_t* count) {
  if (!count) return E_POINTER;
  *count = static_cast<int32_t>(entries_.size());
  return S_OK;
}

HRESULT CMeasurementContainer::TargetCoordinate(int32_t index, ISurveyCoordinate** target,
                                                int32_t* targetRole) {
  if (!target) return E_POINTER;
  *target = nullptr;
  // The out pointer is already null here, so a bad index leaves the caller without a stale object.
  if (!IsPosition(index)) return E_INVALIDARG;
  const Entry& entry = entries_[index];
  return HandOut(entry.target.Get(), entry.targetRole, target, targetRole);
}

HRESULT CMeasurementContainer::Measurement(int32_t index, IUnknown** measurement,
                                           int32_t* measurementRole) {
  if (!measurement) return E_POINTER;
  *measurement = nullptr;
  if (!IsPosition(index)) return E_INVALIDARG;
  const Entry& entry = entries_[index];
  return HandOut(entry.measurement.Get(), entry.measurementRole, measurement, measurementRole);
}

HRESULT CMeasurementContainer::Insert(int32_t index, IUnknown* measurement, int32_t measurementRole,
                                      IUnknown* target, int32_t targetRole) {
  if (!measurement || !target) return E_INVALIDARG;
  // Only polar and grid measurements are observations; the target is taken as it comes.
  com::ComPtr<IUnknown> probe;
  // The grid interface is asked for only when the polar one is refused. The probe just answers the
  // question and is dropped; the entry keeps the pointer the caller passed.
  if (FAILED(
          measurement->QueryInterface(IPolarMeasurement::kIid, probe.ReleaseAndGetVoidAddress())) &&
      FAILED(measurement->QueryInterface(IGridMeasurement::kIid, probe.ReleaseAndGetVoidAddress())))
    return E_INVALIDARG;
  Entry entry{measurementRole, measurement, targetRole, target};
  try {
    // An index that is no position appends instead of failing. With three entries, inserting at 1
    // moves the old 1 and 2 to 2 and 3, while 3, 7 or -1 puts the new entry last.
    entries_.insert(IsPosition(index) ? entries_.begin() + index : entries_.end(),
                    std::move(entry));
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;  // the insert left the entries as they were
  }
  return S_OK;
}

HRESULT CMeasurementContainer::Remove(int32_t index) {
  if (!IsPosition(index)) return E_INVALIDARG;
  // Released only once the container is whole again, in case the release reaches back into it.
  Entry removed = std::move(entries_[index]);
  entries_.erase(entries_.begin() + index);
  return S_OK;
}

HRESULT CMeasurementContainer::Clear() {
  // The old entries are released when this local is destroyed on return, by which time the
  // container already counts zero.
  std::vector<Entry> removed;
  removed.swap(entries_);
  return S_OK;
}

}  // namespace survey
