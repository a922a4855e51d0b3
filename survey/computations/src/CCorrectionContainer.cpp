/*
 * Keeps corrections in a map by type code and lets a computation use them as if they were one.
 * Inputs go out to the corrections and outputs are summed, both through ForEachCorrection, whose
 * visitor answers S_OK to go on and anything else to stop. Next and Reset work on a cursor of
 * their own, so a client's enumeration does not disturb those walks. MoveTarget reads the common
 * coordinates back through the same walk and then changes the target object itself.
 */
#include "CCorrectionContainer.h"

#include <cmath>
#include <new>
#include <optional>

#include "CorrectionSupport.h"
#include "com/ComponentCategories.h"
#include "surveycore/SurveyCoordinate.h"

namespace survey {
namespace {

// Only Item applies this test. Add stores a correction under whatever code it reports, and the
// walks visit it there even if Item refuses that code.
bool IsServedType(int32_t type) {
  return type == kMeteorologicalCorrection || type == kSeaLevelCorrection ||
         type == kProjectionCorrection;
}

HRESULT ReadPosition(ISurveyCoordinate* coordinate, double (&position)[3]) {
  HRESULT hr = ReadReal(coordinate, &ISurveyCoordinate::Easting, &position[0]);
  if (SUCCEEDED(hr)) hr = ReadReal(coordinate, &ISurveyCoordinate::Northing, &position[1]);
  if (SUCCEEDED(hr)) hr = ReadReal(coordinate, &ISurveyCoordinate::Height, &position[2]);
  return hr;
}

}  // namespace

// Every registered correction class is made once and asked who it is, so that a class that
// cannot be made or does not answer shows at once; none is kept. The client chooses the
// corrections of a container with Add, so a new container is empty whatever is registered.
HRESULT CCorrectionContainer::FinalConstruct() {
  com::CategoryClassEnumerator classes(CATID_ObservationCorrections);
  com::ComPtr<ICorrection> correction;
  while (classes.CreateNext(&correction)) {
    com::Bstr name, description;
    int32_t type = 0;
    correction->Name(&name);
    correction->Description(&description);
    correction->Type(&type);
  }
  return S_OK;
}

// A null correction empties the slot but leaves its key in the map, which is why the walks and
// Next test for null. Nothing is erased, so the cursor of Next stays valid. A correction already
// held under the type is replaced.
HRESULT CCorrectionContainer::Add(int32_t type, ICorrection* correction) {
  if (correction) {
    int32_t given = 0;
    if (FAILED(correction->Type(&given))) return E_FAIL;
    if (given != type) return E_INVALIDARG;
  }
  // A new key allocates a map node; the exception is turned into an HRESULT here so that it does
  // not leave a COM method.
  try {
    slots_[type] = correction;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT CCorrectionContainer::Item(int32_t type, ICorrection** correction) {
  if (!correction) return E_POINTER;
  *correction = nullptr;
  if (!IsServedType(type)) return E_INVALIDARG;
  auto slot = slots_.find(type);
  if (slot == slots_.end() || !slot->second) return S_FALSE;
  return slot->second.CopyTo(correction);
}

// The cursor starts at end(), so Reset must be called before the first Next, even after
// corrections were added. S_FALSE with null marks the end.
HRESULT CCorrectionContainer::Next(ICorrection** correction) {
  if (!correction) return E_POINTER;
  *correction = nullptr;
  while (next_ != slots_.end() && !next_->second) ++next_;
  if (next_ == slots_.end()) return S_FALSE;
  const HRESULT hr = next_->second.CopyTo(correction);
  ++next_;
  return hr;
}

HRESULT CCorrectionContainer::Reset() {
  next_ = slots_.begin();
  return S_OK;
}

template <class Visit>
HRESULT CCorrectionContainer::ForEachCorrection(Visit visit) {
  for (const auto& [type, correction] : slots_) {
    if (!correction) continue;
    com::ComPtr<IObservationCorrection> observation;
    if (FAILED(correction.As(&observation))) continue;
    if (HRESULT hr = visit(correction.Get(), observation.Get()); hr != S_OK) return hr;
  }
  return S_OK;
}

HRESULT CCorrectionContainer::SetDate(const com::Variant& date) {
  // The put's own result is dropped and S_OK answered, so one refusing correction does not keep
  // the date from those after it.
  ForEachCorrection([&](ICorrection*, IObservationCorrection* observation) {
    observation->SetDate(date);
    return S_OK;
  });
  return S_OK;
}

// Each answer lands in the caller's VARIANT; one that is no date or another date ends the walk
// with its value zeroed and its type kept.
HRESULT CCorrectionContainer::Date(com::Variant* date) {
  if (!date) return E_POINTER;
  // Empty until a correction gives a date, so the first answer sets the value that later ones must
  // match exactly. Corrections that fail to answer have no say.
  std::optional<double> common;
  return ForEachCorrection([&](ICorrection*, IObservationCorrection* observation) {
    com::Variant answer;
    if (FAILED(observation->Date(&answer))) return S_OK;
    *date = std::move(answer);
    if (date->vt != VT_DATE || (common && *common != date->date)) {
      date->date = 0.0;
      return S_FALSE;
    }
    common = date->date;
    return S_OK;
  });
}

HRESULT CCorrectionContainer::PassCoordinate(
    HRESULT (IObservationCorrection::*put)(ISurveyCoordinate*), ISurveyCoordinate* coordinate) {
  // Null is refused before the walk, so the corrections keep the coordinate they had.
  if (!coordinate) return E_INVALIDARG;
  ForEachCorrection([&](ICorrection*, IObservationCorrection* observation) {
    (observation->*put)(coordinate);
    return S_OK;
  });
  return S_OK;
}

HRESULT CCorrectionContainer::CommonCoordinate(CoordinateGet get, ISurveyCoordinate** coordinate) {
  if (!coordinate) return E_POINTER;
  // The optional tells "no answer yet" from "answered null": a correction without a coordinate
  // followed by one with a coordinate counts as a disagreement.
  std::optional<com::ComPtr<ISurveyCoordinate>> common;
  const HRESULT hr = ForEachCorrection([&](ICorrection*, IObservationCorrection* observation) {
    com::ComPtr<ISurveyCoordinate> answer;
    if (FAILED((observation->*get)(answer.ReleaseAndGetAddressOf()))) return S_OK;
    // Compares object identity, not position: two coordinate objects with equal values still
    // differ.
    if (common && *common != answer) return S_FALSE;
    common = answer;
    return S_OK;
  });
  if (hr == S_FALSE) {
    *coordinate = nullptr;
    return S_FALSE;
  }
  if (common) return common->CopyTo(coordinate);
  return S_OK;
}

HRESULT CCorrectionContainer::SetFromCoordinate(ISurveyCoordinate* coordinate) {
  return PassCoordinate(&IObservationCorrection::SetFromCoordinate, coordinate);
}

HRESULT CCorrectionContainer::FromCoordinate(ISurveyCoordinate** coordinate) {
  return CommonCoordinate(&IObservationCorrection::FromCoordinate, coordinate);
}

HRESULT CCorrectionContainer::SetToCoordinate(ISurveyCoordinate* coordinate) {
  return PassCoordinate(&IObservationCorrection::SetToCoordinate, coordinate);
}

HRESULT CCorrectionContainer::ToCoordinate(ISurveyCoordinate** coordinate) {
  return CommonCoordinate(&IObservationCorrection::ToCoordinate, coordinate);
}

// A correction that gives a distance must also say its type; one that cannot fails the sum.
HRESULT CCorrectionContainer::Sum(Output output, bool readType, double* total) {
  if (!total) return E_POINTER;
  *total = 0.0;
  // Summed in a local so that a failure midway leaves the caller's 0.0 rather than a partial sum.
  // With answers 0.012, E_NOTIMPL and -0.003 the total is 0.009.
  double sum = 0.0;
  const HRESULT hr =
      ForEachCorrection([&](ICorrection* correction, IObservationCorrection* observation) {
        double value = 0.0;
        const HRESULT answered = (observation->*output)(&value);
        if (answered == E_NOTIMPL) return S_OK;
        if (FAILED(answered)) return answered;
        if (readType) {
          int32_t type = 0;
          if (HRESULT typed = correction->Type(&type); FAILED(typed)) return typed;
        }
        sum += value;
        return S_OK;
      });
  if (FAILED(hr)) return hr;
  *total = sum;
  return S_OK;
}

HRESULT CCorrectionContainer::SlopeDistanceCorrection(double* correction) {
  return Sum(&IObservationCorrection::SlopeDistanceCorrection, true, correction);
}

HRESULT CCorrectionContainer::HorizontalDistanceCorrection(double* correction) {
  return Sum(&IObservationCorrection::HorizontalDistanceCorrection, true, correction);
}

HRESULT CCorrectionContainer::HzAngleCorrection(double* correction) {
  return Sum(&IObservationCorrection::HzAngleCorrection, false, correction);
}

HRESULT CCorrectionContainer::VAngleCorrection(double* correction) {
  return Sum(&IObservationCorrection::VAngleCorrection, false, correction);
}

// Works on the corrections' own coordinates, so SetFromCoordinate and SetToCoordinate must have
// gone before. If the corrections disagree on either one, CommonCoordinate gives null and the move
// ends with E_POINTER.
HRESULT CCorrectionContainer::MoveTarget(int32_t type, double distance) {
  com::ComPtr<ISurveyCoordinate> from, to;
  FromCoordinate(from.ReleaseAndGetAddressOf());
  ToCoordinate(to.ReleaseAndGetAddressOf());
  if (!from || !to) return E_POINTER;
  double setup[3], target[3];
  if (HRESULT hr = ReadPosition(from.Get(), setup); FAILED(hr)) return hr;
  if (HRESULT hr = ReadPosition(to.Get(), target); FAILED(hr)) return hr;

  const double delta[3] = {target[0] - setup[0], target[1] - setup[1], target[2] - setup[2]};
  const double horizontal = std::hypot(delta[0], delta[1]);
  const double spatial = std::sqrt(delta[0] * delta[0] + delta[1] * delta[1] + delta[2] * delta[2]);
  // The move as a multiple of the deltas, over the axes it touches.
  double scale = 0.0;
  int axes = 0;
  // The length tests guard the divisions: with setup and target at one place, or one straight
  // above the other for the horizontal types, axes stays 0 and the target is written back as read.
  if (type == kMeteorologicalCorrection && spatial != 0.0) {
    scale = distance / spatial;
    axes = 3;
  } else if (type == kSeaLevelCorrection && horizontal != 0.0) {
    // Makes the new horizontal length equal to the 3-D length plus the distance. For deltas 30,
    // 40, 120 the horizontal length is 50 and the spatial 130; with distance -5 the scale is (130
    // - 5 - 50) / 50 = 1.5, so the target ends 125 from the setup horizontally, its height
    // unchanged.
    scale = (spatial + distance - horizontal) / horizontal;
    axes = 2;
  } else if (type == kProjectionCorrection && horizontal != 0.0) {
    scale = distance / horizontal;
    axes = 2;
  }
  for (int axis = 0; axis < axes; ++axis) target[axis] += delta[axis] * scale;

  // The three writes stop at the first failure, so a failing one can leave the target partly
  // moved.
  HRESULT hr = to->SetEasting(target[0]);
  if (SUCCEEDED(hr)) hr = to->SetNorthing(target[1]);
  if (SUCCEEDED(hr)) hr = to->SetHeight(target[2]);
  return hr;
}

}  // namespace survey
