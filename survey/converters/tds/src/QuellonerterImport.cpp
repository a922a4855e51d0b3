// The import driver: one TDS raw file into a survey, step by step, each failure logged.
#include "TdsMessages.h"
#include "com/ClassRegistry.h"
#include "gdb/DatasetInterfaces.h"
#include "survey/common/UnitScalarReference.h"
#include "survey/tds/Quellonerter.h"
#include "survey/tds/TdsRawReader.h"
#include "surveycore/DataExchangeClasses.h"
#include "surveycore/MessageLog.h"
#include "surveycore/ScalarReferenceEnvironment.h"
#include "surveycore/SurveyDatasetInterfaces.h"
#include "surveycore/UnitCode.h"
#include "win/Clock.h"
#include "win/RegistryStore.h"

namespace survey::tds {

// Arguments are checked before the reset, so a refused call leaves the earlier state and log as
// they were. A tracker is required here, although ReadRawFile can do without one.
HRESULT Quellonerter::Import(const com::Bstr& fileName, ISurvey* target, ITrackCancel* tracker,
                             VARIANT_BOOL flag) {
  if (!target || !tracker || fileName.IsEmpty()) return E_INVALIDARG;
  // The fresh state takes its log from log_, so a log set after this point would not reach the
  // reader.
  ResetImportState();
  // Reading and merging create their objects by class identifier: the registry is looked at once.
  win::RegistryOperation registryOperation;

  const std::string started = win::CTimeText(win::GetLocalTime());
  if (log_) log_->Reset();
  Log(Text(kTextImportStarted) + started, kLevelInformation);
  Log(Text(kTextFileToAnalyze) + fileName.str(), kLevelInformation);
  StartAnalyzingProgress(tracker);

  com::ComPtr<IGeoDataset> dataset;
  if (FAILED(com::QueryTo(target, &dataset))) return E_UNEXPECTED;
  // The result is not looked at: a dataset without a spatial reference shows as a null pointer,
  // tested next.
  dataset->SpatialReference(state_.targetSpatialReference.ReleaseAndGetAddressOf());
  if (!state_.targetSpatialReference) {
    Log(Text(kTextNoProjectSpatialReference), kLevelError);
    return E_FAIL;
  }
  // Needs the spatial reference found above, as the target's linear unit is derived from it.
  if (HRESULT hr = CreateSurveyGridUnit(state_.targetSpatialReference.Get(),
                                        state_.targetLinearUnit.ReleaseAndGetAddressOf());
      FAILED(hr))
    return hr;
  if (FAILED(ReadTemplate())) return E_FAIL;
  if (HRESULT hr = ReadUnitCategories(); FAILED(hr)) return hr;

  // A container is still here only when the import before failed, since a finished one lets go of
  // it at the end. It is emptied so that no records of that book reach this merge.
  if (state_.container)
    state_.container->RemoveAll();
  else
    com::CreateObject(surveycore::kClsidDataExchangeContainer, &state_.container);
  if (!state_.container) {
    Log(Text(kTextImportAborted), kLevelError);
    return E_FAIL;
  }

  // Points into this object. Without the flag keptLines stays null and no point lines are kept for
  // the merge.
  if (flag != VARIANT_FALSE) state_.keptLines = &bookLines_;
  state_.measurementLines.Clear();
  TdsRawReader reader(state_);
  // The reader works on state_ by reference, so the container handed to the merger below holds
  // what it read.
  if (FAILED(reader.ReadRawFile(fileName.str(), tracker))) {
    Log(Text(kTextImportAborted), kLevelError);
    return E_FAIL;
  }
  if (FAILED(PrepareUnits()) || FAILED(AssignPointGeometry(tracker))) {
    Log(Text(kTextImportAborted), kLevelInformation);
    return E_FAIL;
  }

  const com::ComPtr<IOperationCodeHandler> handler = CurrentHandler();
  com::ComPtr<ITLDataExMerger> merger;
  if (FAILED(com::CreateObject(CLSID_TLDataExMerger, &merger)) || !merger) return E_UNEXPECTED;
  merger->SetDataContainer(state_.container.Get());
  merger->SetMessageLog(log_.Get());
  merger->SetImportSettings(this);
  const HRESULT merged = merger->MergeAll(target, handler.Get(), tracker, flag);
  // Cleared before the result is tested, so the lines are let go after a failed merge too.
  bookLines_.Clear();
  state_.measurementLines.Clear();
  if (FAILED(merged)) {
    Log(Text(kTextMergeFailed), kLevelError);
    Log(Text(kTextImportAborted), kLevelInformation);
    return E_FAIL;
  }
  WarnPointsWithoutGeometry();

  Log(Text(kTextImportFinished) + win::CTimeText(win::GetLocalTime()), kLevelInformation);
  // Only the container goes here; the sets in the state stay until the next reset or the
  // converter's end.
  state_.container.Reset();
  return S_OK;
}

// Takes the note storage mode from the format's default import template. Without a format the mode
// keeps the state's initial kNoteAsFeatureCode; a format whose default template is not a TDS raw
// template fails the import.
HRESULT Quellonerter::ReadTemplate() {
  if (!format_) return S_OK;
  com::ComPtr<ISurveyFormatTemplates> templates;
  com::ComPtr<ISurveyFormatTemplate> importDefault;
  com::ComPtr<ITDSRawTemplate> tds;
  if (FAILED(format_.As(&templates)) ||
      FAILED(
          templates->DefaultTemplate(kImportDirection, importDefault.ReleaseAndGetAddressOf())) ||
      FAILED(importDefault.As(&tds)))
    return E_FAIL;
  // The template takes any value; the reader knows two, and any but 0 reads as the page shows it.
  int32_t mode = kNoteAsFeatureCode;
  if (HRESULT hr = tds->NoteStorageMode(&mode); FAILED(hr)) return hr;
  // For example 0 stays kNoteAsRemarks, while 1, 2 and -1 all become kNoteAsFeatureCode.
  state_.noteStorageMode = mode == kNoteAsRemarks ? kNoteAsRemarks : kNoteAsFeatureCode;
  return S_OK;
}

// Learns the category numbers of angles and lengths by asking the predefined radian and metre for
// theirs. Failing to make the environment is logged here; a reference that cannot be had only
// returns E_UNEXPECTED.
HRESULT Quellonerter::ReadUnitCategories() {
  com::ComPtr<IScalarReferenceEnvironment> environment;
  if (FAILED(com::CreateObject(surveycore::ScalarReferenceEnvironment::kClsid, &environment)) ||
      !environment) {
    Log(Text(kTextImportAborted), kLevelError);
    return E_FAIL;
  }
  // A reference's category is its base's.
  for (auto [code, category] : {std::pair{surveycore::kUnitRadian, &angleCategory_},
                                std::pair{surveycore::kUnitMeter, &lengthCategory_}}) {
    com::ComPtr<IScalarReference> reference;
    if (FAILED(environment->PredefinedReference(code, reference.ReleaseAndGetAddressOf())) ||
        !reference || FAILED(reference->UnitCategory(category)))
      return E_UNEXPECTED;
  }
  return S_OK;
}

}  // namespace survey::tds
