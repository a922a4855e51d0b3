#include "mainwin/VXO.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/ErrorInfo.h"
#include "com/VbError.h"
#include "foundation/IgnoringFailures.h"
#include "foundation/PreExistingElementTypes.h"
#include "foundation/Start.h"
#include "foundation/StringService.h"
#include "foundation/Utilitaires.h"
#include "gdb/Catalog.h"
#include "gdb/Engines.h"
#include "grid/PlexisUtil.h"
#include "mainwin/frmMain.h"
#include "mainwin/frmVXView.h"
#include "schematic/DiagramInterfaces.h"
#include "tree/SchematicObjectMgr.h"
#include "ui/Application.h"
#include "ui/MessageBox.h"
#include "ui/StatusBar.h"
#include "win/Environment.h"
#include "win/FileToOpen.h"
#include "win/OwnFile.h"

namespace designer {

namespace {

constexpr LONG kLogRecordingParameter = 1074;

// Trace prefixes by severity; the severity word is padded so that the second dash stands in
// one column.
const char* TracePrefix(int32_t severity) {
  switch (severity) {
    case 0:
      return "-- Error       - ";
    case 1:
      return "-- Warning     - ";
    case 2:
      return "-- Information - ";
    default:
      return nullptr;
  }
}

// The log lies next to the project file and bears its name: the extension of the last path
// component becomes ".log", or ".log" is appended when it has none, so that no other file
// next to the project is named (and emptied).
std::string LogFileName(const std::string& projectPath) {
  const size_t nameStart = projectPath.find_last_of("\\/") + 1;  // npos + 1 is 0
  const size_t dot = projectPath.rfind('.');
  if (dot == std::string::npos || dot <= nameStart) return projectPath + ".log";
  return projectPath.substr(0, dot) + ".log";
}

template <class Value>
std::string Hex(const char* format, Value value) {
  char text[24];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The parts as one file name: letters, digits, "." and "_" as they are, any other byte as "%XX",
// parts joined by "-", so that no two part lists share a name and none names another folder. A
// name too long for a file keeps its start and a hash of the whole.
std::string SafeFileName(const std::vector<std::string>& parts) {
  std::string name;
  for (const std::string& part : parts) {
    if (!name.empty()) name += '-';
    for (const unsigned char c : part) {
      if (std::isalnum(c) || c == '.' || c == '_')
        name += static_cast<char>(c);
      else
        name += Hex("%%%02X", c);
    }
  }
  constexpr size_t kLongest = 200;  // with ".log", well within a file name's 255 bytes
  if (name.size() <= kLongest) return name;
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (const unsigned char c : name) hash = (hash ^ c) * 1099511628211ull;
  return name.substr(0, kLongest - 17) + Hex("-%016llx", static_cast<unsigned long long>(hash));
}

// A server project's path is its connection text, which names no file and which every project
// on that server shares: its log is named after the geodatabase and the dataset, in the user's
// data folder.
std::string ServerLogFileName(const gdb::Engine& engine, const std::string& connectionText) {
  std::vector<std::string> parts = engine.nameParts(connectionText);
  const auto& manager = Start::Program().g_oSchematicObjectMgr;
  parts.push_back(manager ? gdb::SplitCatalogPath(manager->SchematicDatasetLocation()).second : "");
  return win::GetUserDataFolder() + "corvane/Plexdesk/" + SafeFileName(parts) + ".log";
}

// Whether the file holds an SQLite database, as every geodatabase does.
bool HoldsDatabase(const std::string& path) {
  static constexpr char kHeader[] = "SQLite format 3";  // with its terminating zero, as stored
  char header[sizeof kHeader] = {};
  win::FileToRead file(path);
  return file.IsOpen() && file.Read(header, sizeof header) == static_cast<ssize_t>(sizeof header) &&
         std::memcmp(header, kHeader, sizeof header) == 0;
}

// The log file of the project; "" when both names it may bear belong to something else. The
// project's path is its geodatabase's: one whose name ends in ".log" would be its own log, and
// emptied at every opening; nor is any other database ever a log.
std::string SafeLogFileName(const std::string& projectPath) {
  for (const std::string& candidate : {LogFileName(projectPath), projectPath + ".log"}) {
    std::error_code ec;
    if (candidate == projectPath || std::filesystem::equivalent(candidate, projectPath, ec) ||
        HoldsDatabase(candidate))
      continue;
    return candidate;
  }
  return {};
}

}  // namespace

void GiveBackEditLock() {
  // A save may have gone as far as dropping the lock itself.
  IgnoringFailures("giving back the edit lock", [] {
    if (Start::Program().g_oEditLock)
      com::ThrowIfFailed(Start::Program().g_oEditLock->SetHolder(""));
  });
  Start::Program().g_oEditLock.Reset();
}

// The connection's sink: passes each event to the application object while it lives.
class VXO::EventSink : public com::ComObject<IVxProjectEvents> {
 public:
  explicit EventSink(VXO* owner) : owner_(owner) {}
  void Detach() { owner_ = nullptr; }

  HRESULT OnRefreshNeededFor(IUnknown*) override {
    return Forward([](VXO& vxo) { vxo.OnRefreshNeededFor(); });
  }
  HRESULT OnTrace(LONG severity, const com::Bstr& text) override {
    return Forward([&](VXO& vxo) { vxo.OnTrace(severity, text.str()); });
  }
  HRESULT OnStatus(const com::Bstr& text) override {
    return Forward([&](VXO& vxo) { vxo.OnStatus(text.str()); });
  }
  HRESULT OnRefreshNeeded() override {
    return Forward([](VXO& vxo) { vxo.OnRefreshNeeded(); });
  }
  HRESULT OnProjectOpened() override {
    return Forward([](VXO& vxo) { vxo.OnProjectOpened(); });
  }
  HRESULT OnElementTypesReset() override {
    return Forward([](VXO& vxo) { vxo.OnElementTypesReset(); });
  }
  HRESULT OnProjectClosing() override {
    return Forward([](VXO& vxo) { vxo.OnProjectClosing(); });
  }
  HRESULT OnProjectCreated() override {
    return Forward([](VXO& vxo) { vxo.OnProjectCreated(); });
  }
  HRESULT OnDiagramOpened(IUnknown* diagram) override {
    return Forward([&](VXO& vxo) { vxo.OnDiagramOpened(diagram); });
  }
  HRESULT OnViewClosed(IUnknown*, LONG, LONG) override {
    return Forward([](VXO& vxo) { vxo.OnViewClosed(); });
  }
  HRESULT OnCoordinatesCleared(IUnknown*, LONG) override {
    return Forward([](VXO& vxo) { vxo.OnCoordinatesCleared(); });
  }
  HRESULT OnCreateViewWindow(const com::Bstr& caption, const com::Bstr& key, LONG* hWnd,
                             LONG* extra) override {
    if (!hWnd || !extra) return E_POINTER;
    return Forward(
        [&](VXO& vxo) { vxo.OnCreateViewWindow(caption.str(), key.str(), *hWnd, *extra); });
  }
  HRESULT OnViewClosing(IUnknown* view, VARIANT_BOOL unloadWindow, VARIANT_BOOL* result) override {
    if (!result) return E_POINTER;
    return Forward([&](VXO& vxo) {
      bool answer = *result != VARIANT_FALSE;
      vxo.OnViewClosing(view, unloadWindow != VARIANT_FALSE, answer);
      *result = answer ? VARIANT_TRUE : VARIANT_FALSE;
    });
  }
  HRESULT IsDiagramOpenedByFramework(VARIANT_BOOL* opened) override {
    if (!opened) return E_POINTER;
    return Forward([&](VXO& vxo) {
      bool answer = *opened != VARIANT_FALSE;
      vxo.IsDiagramOpenedByFramework(answer);
      *opened = answer ? VARIANT_TRUE : VARIANT_FALSE;
    });
  }

 private:
  template <class Handler>
  HRESULT Forward(Handler&& handler) {
    return com::ComCall([&] {
      if (owner_) handler(*owner_);
    });
  }

  VXO* owner_;
};

VXO::VXO() {
  com::ComPtr<IVxProject> project;
  com::ThrowIfFailed(com::CreateObject(kVxProjectClsid, &project));
  com::ThrowIfFailed(com::MakeObject(&sink_, this));
  com::ThrowIfFailed(connection_.Connect<IVxProjectEvents>(project.Get(), sink_.Get()));
  project_ = project;
  Start::Program().g_oProject = project_;
  Start::Program().g_bLogEnabled = false;
}

VXO::~VXO() {
  connection_.Disconnect();
  sink_->Detach();
  mcolViews.Clear();
  unlistedViews_.clear();
  project_.Reset();
  snapshot_.reset();
  Start::Program().g_sLogFile.clear();
  Start::Program().g_bLogEnabled = false;
  SetErrorInfo(0, nullptr);
}

void VXO::SetVxProject(com::ComPtr<IVxProject> project) {
  if (!com::IsSameObject(project.Get(), project_.Get())) {
    com::ThrowIfFailed(connection_.Connect<IVxProjectEvents>(project.Get(), sink_.Get()));
    project_ = project;
  }
  Start::Program().g_oProject = project_;
  auto snapshot = std::make_shared<designer::PreExistingElementTypes>();
  snapshot->Initialize(Start::Program().g_oProject, nullptr);
  snapshot_ = std::move(snapshot);
}

bool VXO::IsVisible(const std::string& /*infoClass*/, const std::string& infoLabel) {
  return infoLabel != labels_.Path() && infoLabel != labels_.All();
}

bool VXO::IsEditable(const std::string& /*infoClass*/, const std::string& /*infoLabel*/) {
  return true;
}

void VXO::KeepUnlisted(std::shared_ptr<frmVXView> window) {
  std::erase_if(unlistedViews_, [](const auto& kept) { return !kept->IsLoaded(); });
  unlistedViews_.push_back(std::move(window));
}

void VXO::Log(const std::string& line) const {
  if (Start::Program().g_bLogEnabled)
    Utilitaires::AppendLineToFile(Start::Program().g_sLogFile, line);
}

void VXO::OnRefreshNeededFor() {
  if (Start::Program().g_frmMain) Start::Program().g_frmMain->RefreshMainButtons();
}

void VXO::OnTrace(int32_t severity, const std::string& text) {
  if (text == lastTrace_) return;
  lastTrace_ = text;
  if (text.empty()) return;
  if (severity == 0) {
    ui::MsgBox("Trace message: " + text, ui::vbExclamation | ui::vbOKOnly | ui::vbSystemModal,
               "VXO.OnTrace");
  }
  const char* prefix = TracePrefix(severity);
  Log(prefix ? prefix + text : std::string());
}

void VXO::OnStatus(const std::string& text) {
  std::string shown = text;
  std::erase(shown, '\n');
  PlexisUtil::ShowStatusMessage(shown);
  Log("Status " + shown);
}

void VXO::OnRefreshNeeded() {
  if (Start::Program().g_frmMain) Start::Program().g_frmMain->RefreshMainButtons();
}

void VXO::OnProjectOpened() {
  com::Variant logRecording;
  com::ThrowIfFailed(project_->GetParameter(kLogRecordingParameter, &logRecording));
  const com::Variant on(int32_t{1});
  Start::Program().g_bLogEnabled = VarCmp(&logRecording, &on, LOCALE_USER_DEFAULT, 0) == VARCMP_EQ;
  com::Bstr path;
  com::ThrowIfFailed(project_->Path(&path));
  const bool hasPath = !path.str().empty();
  const gdb::Engine& engine = gdb::EngineOf(path.str());
  const bool onServer = !engine.namesFile;
  Start::Program().g_sLogFile = !hasPath   ? std::string()
                                : onServer ? ServerLogFileName(engine, path.str())
                                           : SafeLogFileName(path.str());
  if (!Start::Program().g_sLogFile.empty()) {
    // Emptied at every opening, whether logging is on or not. In a folder others may write, the
    // name may be a link planted to another file, or another user's file: left as it is, and
    // the project has no log. A log that cannot be made (its folder missing or read-only, a full
    // disk) keeps its name, as its lines are lost without a word.
    IgnoringFailures("emptying the log", [onServer] {
      std::string& log = Start::Program().g_sLogFile;
      if (onServer) std::filesystem::create_directories(std::filesystem::path(log).parent_path());
      if (const int err = win::EmptyOwnFile(log); err != 0) {
        const std::string refusal = win::OwnFileRefusal(log, err);
        if (win::RefusedAsNotOwn(err)) log.clear();
        throw std::runtime_error(refusal);
      }
    });
  }
  auto refresh = [] {
    if (Start::Program().g_frmMain) Start::Program().g_frmMain->RefreshCmbAlgo();
  };
  if (hasPath) {
    IgnoringFailures("refreshing the algorithm list", refresh);
  } else {
    refresh();
  }
}

void VXO::OnElementTypesReset() {
  if (snapshot_) snapshot_->Initialize(Start::Program().g_oProject, nullptr);
}

void VXO::OnProjectClosing() {
  // The edit lock is kept until the project is saved or given up: given back before the
  // question, another instance could take the dataset meanwhile and have its work overwritten
  // by this save. Where the lock is held, nothing may keep it from being given back, nor the
  // steps after it from running.
  const bool lockHeld = Start::Program().g_oEditLock && Start::Program().g_bEditLockHeld;
  auto step = [lockHeld](auto&& body) {
    if (lockHeld) {
      IgnoringFailures("a closing step", body);
    } else {
      body();
    }
  };
  step([this] {
    if (!modified_ || !Start::Program().g_bEditLockHeld) return;
    const int16_t answer =
        ui::MsgBox(GetResString(11562), ui::vbQuestion | ui::vbYesNo, GetResString(2011));
    if (answer == ui::vbYes && Start::Program().g_oSchematicObjectMgr)
      Start::Program().g_oSchematicObjectMgr->SaveSchematicDataset();
  });
  modified_ = false;
  if (lockHeld) GiveBackEditLock();
  step([this] {
    auto edit = project_.As<IVxProjectEdit>();
    if (!edit) throw com::ComError(E_NOINTERFACE);
    com::ThrowIfFailed(edit->SaveDecisionTaken());
  });
  step([] {
    if (ui::Form* editor = ui::App().FindForm("frmVXTree")) editor->Unload();
  });
  if (lockHeld) SetErrorInfo(0, nullptr);
}

void VXO::OnProjectCreated() {
  modified_ = false;
  // The listed windows are not closed.
  for (const auto& entry : mcolViews) KeepUnlisted(entry->window);
  mcolViews.Clear();
  if (Start::Program().g_frmMain) Start::Program().g_frmMain->RefreshCmbAlgo();
}

void VXO::OnDiagramOpened(IUnknown* diagram) {
  if (!diagram) throw com::VbError(com::kVbObjectNotSet);
  com::ComPtr<IVxDiagram> opened;
  com::ThrowIfFailed(diagram->QueryInterface(IVxDiagram::kIid, opened.ReleaseAndGetVoidAddress()));
  com::ThrowIfFailed(opened->Redraw(1));
  if (Start::Program().g_frmMain) {
    Start::Program().g_frmMain->SetCursorTool("SelectElements");
    Start::Program().g_frmMain->SetInitialLayoutTask();
  }
}

void VXO::OnViewClosed() {
  if (Start::Program().g_frmMain && mcolViews.Count() == 1)
    Start::Program().g_frmMain->SetCursorTool("Reset");
}

void VXO::OnCoordinatesCleared() {
  if (!Start::Program().g_frmMain) return;
  auto& panels = Start::Program().g_frmMain->MainStatusBar().PanelList();
  panels.Item("ScreenCoordinates").SetText("");
  panels.Item("UserSpaceCoordinates").SetText("");
}

void VXO::OnCreateViewWindow(const std::string& caption, const std::string& key, int32_t& hWnd,
                             int32_t& extra) {
  std::shared_ptr<frmVXView> window = OpenViewWindow(caption, key);
  hWnd = window->hWnd();
  extra = 0;
  mcolViews.Insert(0, key, std::make_unique<ViewWindowEntry>(window));
}

void VXO::OnViewClosing(IUnknown* view, bool unloadWindow, bool& result) {
  IgnoringFailures("closing a view", [&] {
    if (!view) return;
    com::ComPtr<IVxDiagramView> closing;
    com::ThrowIfFailed(
        view->QueryInterface(IVxDiagramView::kIid, closing.ReleaseAndGetVoidAddress()));
    com::Bstr key;
    com::ThrowIfFailed(closing->Name(&key));
    ViewWindowEntry* entry = mcolViews.Find(key.str());
    if (!entry) return;
    std::shared_ptr<frmVXView> window = entry->window;
    IgnoringFailures("marking the view's unload", [&] { window->SetUnloadByVXO(true); });
    if (unloadWindow) IgnoringFailures("unloading the view", [&] { window->Unload(); });
    IgnoringFailures("unlisting the view", [&] {
      KeepUnlisted(window);
      mcolViews.Remove(key.str());
    });
    result = false;
  });
  SetErrorInfo(0, nullptr);
}

void VXO::IsDiagramOpenedByFramework(bool& opened) {
  opened = true;
}

VXO* ApplicationObject() {
  return dynamic_cast<VXO*>(Start::Program().g_oVXO.get());
}

}  // namespace designer
