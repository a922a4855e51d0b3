// SchematicObjectMgr: saving the project back into its dataset with the data source renames,
// the builder rules and the layout algorithm settings of every diagram type.
#include <optional>

#include "ProjectDiagramTypes.h"
#include "com/ClassIdentifier.h"
#include "com/ComError.h"
#include "com/ErrorInfo.h"
#include "com/Persist.h"
#include "com/VbError.h"
#include "foundation/BuilderAlgoProxy.h"
#include "foundation/FailureBox.h"
#include "foundation/Hourglass.h"
#include "foundation/IVxObjApp.h"
#include "foundation/IgnoringFailures.h"
#include "foundation/ListEntry.h"
#include "foundation/Start.h"
#include "foundation/StringService.h"
#include "grid/PlexisUtil.h"
#include "grid/PlexisUtilBuilders.h"
#include "schematic/ProjectInterfaces.h"
#include "tree/SchematicObjectMgr.h"
#include "tree/frmVXTree.h"
#include "tree/frmVerify.h"
#include "ui/Application.h"
#include "ui/MessageBox.h"
#include "ui/MessagePump.h"

namespace designer {

namespace {

// The one answer of the checklist form that lets the save go on; RunChecklist takes other answers
// as a refusal.
constexpr int16_t kResponseYes = 6;

// A stored data source to give a new name.
struct Rename {
  com::ComPtr<IVxStoredDataSource> stored;
  std::string from;
  std::string to;
};

// For index 0 this tries ~rename~0~0, then ~rename~0~1 and so on, until the dataset has no data
// source of that name. The index keeps the temporary names of one batch apart.
std::string UnusedName(IVxDatasetContent* content, size_t index) {
  for (int attempt = 0;; ++attempt) {
    std::string name = "~rename~" + std::to_string(index) + "~" + std::to_string(attempt);
    com::ComPtr<IVxStoredDataSource> holder;
    com::ThrowIfFailed(content->GetStoredDataSource(name, holder.ReleaseAndGetAddressOf()));
    if (!holder) return name;
  }
}

// First to unique temporary names, then to the final ones, so that swapped or chained names
// never meet.
void RenameInTwoPhases(IVxDatasetContent* content, const std::vector<Rename>& renames) {
  // To swap A and B, A becomes ~rename~0~0 and B becomes ~rename~1~0; then the first takes the
  // name B and the second A. A direct rename of A would meet the B that is still stored.
  for (size_t i = 0; i < renames.size(); ++i)
    com::ThrowIfFailed(renames[i].stored->SetName(UnusedName(content, i)));
  for (const Rename& rename : renames) com::ThrowIfFailed(rename.stored->SetName(rename.to));
}

// The class identifier of a rule object, as it tells it.
com::ComPtr<IClassIdentifier> RuleClassOf(IVxBuilderRule* rule) {
  auto persist = com::ComPtr<IVxBuilderRule>(rule).As<IPersist>();
  if (!persist) throw com::VbError(com::kVbTypeMismatch);
  CLSID clsid = GUID_NULL;
  com::ThrowIfFailed(persist->GetClassID(&clsid));
  com::ComPtr<com::ClassIdentifier> identifier;
  com::ThrowIfFailed(com::MakeObject(&identifier));
  com::ThrowIfFailed(identifier->SetGuid(clsid, 0));
  return identifier;
}

com::ComPtr<IClassIdentifier> ClassIdentifierOf(const std::string& text) {
  com::ComPtr<com::ClassIdentifier> identifier;
  com::ThrowIfFailed(com::MakeObject(&identifier));
  com::ThrowIfFailed(identifier->SetValue(com::Variant(text)));
  return identifier;
}

// The name serves a message text, so a failed lookup is not raised and its error record is
// cleared.
std::string DiagramTypeName(IVxDiagramType* type) {
  com::Bstr name;
  auto objectType = com::ComPtr<IVxDiagramType>(type).As<IVxObjectType>();
  if (objectType) objectType->Name(&name);
  SetErrorInfo(0, nullptr);
  return name.str();
}

}  // namespace

// Converts the dataset to a project again, then writes the renames, the content, the rules and the
// algorithms between BeginSave and EndSave. False is returned when the checklist stops the save
// and when a step throws, but also when a diagram type was skipped because it had not been loaded,
// although the rest is kept.
bool SchematicObjectMgr::SaveSchematicDataset() {
  std::optional<Hourglass> hourglass;
  com::ComPtr<IVxProjectState> state;
  bool saveOpen = false;
  try {
    // Comes before the hourglass because the checklist may wait for the user in a modal form.
    if (VerifyOnSave() && !RunChecklist()) return false;
    hourglass.emplace();
    ui::DoEvents();
    // Without a dataset nothing is written and the save ends as a failure.
    if (!schematicDataset_ || !converter_) throw com::VbError(com::kVbObjectNotSet);
    com::ComPtr<IVxProject> project;
    com::ThrowIfFailed(
        converter_->ConvertToProject(schematicDataset_.Get(), project.ReleaseAndGetAddressOf()));
    if (!Start::Program().g_oVXO) throw com::VbError(com::kVbObjectNotSet);
    Start::Program().g_oVXO->SetVxProject(project);
    state = project.As<IVxProjectState>();
    auto edit = project.As<IVxProjectEdit>();
    if (!state || !edit) throw com::VbError(com::kVbTypeMismatch);
    // The renames, the content, the rules and the algorithm settings are kept together or not
    // at all: a save refused because another saved meanwhile, or one that fails, writes none.
    com::ThrowIfFailed(state->BeginSave());
    // Raised after BeginSave has succeeded, so the handler does not take back a save that was
    // refused at the start.
    saveOpen = true;
    const auto renamed = ApplyDataSourceRenames();
    ui::DoEvents();
    com::ThrowIfFailed(state->SetSaving(VARIANT_TRUE));
    com::ThrowIfFailed(edit->Save("", ""));
    const bool stored = SynchronizeToSDS(schematicDataset_.Get());
    com::ThrowIfFailed(state->SetSaving(VARIANT_FALSE));
    // Lowered before EndSave, so that a failure of that call is not followed by a second EndSave
    // in the handler.
    saveOpen = false;
    com::ThrowIfFailed(state->EndSave(VARIANT_TRUE));
    // The initial names move on once the save is kept. After a failure they still hold the stored
    // names, so the next save finds the same renames again.
    for (const auto& entry : renamed) entry->SetInitialName(entry->Name());
    return stored;
  } catch (const std::exception& failure) {
    // The project must not stay marked as saving, nor the dataset hold half a save.
    if (state)
      IgnoringFailures("clearing the saving state",
                       [&] { com::ThrowIfFailed(state->SetSaving(VARIANT_FALSE)); });
    if (saveOpen)
      IgnoringFailures("taking the save back",
                       [&] { com::ThrowIfFailed(state->EndSave(VARIANT_FALSE)); });
    // The hourglass ends before the message box waits for the user.
    hourglass.reset();
    ui::MsgBox(failure.what(), ui::vbExclamation, GetResString(15020));
    return false;
  }
}

// True lets the save go on. Passed checks do so without showing the form and a failed verification
// stops the save; when some checks failed, the form is shown and the user decides.
bool SchematicObjectMgr::RunChecklist() {
  auto checklist = frmVerify::Create();
  checklist->Load();
  checklist->SetStyle(frmVerify::kStyleOnSave);
  switch (checklist->Verify()) {
    case frmVerify::kAllPassed:
      checklist->Unload();
      return true;
    case frmVerify::kVerificationFailed:
      checklist->Unload();
      return false;
    case frmVerify::kSomeFailed:
      checklist->Show(ui::vbModal, &ui::App().DefaultInstance<frmVXTree>());
      return checklist->Response() == kResponseYes;
    default:
      return true;
  }
}

// Looks for entries whose name differs from their initial name and renames their stored
// counterparts in one batch. The changed entries are returned rather than updated here, because
// their initial names may move on only after the save has been kept.
std::vector<com::ComPtr<DataSourceProxy>> SchematicObjectMgr::ApplyDataSourceRenames() {
  std::vector<com::ComPtr<DataSourceProxy>> renamed;
  std::vector<Rename> renames;
  com::ComPtr<IVxDatasetContent> content;
  for (const auto& entry : DataSourceEntries()) {
    ui::DoEvents();
    if (entry->Name() == entry->InitialName()) continue;
    // Fetched at the first changed name, so a save without renames does not need this interface. A
    // filled renames list implies that content is set, which the call after the loop relies on.
    if (!content) {
      content = schematicDataset_.As<IVxDatasetContent>();
      if (!content) throw com::VbError(com::kVbObjectNotSet);
    }
    com::ComPtr<IVxStoredDataSource> stored;
    com::ThrowIfFailed(
        content->GetStoredDataSource(entry->InitialName(), stored.ReleaseAndGetAddressOf()));
    // An entry without a stored counterpart has nothing to rename, but it still joins the result
    // so that its initial name catches up.
    if (stored) renames.push_back({stored, entry->InitialName(), entry->Name()});
    renamed.push_back(entry);
  }
  if (!renames.empty()) RenameInTwoPhases(content.Get(), renames);
  return renamed;
}

// Goes through the diagram types of the current project. SaveBuilderAlgorithms handles its own
// failures, so the loop goes on to the next type, whereas an exception from SaveBuilderRules ends
// the loop.
bool SchematicObjectMgr::SynchronizeToSDS(IVxDatasetIdentity* /*dataset*/) {
  bool allStored = true;
  try {
    for (const auto& type : DiagramTypesOf(Start::Program().g_oProject.Get())) {
      const auto identity = type.As<IUnknown>();
      // COM gives the same IUnknown pointer for one object each time it is asked, which does not
      // hold for other interfaces, so both sides are compared through IUnknown.
      auto notLoaded = std::find_if(notLoaded_.begin(), notLoaded_.end(),
                                    [&](const auto& t) { return t.Get() == identity.Get(); });
      if (notLoaded != notLoaded_.end()) {
        // Its rules and algorithms were never loaded: writing them would wipe the stored ones.
        allStored = false;
        ui::MsgBox(GetResString(15021) + ": " + DiagramTypeName(type.Get()), ui::vbExclamation,
                   FailureTitle(15002, "SchematicObjectMgr.SynchronizeToSDS"));
        continue;
      }
      SaveBuilderRules(type.Get());
      if (!SaveBuilderAlgorithms(type.Get())) allStored = false;
    }
  } catch (const std::exception& failure) {
    ShowFailureBox(failure, FailureTitle(15002, "SchematicObjectMgr.SynchronizeToSDS"));
    return false;
  }
  return allStored;
}

// Rules and stored entries are matched by position. With three stored entries and two rules, the
// first two are overwritten and the third is deleted; with one stored entry and two rules, the
// first is overwritten and a second is created.
void SchematicObjectMgr::SaveBuilderRules(IUnknown* diagramType) {
  auto diagramClass = PlexisUtil::GetDiagramClass(diagramType);
  if (!diagramClass) return;
  auto source = diagramClass.As<IVxStoredRuleSource>();
  auto host = diagramClass.As<IVxStoredRuleHost>();
  if (!source || !host) throw com::VbError(com::kVbTypeMismatch);
  // The stored entries as they are now: entries are updated, added and deleted below.
  std::vector<com::ComPtr<IVxStoredRule>> stored;
  // The source keeps a reading position, which an earlier pass such as LoadBuilderRules may have
  // moved, so reading starts over.
  com::ThrowIfFailed(source->Reset());
  com::ComPtr<IVxStoredRule> next;
  while (source->Next(next.ReleaseAndGetAddressOf()) == S_OK && next) stored.push_back(next);

  auto rules = PlexisUtil::GetRules(diagramType);
  LONG count = 0;
  com::ThrowIfFailed(rules->Count(&count));
  for (LONG i = 1; i <= count; ++i) {
    ui::DoEvents();
    com::Variant item;
    com::ThrowIfFailed(rules->Item(com::Variant(int32_t{i}), &item));
    auto rule = EntryFrom<BuilderRuleProxy>(item);
    if (!rule) throw com::VbError(com::kVbTypeMismatch);
    com::ComPtr<IVxStoredRule> target;
    if (static_cast<size_t>(i) <= stored.size()) {
      // Rules are numbered from 1 and the vector from 0, so rule 1 takes stored[0].
      target = stored[static_cast<size_t>(i) - 1];
    } else {
      com::ThrowIfFailed(host->CreateStoredRule(target.ReleaseAndGetAddressOf()));
    }
    // A rule whose class could not be created writes back the class it was loaded with.
    auto ruleClass = rule->SchematicRule() ? RuleClassOf(rule->SchematicRule().Get())
                                           : ClassIdentifierOf(rule->LoadedRuleClass());
    com::ThrowIfFailed(target->SetRuleClass(ruleClass.Get()));
    com::ThrowIfFailed(target->SetSettings(rule->PropertySet().Get()));
    com::ThrowIfFailed(target->SetIsActive(rule->IsActive() ? VARIANT_TRUE : VARIANT_FALSE));
  }
  // Used as an index from 0, count points at the first stored entry that has no rule; with no
  // rules left, the stored entries are deleted from the first on.
  for (size_t i = static_cast<size_t>(count); i < stored.size(); ++i) {
    ui::DoEvents();
    com::ThrowIfFailed(stored[i]->Delete());
  }
}

// Gathers the settings in one property set and hands it over in a single call, so a failure while
// gathering leaves the stored algorithms as they were. A diagram type without a diagram class has
// nothing to store and counts as success.
bool SchematicObjectMgr::SaveBuilderAlgorithms(IUnknown* diagramType) {
  try {
    auto diagramClass = PlexisUtil::GetDiagramClass(diagramType);
    if (!diagramClass) return true;
    auto storedAlgorithms = diagramClass.As<IVxStoredAlgorithms>();
    if (!storedAlgorithms) throw com::VbError(com::kVbTypeMismatch);
    com::ComPtr<com::PropertySet> settings;
    com::ThrowIfFailed(com::MakeObject(&settings));
    auto algos = PlexisUtil::GetAlgos(diagramType);
    if (!algos) throw com::VbError(com::kVbObjectNotSet);
    LONG count = 0;
    com::ThrowIfFailed(algos->Count(&count));
    for (LONG i = 1; i <= count; ++i) {
      com::Variant item;
      com::ThrowIfFailed(algos->Item(com::Variant(int32_t{i}), &item));
      auto entry = EntryFrom<BuilderAlgoProxy>(item);
      if (!entry) throw com::VbError(com::kVbTypeMismatch);
      // Two values are written per algorithm: the class id leads to its property set, and the
      // position leads to the class id. Two algorithms X and Y give X, 1, Y and 2, where the
      // numbers record the order.
      com::ThrowIfFailed(
          settings->SetValue(com::Bstr(entry->AlgoCLSID()), com::Variant(entry->PropertySet())));
      com::ThrowIfFailed(
          settings->SetValue(com::Bstr(std::to_string(i)), com::Variant(entry->AlgoCLSID())));
    }
    com::ThrowIfFailed(storedAlgorithms->SetAlgorithms(settings.Get()));
    return true;
  } catch (const std::exception& failure) {
    // The failure ends here as a message and a false result, so SynchronizeToSDS can go on with
    // the remaining diagram types.
    ui::MsgBox(failure.what(), ui::vbOKOnly, ui::App().Title());
    return false;
  }
}

}  // namespace designer
