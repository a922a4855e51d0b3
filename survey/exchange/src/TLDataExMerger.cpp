/*
 * Merges the contents of a data exchange container into a target survey. MergeAll opens the
 * target's workspace, starts a session or transaction to suit its type, then runs points, setups
 * and features in that order, going on only while the result is a success, and hands the result to
 * FinishMergeSession. The single merges run one step without a session. The steps take just the
 * tracker as argument, so the target and the merge flag are put into members before a step runs.
 */
#include "TLDataExMerger.h"

#include <cstdio>

#include "StepProgress.h"
#include "com/ClassRegistry.h"
#include "gdb/WorkspaceInterfaces.h"
#include "survey/common/ServerModule.h"
#include "surveycore/CancelTracker.h"
#include "surveycore/DataExchangeClasses.h"
#include "surveycore/StepProgressor.h"

namespace survey {
namespace {

// Lower-case digits without a prefix: E_FAIL gives "80004005". Eight digits and the terminator fit
// the buffer.
std::string HexCode(HRESULT hr) {
  char text[16];
  std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(hr));
  return text;
}

// The objects MergeAll works in: the target's dataset, its workspace and the workspace's edit
// interface. False when the target has no dataset or the dataset no workspace.
struct MergeWorkspace {
  com::ComPtr<ISurveyDataset> dataset;
  com::ComPtr<IDataWorkspace> workspace;
  com::ComPtr<IWorkspaceEdit> edit;
  int32_t type = -1;

  // The edit interface may stay null and the call still succeeds; a type that cannot be read is
  // left at -1.
  bool Open(ISurvey* target) {
    if (FAILED(target->SurveyDataset(dataset.ReleaseAndGetAddressOf())) || !dataset) return false;
    if (FAILED(dataset->Workspace(workspace.ReleaseAndGetAddressOf())) || !workspace) return false;
    edit = workspace.As<IWorkspaceEdit>();
    if (FAILED(workspace->Type(&type))) type = -1;
    return true;
  }
};

}  // namespace

// A tracker that fails to answer counts as a cancel.
bool TLDataExMerger::KeepGoing(ITrackCancel* tracker) {
  VARIANT_BOOL goOn = VARIANT_FALSE;
  return SUCCEEDED(tracker->Continue(&goOn)) && goOn;
}

void TLDataExMerger::ShowStepProgress(ITrackCancel* tracker, uint32_t textId) {
  com::ComPtr<IStepProgressor> step = StepProgressorOf(tracker);
  // Without a step progressor nothing is shown, and the step runs all the same.
  if (!step) return;
  step->SetMessage(com::Bstr(win::LoadString(ResourceModule(), textId)));
  step->SetStepValue(0);
  // The step starts at the start of the range: the bar does not stand full, as the reading
  // left it, while the step works.
  int32_t minimum = 0;
  if (SUCCEEDED(step->MinRange(&minimum))) step->SetPosition(minimum);
}

TLDataExMerger::TLDataExMerger()
    : m_szSettingsKey(std::string("Software\\Ovra\\Tallis\\DataExchange") + "\\Importer") {}

// Settings not yet read are read first, so that the write puts back the stored values and not the
// members' initial ones.
TLDataExMerger::~TLDataExMerger() {
  ReadSettingsOnce();
  WriteSettings();
}

// --- Properties --------------------------------------------------------------

HRESULT TLDataExMerger::MessageLog(IMessageLog** log) {
  if (!log) return E_INVALIDARG;
  *log = nullptr;
  if (!m_spMessageLog) return E_FAIL;
  // QueryInterface gives the caller a reference of its own, which the caller must release.
  return m_spMessageLog->QueryInterface(IMessageLog::kIid, reinterpret_cast<void**>(log));
}

HRESULT TLDataExMerger::SetMessageLog(IMessageLog* log) {
  if (!log) return E_INVALIDARG;
  m_spMessageLog = log;
  return S_OK;
}

HRESULT TLDataExMerger::ImportSettings(ICoordinateImportSettings** settings) {
  if (!settings) return E_INVALIDARG;
  *settings = nullptr;
  if (!m_spImportSettings) return E_FAIL;
  return m_spImportSettings->QueryInterface(ICoordinateImportSettings::kIid,
                                            reinterpret_cast<void**>(settings));
}

HRESULT TLDataExMerger::SetImportSettings(ICoordinateImportSettings* settings) {
  if (!settings) return E_INVALIDARG;
  // Three objects are copied out of the settings now. One put into the settings object later does
  // not reach these copies until the settings are set here again.
  m_spImportSettings = settings;
  // A property that was never put leaves its copy null.
  m_spSourceSpatialReference.Reset();
  settings->SourceSpatialReference(m_spSourceSpatialReference.ReleaseAndGetAddressOf());
  m_spDefaultStdDevCoordinate.Reset();
  settings->DefaultStdDevCoordinate(m_spDefaultStdDevCoordinate.ReleaseAndGetAddressOf());
  m_spTransformation.Reset();
  settings->Transformation(m_spTransformation.ReleaseAndGetAddressOf());
  return S_OK;
}

HRESULT TLDataExMerger::DataContainer(IDataExchangeContainer** container) {
  if (!container) return E_POINTER;
  *container = nullptr;
  // Made on the first request and kept, so later calls hand out the same container. After a failed
  // creation the member is still null, and the next call tries again.
  if (!m_spDataContainer)
    CoCreateInstance(surveycore::kClsidDataExchangeContainer, nullptr, kSurveyCoreContext,
                     IDataExchangeContainer::kIid, m_spDataContainer.ReleaseAndGetVoidAddress());
  if (!m_spDataContainer) return E_FAIL;
  return m_spDataContainer->QueryInterface(IDataExchangeContainer::kIid,
                                           reinterpret_cast<void**>(container));
}

HRESULT TLDataExMerger::SetDataContainer(IDataExchangeContainer* container) {
  if (!container) return E_INVALIDARG;
  m_spDataContainer = container;
  return S_OK;
}

// --- Settings ----------------------------------------------------------------

void TLDataExMerger::ReadSettingsOnce() {
  if (!settingsRead_) ReadSettings();
}

HRESULT TLDataExMerger::SetPreferredDataMergeMode(int32_t mode) {
  // Read before the change: a first read coming later, such as the destructor's, would replace the
  // mode just put with the stored one.
  ReadSettingsOnce();
  m_lPreferredDataMergeMode = mode;
  WriteSettings();
  return S_OK;
}

HRESULT TLDataExMerger::PreferredDataMergeMode(int32_t* mode) {
  if (!mode) return E_FAIL;
  *mode = m_lPreferredDataMergeMode;
  return S_OK;
}

HRESULT TLDataExMerger::SetReconcileRetries(int32_t retries) {
  // Read first for the same reason as in SetPreferredDataMergeMode.
  ReadSettingsOnce();
  m_lReconcileRetries = retries;
  WriteSettings();
  return S_OK;
}

HRESULT TLDataExMerger::ReconcileRetries(int32_t* retries) {
  if (!retries) return E_FAIL;
  *retries = m_lReconcileRetries;
  return S_OK;
}

// --- Merges ------------------------------------------------------------------

HRESULT TLDataExMerger::LogMessage(const std::string& text, int32_t level) {
  // The merge code here ignores this result, so a merge without a log still runs, just silently.
  if (!m_spMessageLog) return E_FAIL;
  return m_spMessageLog->AddMessage(com::Bstr(text), level);
}

// Turns a C++ exception into E_FAIL, so that it does not leave through a COM method and, in
// MergeAll, does not jump past FinishMergeSession.
HRESULT TLDataExMerger::Guarded(const std::function<HRESULT()>& step) {
  try {
    return step();
  } catch (...) {
    return E_FAIL;
  }
}

HRESULT TLDataExMerger::RunSingleMerge(ISurvey* target, ITrackCancel* tracker, VARIANT_BOOL flag,
                                       HRESULT (TLDataExMerger::*step)(ITrackCancel*)) {
  if (!target || !tracker) return E_INVALIDARG;
  // Held before the step is called, because the step's signature carries neither the target nor
  // the flag.
  m_spTargetSurvey = target;
  m_bMergeFlag = flag;
  return Guarded([&] { return (this->*step)(tracker); });
}

HRESULT TLDataExMerger::MergePoints(ISurvey* target, ITrackCancel* tracker, VARIANT_BOOL flag) {
  return RunSingleMerge(target, tracker, flag, &TLDataExMerger::MergeSurveyPoints);
}

HRESULT TLDataExMerger::MergeSetups(ISurvey* target, ITrackCancel* tracker, VARIANT_BOOL flag) {
  return RunSingleMerge(target, tracker, flag, &TLDataExMerger::MergeQMXSetups);
}

HRESULT TLDataExMerger::MergeFeatures(ISurvey* target, ITrackCancel* tracker, VARIANT_BOOL flag) {
  return RunSingleMerge(target, tracker, flag, &TLDataExMerger::MergeSurveyFeatures);
}

HRESULT TLDataExMerger::MergeAll(ISurvey* target, IOperationCodeHandler* handler,
                                 ITrackCancel* tracker, VARIANT_BOOL flag) {
  if (!target || !tracker) return E_INVALIDARG;
  m_spTargetSurvey = target;
  m_bMergeFlag = flag;
  // Read again even when read before, so that settings stored since then count for this merge.
  ReadSettings();

  MergeWorkspace place;
  VARIANT_BOOL wasBeingEdited = VARIANT_FALSE, wasInEditOperation = VARIANT_FALSE;
  bool startedTransaction = false;
  int32_t mode = kDirectMerge;
  com::ComPtr<ITransactions> transactions;
  // A target that cannot be opened takes the same way out as a session that cannot be started.
  HRESULT hr = place.Open(target) ? S_OK : E_FAIL;
  // A remote database's start may also change the mode; a local one keeps kDirectMerge. Another
  // workspace type starts nothing, and the steps run with startedTransaction false.
  if (SUCCEEDED(hr) && place.type == gdb::kRemoteDatabaseWorkspace)
    hr = StartMergeSession(place.dataset.Get(), place.edit.Get(),
                           transactions.ReleaseAndGetAddressOf(), &wasBeingEdited,
                           &wasInEditOperation, &startedTransaction, &mode);
  else if (SUCCEEDED(hr) && place.type == gdb::kLocalDatabaseWorkspace)
    hr = StartDirectTransaction(place.workspace.Get(), place.edit.Get(),
                                transactions.ReleaseAndGetAddressOf(), &startedTransaction);
  // This return comes before the steps and does not pass through FinishMergeSession.
  if (FAILED(hr)) {
    LogMessage("DataExchangeMerger: Failed starting the data merge process.", 3);
    if (hr == kMergeNeedsVersionedDataset) {
      LogMessage(
          "DataExchangeMerger: The Survey Dataset is not versioned, but the Merge Data Mode is set "
          "to use versioning.",
          3);
      LogMessage(
          "DataExchangeMerger: Use Brenlow to register the Survey Dataset for Editing (option on "
          "the Context Menu).",
          0);
    }
    return hr;
  }

  // The first success code other than S_OK a step gives (S_FALSE: the survey core reported
  // errors) outlives the later steps' S_OK.
  HRESULT kept = S_OK;
  auto keep = [&] {
    if (SUCCEEDED(hr) && hr != S_OK && kept == S_OK) kept = hr;
  };
  // The guard is around one step at a time, so an exception becomes that step's result and is
  // logged under its name.
  auto step = [&](MergeStep which) {
    return Guarded([&] {
      switch (which) {
        case MergeStep::kSurveyPoints:
          return MergeSurveyPoints(tracker);
        case MergeStep::kQMXSetups:
          return MergeQMXSetups(tracker);
        default:
          return MergeSurveyFeatures(tracker);
      }
    });
  };

  // The handler interprets the container twice, here with 0 before points and setups and below
  // with 2 before the features. A failure here skips the steps but still reaches the finish.
  if (handler) {
    hr = handler->Interpret(m_spDataContainer.Get(), 0, tracker);
    if (FAILED(hr))
      LogMessage("DataExchangeMerger: Failed to interpret survey object operation codes.", 3);
  }
  if (SUCCEEDED(hr)) {
    hr = step(MergeStep::kSurveyPoints);
    // The extents check explains an out-of-bounds failure; any other failure, or a check that
    // cannot explain it, leaves the code in the log.
    if (FAILED(hr) && Guarded([&] { return CheckImportExtents(hr); }) != S_OK)
      LogMessage("DataExchangeMerger: Failed to merge survey points: " + HexCode(hr), 3);
    keep();
  }
  // Setups come after the points and are skipped when those failed. S_FALSE is a success, so it
  // does not stop the run.
  if (SUCCEEDED(hr)) {
    hr = step(MergeStep::kQMXSetups);
    if (FAILED(hr)) LogMessage("DataExchangeMerger: Failed to merge QMX setups.", 3);
    keep();
  }
  if (SUCCEEDED(hr) && handler) {
    hr = handler->Interpret(m_spDataContainer.Get(), 2, tracker);
    if (FAILED(hr))
      LogMessage("DataExchangeMerger: Failed to intepret survey feature operation codes.", 3);
    keep();
  }
  // Disabling feature codes drops this step alone; the handler's second pass above has run
  // regardless.
  if (SUCCEEDED(hr) && m_lDisableFeatureCodes == 0) {
    hr = step(MergeStep::kSurveyFeatures);
    if (FAILED(hr)) LogMessage("DataExchangeMerger: Failed to merge survey feature.", 3);
    keep();
  }

  // Reached after failed steps too, since an open session or transaction has to be ended either
  // way. It is given the steps' result, and what it returns replaces that.
  hr = FinishMergeSession(wasBeingEdited, wasInEditOperation, startedTransaction, hr,
                          place.edit.Get(), transactions.Get(), mode);
  records_.clear();
  coordinateRecords_.clear();
  // Asked once more after the finish: a cancel turns the result into E_ABORT, whether the merge
  // succeeded or failed.
  if (!KeepGoing(tracker)) return E_ABORT;
  // If the points give S_FALSE and the rest S_OK, kept is S_FALSE and is returned when the finish
  // succeeds; a failed finish returns its own code.
  return SUCCEEDED(hr) && kept != S_OK ? kept : hr;
}

HRESULT TLDataExMerger::ExportSurveyObjects(ISurveyObjectCollection* objects,
                                            const com::Variant& /*reserved*/,
                                            ITrackCancel* tracker) {
  if (!objects || !tracker) return E_INVALIDARG;
  HRESULT hr = Guarded([&] { return ExportToDataSets(objects, tracker); });
  // A failure is returned before the tracker is asked, so it outranks a cancel, the reverse of
  // MergeAll. Success codes other than S_OK come back as S_OK.
  if (FAILED(hr)) return hr;
  return KeepGoing(tracker) ? S_OK : E_ABORT;
}

}  // namespace survey
