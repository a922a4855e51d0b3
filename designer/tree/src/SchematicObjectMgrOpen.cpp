// SchematicObjectMgr: opening a dataset (by path or by browsing), the edit lock, and loading
// what the dataset stores beside the project.
#include "ProjectDiagramTypes.h"
#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/ErrorInfo.h"
#include "com/VbError.h"
#include "foundation/FailureBox.h"
#include "foundation/Hourglass.h"
#include "foundation/IMainWindow.h"
#include "foundation/IVxObjApp.h"
#include "foundation/IgnoringFailures.h"
#include "foundation/Start.h"
#include "foundation/StringService.h"
#include "foundation/Utilitaires.h"
#include "gdb/Catalog.h"
#include "gdb/ServerPassword.h"
#include "grid/PlexisUtil.h"
#include "grid/PlexisUtilBuilders.h"
#include "schematic/Errors.h"
#include "schematic/ProjectInterfaces.h"
#include "tree/SchematicObjectMgr.h"
#include "ui/MessageBox.h"
#include "ui/MessagePump.h"
#include "win/Environment.h"

namespace designer {

namespace {

// The holder record this program instance writes: user, Tab, computer.
std::string OurHolderRecord() {
  // The record also proves ownership: GetExclusiveLock writes it and takes such records apart at
  // the Tab, and GiveBackEditLock compares the whole text, so a change of format has to suit both.
  return win::GetUserName() + "\t" + win::GetComputerName();
}

// Returns at least one field: an empty text gives one empty field, "user", Tab, "PC7" gives two,
// and a Tab at the end adds an empty last field.
std::vector<std::string> SplitAtTabs(const std::string& text) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t tab; (tab = text.find('\t', start)) != std::string::npos; start = tab + 1)
    fields.push_back(text.substr(start, tab - start));
  fields.push_back(text.substr(start));
  return fields;
}

}  // namespace

// Finds the dataset, takes the lock, installs the project and then loads what is stored beside it.
// An empty name opens the browser instead of resolving a path. No dataset or a refused lock
// returns false without an exception; a failure is shown in a message box, or passed on to the
// caller in command-line mode.
bool SchematicObjectMgr::OpenDataset(const std::string& name) {
  Hourglass hourglass;
  // The open makes several connections: a login's password is asked for once over, and a Cancel
  // ends the open.
  const gdb::ServerPasswordRound passwordRound;
  bool wroteLock = false;
  bool installed = false;
  bool opened = false;
  datasetNotFoundReason_.clear();
  try {
    com::ComPtr<IVxDatasetIdentity> dataset =
        name.empty() ? BrowseSchematicDataset() : GetDatasetFromPath(name);
    // When a path matches several objects, one that failed to open may have left its reason before
    // another opened, so success wipes it.
    if (dataset) datasetNotFoundReason_.clear();
    if (dataset && GetExclusiveLock(dataset.Get())) {
      // GetExclusiveLock also returns true when the user goes on without a lock, so the flag, not
      // the return value, tells whether a record was written.
      wroteLock = Start::Program().g_bEditLockHeld;
      // The old dataset is let go before the project is replaced, and the new one is assigned
      // after loading. If a step between them throws, the member stays empty and
      // SaveSchematicDataset refuses to save.
      schematicDataset_.Reset();
      PlexisUtil::ShowStatusMessage(GetResString(13011));
      InstallProject(dataset.Get());
      installed = true;
      if (Start::Program().g_frmMain) Start::Program().g_frmMain->RefreshCmbAlgo();
      SynchronizeFromSDS(dataset.Get());
      schematicDataset_ = dataset;
      auto state = Start::Program().g_oProject.As<IVxProjectState>();
      if (!state) throw com::VbError(com::kVbTypeMismatch);
      com::ThrowIfFailed(state->SetSaving(VARIANT_FALSE));
      opened = true;
    }
  } catch (const std::exception& failure) {
    // Without an installed project no closing event will ever clear the record written here.
    if (wroteLock && !installed) GiveBackEditLock(OurHolderRecord());
    if (Start::Program().g_bCommandLine) {
      // A failure to show the status is swallowed so that the rethrow below still passes on the
      // failure of the open itself.
      IgnoringFailures("showing the status",
                       [] { PlexisUtil::ShowStatusMessage(GetResString(13041)); });
      throw;
    }
    ui::MsgBox(failure.what(), ui::vbExclamation, GetResString(13052));
  }
  PlexisUtil::ShowStatusMessage(GetResString(13041));
  return opened;
}

// The current project is replaced only after the conversion has succeeded and the application
// object is known to exist. A conversion without a result is handed on as null, and just the help
// file is left out.
void SchematicObjectMgr::InstallProject(IVxDatasetIdentity* dataset) {
  if (!converter_) throw com::VbError(com::kVbObjectNotSet);
  com::ComPtr<IVxProject> project;
  com::ThrowIfFailed(converter_->ConvertToProject(dataset, project.ReleaseAndGetAddressOf()));
  if (!Start::Program().g_oVXO) throw com::VbError(com::kVbObjectNotSet);
  Start::Program().g_oVXO->SetVxProject(project);
  if (project) com::ThrowIfFailed(project->SetHelpFile(Start::kHelpFile));
}

// Clears the stored record if it still equals ours, so a lock that another designer has taken
// since stays theirs. Failures are ignored because OpenDataset calls this while it handles another
// one; the shared lock pointer and flag are reset in either case.
void SchematicObjectMgr::GiveBackEditLock(const std::string& ourRecord) {
  IgnoringFailures("giving back the edit lock", [&] {
    if (!Start::Program().g_oEditLock) return;
    com::Bstr holder;
    com::ThrowIfFailed(Start::Program().g_oEditLock->Holder(&holder));
    if (holder.str() == ourRecord) com::ThrowIfFailed(Start::Program().g_oEditLock->SetHolder(""));
  });
  Start::Program().g_oEditLock.Reset();
  Start::Program().g_bEditLockHeld = false;
}

com::ComPtr<IVxDatasetIdentity> SchematicObjectMgr::BrowseSchematicDataset() {
  com::ComPtr<ICatalogBrowseDialog> dialog;
  com::ThrowIfFailed(com::CreateObject(gdb::kClsidCatalogBrowseDialog, &dialog));
  com::ComPtr<IObjectFilter> filter;
  com::ThrowIfFailed(com::CreateObject(gdb::kClsidSchematicDatasetFilter, &filter));
  com::ThrowIfFailed(dialog->SetTitle(GetResString(13005)));
  com::ThrowIfFailed(dialog->SetButtonCaption(GetResString(13006)));
  com::ThrowIfFailed(dialog->SetAllowMultiSelect(VARIANT_FALSE));
  com::ThrowIfFailed(dialog->SetObjectFilter(filter.Get()));
  com::ComPtr<IEnumGxObject> selection;
  VARIANT_BOOL chosen = VARIANT_FALSE;
  com::ThrowIfFailed(dialog->DoModal(0, selection.ReleaseAndGetAddressOf(), &chosen));
  // A cancel and a confirmation without a selection are treated alike: the caller gets null, which
  // OpenDataset takes as nothing to open, not as an error.
  if (chosen == VARIANT_FALSE || !selection) return nullptr;
  com::ThrowIfFailed(selection->Reset());
  com::ComPtr<ICatalogObject> first;
  com::ThrowIfFailed(selection->Next(first.ReleaseAndGetAddressOf()));
  return first ? DatasetFromCatalogObject(first.Get()) : nullptr;
}

// A single match comes back as one object, several as an enumeration from which the first
// schematic dataset that opens is taken. A path without a match leaves a reason in
// datasetNotFoundReason_ and returns null.
com::ComPtr<IVxDatasetIdentity> SchematicObjectMgr::GetDatasetFromPath(const std::string& path) {
  com::ComPtr<ICatalogPathResolver> resolver;
  com::ThrowIfFailed(com::CreateObject(gdb::kClsidCatalogPathResolver, &resolver));
  // The destructor closes the resolver on the different ways out of this method, exceptions
  // included. The plain pointer stays valid because resolver is declared earlier and therefore
  // destroyed later.
  struct Closer {
    ICatalogPathResolver* resolver;
    ~Closer() { resolver->Close(); }
  } closer{resolver.Get()};
  int32_t count = 0;
  com::ComPtr<ICatalogObject> object;
  com::ComPtr<IEnumGxObject> objects;
  com::ThrowIfFailed(resolver->ResolvePath(path, &count, object.ReleaseAndGetAddressOf(),
                                           objects.ReleaseAndGetAddressOf()));
  if (count == 0) datasetNotFoundReason_ = gdb::UnresolvedCatalogPathReason(path);
  if (count == 1) return DatasetFromCatalogObject(object.Get());
  if (count < 2 || !objects) return nullptr;
  com::ThrowIfFailed(objects->Reset());
  com::ComPtr<ICatalogObject> next;
  while (objects->Next(next.ReleaseAndGetAddressOf()) == S_OK && next) {
    if (auto dataset = DatasetFromCatalogObject(next.Get())) return dataset;
  }
  return nullptr;
}

// Goes from the catalog object to its name object and opens that. Null means that the object did
// not open, with COM's description kept as the reason if there was one, or that it opened as
// something other than a schematic dataset, where no reason is set. A null argument throws.
com::ComPtr<IVxDatasetIdentity> SchematicObjectMgr::DatasetFromCatalogObject(
    ICatalogObject* object) {
  if (!object) throw com::VbError(com::kVbObjectNotSet);
  com::ComPtr<ICatalogObject> catalogObject(object);
  auto named = catalogObject.As<ICatalogObjectName>();
  if (!named) throw com::VbError(com::kVbTypeMismatch);
  com::ComPtr<IName> name;
  com::ThrowIfFailed(named->InternalObjectName(name.ReleaseAndGetAddressOf()));
  com::ComPtr<IUnknown> opened;
  if (!name || FAILED(name->Open(opened.ReleaseAndGetAddressOf()))) {
    opened.Reset();
    com::ComPtr<IErrorInfo> failure;
    com::Bstr description;
    // GetErrorInfo takes the record off the thread, so the text has to be read here, before
    // further COM calls can replace it.
    if (GetErrorInfo(0, failure.ReleaseAndGetAddressOf()) == S_OK && failure &&
        SUCCEEDED(failure->GetDescription(&description)))
      datasetNotFoundReason_ = description.str();
  }
  SetErrorInfo(0, nullptr);
  auto dataset = opened.As<IVxDatasetIdentity>();
  if (!dataset) return nullptr;
  com::Bstr fullName;
  com::ThrowIfFailed(object->FullName(&fullName));
  // GetExclusiveLock shows this location in its messages, so the dataset has to come through here
  // before its lock is requested.
  schematicDatasetLocation_ = fullName.str();
  return dataset;
}

// True means that the open may go on, not that the lock is held; g_bEditLockHeld tells that. The
// flag is false from the start and turns true after the record has been written.
bool SchematicObjectMgr::GetExclusiveLock(IVxDatasetIdentity* dataset) {
  Start::Program().g_bEditLockHeld = false;
  Start::Program().g_oEditLock = com::ComPtr<IVxDatasetIdentity>(dataset).As<IVxDatasetLock>();
  if (!Start::Program().g_oEditLock) throw com::VbError(com::kVbTypeMismatch);
  const std::string ok = GetResString(11599);
  try {
    // The lock writes only over the record it read: when another designer took (or gave back)
    // the lock meanwhile, the record is read again, so the user is asked about its new holder.
    for (HRESULT written = schematic::kVxLockChanged; written == schematic::kVxLockChanged;) {
      com::Bstr holder;
      com::ThrowIfFailed(Start::Program().g_oEditLock->Holder(&holder));
      if (!holder.str().empty()) {
        const auto fields = SplitAtTabs(holder.str());
        const std::string unknown = GetResString(15101);
        // A record without a Tab, such as "user" alone, shows its text as the user and the
        // "unknown" text as the computer.
        const std::string& user = fields.empty() ? unknown : fields[0];
        const std::string& computer = fields.size() < 2 ? unknown : fields[1];
        const int16_t answer = ui::MsgBox(
            ResolveResString(15100, {com::Variant("#1"), com::Variant(schematicDatasetLocation_),
                                     com::Variant("#2"), com::Variant(user), com::Variant("#3"),
                                     com::Variant(computer), com::Variant("#4"), com::Variant(ok)}),
            ui::vbExclamation | ui::vbOKCancel | ui::vbDefaultButton2, ui::App().Title());
        // Cancel is the default button of this box, so a hasty Enter does not take over another
        // designer's lock.
        if (answer != ui::vbOK) return false;
      }
      written = Start::Program().g_oEditLock->SetHolder(OurHolderRecord());
      // A changed lock is not treated as a failure: its error record is cleared and the loop reads
      // the new holder. Other failures leave the loop as an exception, and success ends it.
      if (written == schematic::kVxLockChanged)
        SetErrorInfo(0, nullptr);
      else
        com::ThrowIfFailed(written);
    }
    Start::Program().g_bEditLockHeld = true;
    return true;
  } catch (const com::ComError&) {
    // The lock could not be read or written, so the user decides whether to open without it. OK
    // returns true while g_bEditLockHeld stays false, which tells OpenDataset that there is no
    // record to give back.
    SetErrorInfo(0, nullptr);
    const int16_t answer = ui::MsgBox(
        ResolveResString(15102, {com::Variant("#1"), com::Variant(schematicDatasetLocation_),
                                 com::Variant("#2"), com::Variant(ok)}),
        ui::vbExclamation | ui::vbOKCancel, ui::App().Title());
    return answer == ui::vbOK;
  }
}

// Loads in two stages: first the stored data sources that have no entry yet, then the rules and
// algorithms of the diagram types. A failure is shown here and the open continues; notLoaded_ then
// names the types that are incomplete, and SynchronizeToSDS leaves those alone.
void SchematicObjectMgr::SynchronizeFromSDS(IVxDatasetIdentity* dataset) {
  notLoaded_.clear();
  try {
    PlexisUtil::ShowStatusMessage(GetResString(13021));
    std::vector<DataSourceEntry> replaced;
    // The swap empties the member at once, while the old entries live on until this block is left.
    // A null dataset therefore ends with an empty list.
    replaced.swap(dataSources_);
    if (!dataset) return;
    const auto diagramTypes = DiagramTypesOf(Start::Program().g_oProject.Get());
    // The types count as not loaded until their turn has succeeded, so a failure among the data
    // sources leaves them all listed. IUnknown is stored because the save compares object identity
    // through it.
    for (const auto& type : diagramTypes) notLoaded_.push_back(type.As<IUnknown>());

    auto content = com::ComPtr<IVxDatasetIdentity>(dataset).As<IVxDatasetContent>();
    if (!content) throw com::VbError(com::kVbTypeMismatch);
    com::ComPtr<IVxEnumStoredItems> stored;
    com::ThrowIfFailed(content->StoredDataSources(stored.ReleaseAndGetAddressOf()));
    com::ThrowIfFailed(stored->Reset());
    com::ComPtr<IUnknown> item;
    while (stored->Next(item.ReleaseAndGetAddressOf()) == S_OK && item) {
      auto storedDataSource = item.As<IVxStoredDataSource>();
      if (!storedDataSource) throw com::VbError(com::kVbTypeMismatch);
      com::Bstr name;
      com::ThrowIfFailed(storedDataSource->Name(&name));
      if (!DataSource(name.str())) CreateDataSource(name.str());
    }

    if (diagramTypes.empty()) return;
    PlexisUtil::ShowStatusMessage(GetResString(13031));
    for (const auto& type : diagramTypes) {
      LoadBuilderRules(type.Get());
      LoadBuilderAlgorithms(type.Get());
      // The list was filled in this same order, so its front is the type just finished. With types
      // A, B and C and a failure in B, A is gone while B and C remain.
      notLoaded_.erase(notLoaded_.begin());
    }
  } catch (const std::exception& failure) {
    ShowFailureBox(failure, FailureTitle(15002, "SchematicObjectMgr.SynchronizeFromSDS"));
  }
}

void SchematicObjectMgr::LoadBuilderRules(IUnknown* diagramType) {
  auto diagramClass = PlexisUtil::GetDiagramClass(diagramType);
  if (!diagramClass) return;
  auto source = diagramClass.As<IVxStoredRuleSource>();
  if (!source) throw com::VbError(com::kVbTypeMismatch);
  com::ThrowIfFailed(source->Reset());
  LONG count = 0;
  com::ThrowIfFailed(source->Count(&count));
  for (LONG i = 1; i <= count; ++i) {
    ui::DoEvents();
    com::ComPtr<IVxStoredRule> stored;
    com::ThrowIfFailed(source->Next(stored.ReleaseAndGetAddressOf()));
    // Count promised this rule, so its absence throws. The diagram type then stays in notLoaded_,
    // and its partial rule set is not written back.
    if (!stored) throw com::VbError(com::kVbObjectNotSet);
    auto rule = PlexisUtil::AddRule(diagramType, static_cast<int16_t>(i));
    com::ComPtr<IClassIdentifier> ruleClass;
    com::ThrowIfFailed(stored->RuleClass(ruleClass.ReleaseAndGetAddressOf()));
    std::string clsid;
    if (ruleClass) {
      com::Variant value;
      com::ThrowIfFailed(ruleClass->Value(&value));
      clsid = com::ToText(value);
    }
    rule->SetSchematicRule(Utilitaires::CreateObjectFromClsid(clsid).As<IVxBuilderRule>().Get());
    // The class text is kept beside the object because the object may be missing when its class
    // cannot be created; SaveBuilderRules then falls back on this text.
    rule->SetLoadedRuleClass(clsid);
    com::ComPtr<IPropertySet> settings;
    com::ThrowIfFailed(stored->Settings(settings.ReleaseAndGetAddressOf()));
    rule->SetPropertySet(settings.Get());
    VARIANT_BOOL active = VARIANT_TRUE;
    com::ThrowIfFailed(stored->IsActive(&active));
    rule->SetIsActive(active != VARIANT_FALSE);
  }
}

void SchematicObjectMgr::LoadBuilderAlgorithms(IUnknown* diagramType) {
  PlexisUtil::LoadAlgos(diagramType);
}

}  // namespace designer
