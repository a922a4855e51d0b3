#include "SurveyDataMerger.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <optional>

#include "SurveyDataset.h"
#include "SurveyObject.h"
#include "com/ComError.h"
#include "com/ErrorInfo.h"
#include "com/FailureInjection.h"
#include "com/OutParam.h"
#include "surveycore/CancelTracker.h"
#include "surveycore/TLSurveyObjects.h"

namespace surveycore {
namespace {

std::string Hex(HRESULT hr) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
  return text;
}

// The position of a point's first coordinate part (role 3) with a numeric Easting and Northing.
// A stored coordinate is held by its id: the point's Related finds it.
std::optional<std::pair<double, double>> PositionOfParts(SurveyObjectCore& point) {
  com::ComPtr<ISurveyRelationsEdit> relations =
      com::ComPtr<ISurveyObject>(point.Self()).As<ISurveyRelationsEdit>();
  for (size_t i = 0; i < point.Relations().size(); ++i) {
    if (point.Relations()[i].role != 3) continue;
    com::ComPtr<ISurveyObject> part;
    int32_t role = 0;
    if (FAILED(relations->Related(static_cast<int32_t>(i), part.ReleaseAndGetAddressOf(), &role)))
      continue;
    com::ComPtr<ISurveyCoordinate> coordinate = part.As<ISurveyCoordinate>();
    com::Variant e, n, x, y;
    if (!coordinate || FAILED(coordinate->Easting(&e)) || FAILED(coordinate->Northing(&n)) ||
        FAILED(VariantChangeType(&x, &e, 0, VT_R8)) || FAILED(VariantChangeType(&y, &n, 0, VT_R8)))
      continue;
    return std::make_pair(x.dblVal, y.dblVal);
  }
  return std::nullopt;
}

std::string NameOf(ISurveyObject* object) {
  com::ComPtr<ITLSurveyPoint> point = com::ComPtr<ISurveyObject>(object).As<ITLSurveyPoint>();
  com::Bstr name;
  if (point && SUCCEEDED(point->Name(&name)) && !name.IsNull()) return name.str();
  return "(no name)";
}

// Measurements and setups wait by the hundred thousand for the write, which only reads their
// values: where nothing else holds the object (so no interface of its aggregate is out), those
// wait in slots. Without room for them the object waits as it is.
void SetAsideWhenAlone(SurveyObjectCore& object) {
  if (object.Kind() != kMeasurementKind && object.Kind() != kSetupKind) return;
  object.Self()->AddRef();
  if (object.Self()->Release() != 1) return;
  try {
    object.SetAsideAggregated();
  } catch (const std::bad_alloc&) {
  }
}

}  // namespace

HRESULT SurveyDataMerger::SetMessageLog(IUnknown* log) {
  if (HRESULT hr = com::InjectedResult("SurveyDataMerger.SetMessageLog"); FAILED(hr)) return hr;
  log_.Reset();
  if (log && FAILED(log->QueryInterface(IMessageLog::kIid, log_.ReleaseAndGetVoidAddress())))
    return E_INVALIDARG;
  return S_OK;
}

HRESULT SurveyDataMerger::Add(IUnknown* object, int32_t* handle) {
  if (HRESULT hr = com::CheckOut(handle); FAILED(hr)) return hr;
  if (HRESULT hr = com::InjectedResult("SurveyDataMerger.Add"); FAILED(hr)) return hr;
  SurveyObjectCore* core = CoreOf(object);
  if (!core) return E_INVALIDARG;
  if (!added_.empty() && &CoreOf(added_.front().Get())->Dataset() != &core->Dataset())
    return E_INVALIDARG;  // one merger writes into one dataset
  added_.emplace_back(core->Self());
  *handle = static_cast<int32_t>(added_.size());
  // The one added before waits for the write with its values set aside, if the merger alone
  // holds it by now.
  if (added_.size() > 1) SetAsideWhenAlone(*CoreOf(added_[added_.size() - 2].Get()));
  return S_OK;
}

HRESULT SurveyDataMerger::StoredObject(int32_t handle, IUnknown** object) {
  if (HRESULT hr = com::CheckOut(object); FAILED(hr)) return hr;
  if (HRESULT hr = com::InjectedResult("SurveyDataMerger.StoredObject"); FAILED(hr)) return hr;
  if (handle < 1 || handle > static_cast<int32_t>(added_.size())) return E_INVALIDARG;
  return added_[static_cast<size_t>(handle - 1)].As<IUnknown>().CopyTo(object);
}

HRESULT SurveyDataMerger::Merge(VARIANT_BOOL /*flag*/, int32_t /*limit*/, ITrackCancel* tracker) {
  errors_.clear();
  HRESULT hr = com::InjectedResult("SurveyDataMerger.Merge");
  if (SUCCEEDED(hr)) hr = RunMerge(tracker);
  if (FAILED(hr) && hr != E_ABORT && errors_.empty())
    ReportError("The survey objects could not be merged: " + Hex(hr));
  return hr;
}

HRESULT SurveyDataMerger::RunMerge(ITrackCancel* tracker) {
  std::vector<SurveyObjectCore*> pending;
  pending.reserve(added_.size() - merged_);
  // The points placed where a coordinate part puts them, with that position: few beside the
  // measurements and setups a merge may hold.
  using Position = std::optional<std::pair<double, double>>;
  std::vector<std::pair<SurveyObjectCore*, Position>> placed;
  bool outOfDomain = false;
  for (size_t i = merged_; i < added_.size(); ++i) {
    if (tracker) {
      VARIANT_BOOL goOn = VARIANT_TRUE;
      if (FAILED(tracker->Continue(&goOn)) || !goOn) return E_ABORT;
    }
    SurveyObjectCore* core = CoreOf(added_[i].Get());
    if (core->Kind() == kSurveyPointKind) {
      Position position = PositionOfParts(*core);
      if (position)
        placed.emplace_back(core, position);
      else
        position = core->Position();
      if (position && !core->Dataset().InDomain(position->first, position->second)) {
        ReportError("The survey point " + NameOf(added_[i].Get()) +
                    " lies outside the domain of the survey dataset");
        outOfDomain = true;
      }
    }
    // An error a test scripts: reported, and the object is stored all the same.
    if (std::optional<com::InjectedFailure> scripted =
            com::TakeFailure("SurveyDataMerger.ReportError"))
      ReportError(scripted->description.empty() ? "The survey object could not be checked"
                                                : scripted->description);
    pending.push_back(core);
  }
  if (outOfDomain) return kOutOfDomain;
  if (pending.empty()) return S_OK;

  // Each placed point takes its new position, and `placed` keeps the one it had; taken back in
  // the reverse order, a point added twice ends as it was.
  auto swapPosition = [](std::pair<SurveyObjectCore*, Position>& point) {
    Position was = point.first->Position();
    point.first->SetPosition(point.second);
    point.second = was;
  };
  std::for_each(placed.begin(), placed.end(), swapPosition);
  HRESULT hr = com::ComCall([&] { pending.front()->Dataset().StoreObjects(pending); });
  if (FAILED(hr)) {
    std::for_each(placed.rbegin(), placed.rend(), swapPosition);
    com::ComPtr<IErrorInfo> info;
    com::Bstr description;
    if (GetErrorInfo(0, info.ReleaseAndGetAddressOf()) == S_OK && info &&
        SUCCEEDED(info->GetDescription(&description)))
      ReportError(description.str());
    return hr;
  }
  merged_ = added_.size();
  return S_OK;
}

void SurveyDataMerger::ReportError(const std::string& text) {
  errors_.push_back(text);
  if (log_) log_->AddMessage(com::Bstr(text), 3);
}

HRESULT SurveyDataMerger::Errors(int32_t* count, com::Bstr* text) {
  if (HRESULT hr = com::CheckOut(count, text); FAILED(hr)) return hr;
  if (HRESULT hr = com::InjectedResult("SurveyDataMerger.Errors"); FAILED(hr)) return hr;
  std::string joined;
  for (const std::string& error : errors_) joined += (joined.empty() ? "" : "\n") + error;
  *count = static_cast<int32_t>(errors_.size());
  *text = com::Bstr(joined);
  return S_OK;
}

}  // namespace surveycore
