#include "VxDatasetConverter.h"

#include <memory>
#include <optional>

#include "DatasetBinding.h"
#include "DatasetTables.h"
#include "DiagramClass.h"
#include "DiagramType.h"
#include "Member.h"
#include "ProjectRegistry.h"
#include "ProjectStore.h"
#include "StoredItems.h"
#include "VxDataset.h"
#include "VxProject.h"
#include "gdb/SchemaDialect.h"
#include "schematic/Errors.h"
#include "win/Text.h"

namespace schematic {
namespace {

constexpr char kDiagramClassKey[] = "_DiagramClass";

// Gives every diagram type its stored class. Saving also makes the classes of
// new types and drops those of types that are gone, with their rules; opening
// only reads, so a dataset the user may not write still opens.
void AttachDiagramClasses(VxDataset& dataset, VxProject& project, bool saving) {
  gdb::Database& db = dataset.Db();
  const com::Variant number(static_cast<int32_t>(dataset.Number()));
  std::vector<int64_t> kept;
  for (auto& type : project.DiagramTypeItems()) {
    auto select =
        db.Prepare("SELECT id FROM VX_DIAGRAM_CLASSES WHERE dataset = ? AND name = ? COLLATE " +
                   db.Dialect().NoCaseCollation());
    select.BindAll({number, com::Variant(type->NameText())});
    int64_t id = 0;
    if (select.Step()) {
      id = select.Int64(0);
    } else if (!saving) {
      continue;
    } else {
      id = DatasetTables::Insert(
          db, "INSERT INTO VX_DIAGRAM_CLASSES(dataset, name) VALUES(?, ?) RETURNING id",
          {number, com::Variant(type->NameText())});
    }
    kept.push_back(id);
    bool found = false;
    com::Variant current = type->Values().Get(kDiagramClassKey, &found);
    auto* attached = current.punkVal
                         ? dynamic_cast<DiagramClass*>(current.punkVal.As<IVxValueObject>().Get())
                         : nullptr;
    if (attached && attached->Id() == id) continue;
    com::ComPtr<DiagramClass> made;
    com::ThrowIfFailed(com::MakeObject(&made, dataset.DbPtr(), id));
    type->Values().Set(
        kDiagramClassKey,
        com::Variant(com::ComPtr<IUnknown>(static_cast<IVxValueObject*>(made.Get()))));
  }
  if (!saving) return;
  std::vector<int64_t> gone;
  auto all = db.Prepare("SELECT id FROM VX_DIAGRAM_CLASSES WHERE dataset = ?");
  all.Bind(1, number);
  while (all.Step())
    if (std::find(kept.begin(), kept.end(), all.Int64(0)) == kept.end())
      gone.push_back(all.Int64(0));
  for (int64_t id : gone) {
    db.Run("DELETE FROM VX_STORED_RULES WHERE class = ?", {com::Variant::Int64(id)});
    db.Run("DELETE FROM VX_DIAGRAM_CLASSES WHERE id = ?", {com::Variant::Int64(id)});
  }
}

class ProjectBinding : public DatasetBinding {
 public:
  ProjectBinding(com::ComPtr<VxDataset> dataset, VxProject* project, ContentFingerprint read,
                 ContentFingerprint settings)
      : dataset_(std::move(dataset)), project_(project), stored_(read), settings_(settings) {
    ProjectRegistry::SetOpen(dataset_->Key(), project_);
  }
  ~ProjectBinding() override { ProjectRegistry::ClearOpen(dataset_->Key(), project_); }

  // Another designer (another connection) may have saved since this project was read: that
  // save is refused rather than overwritten. Inside an open save the check was made as it
  // began.
  void Save(VxProject& project) override {
    gdb::Database& db = dataset_->Db();
    if (scope_) {
      InSavepoint(db, [&] { pending_ = Write(project); });
      return;
    }
    DatasetTables::CheckWritable(db);
    ContentFingerprint written;
    ContentFingerprint settings;
    InSavepoint(db, [&] {
      DatasetTables::WaitForOtherSaves(db, dataset_->Number());
      if (ContentFingerprint::Read(db, dataset_->Number()) != stored_) RefuseSavedByAnother();
      written = Write(project);
      settings = ContentFingerprint::ReadSettings(db, dataset_->Number());
    });
    stored_ = written;
    settings_ = settings;
  }

  // The designer writes rules and algorithm settings only as part of its save, so inside one
  // they are checked with the content.
  void BeginSave() override {
    if (scope_) Refuse(E_UNEXPECTED, "A save of the project is open already.");
    gdb::Database& db = dataset_->Db();
    DatasetTables::CheckWritable(db);
    auto scope = std::make_unique<gdb::Savepoint>(db, "vx_save");
    DatasetTables::WaitForOtherSaves(db, dataset_->Number());
    if (ContentFingerprint::Read(db, dataset_->Number()) != stored_ ||
        ContentFingerprint::ReadSettings(db, dataset_->Number()) != settings_)
      RefuseSavedByAnother();
    scope_ = std::move(scope);
    pending_.reset();
  }

  void EndSave(bool keep) override {
    if (!scope_) Refuse(E_UNEXPECTED, "No save of the project is open.");
    std::unique_ptr<gdb::Savepoint> scope = std::move(scope_);
    if (!keep) {
      scope->RollBack();
      return;
    }
    const ContentFingerprint settings =
        ContentFingerprint::ReadSettings(dataset_->Db(), dataset_->Number());
    scope->Release();
    if (pending_) stored_ = *pending_;
    settings_ = settings;
  }

 private:
  [[noreturn]] void RefuseSavedByAnother() {
    Refuse(kVxSavedByAnother,
           "The schematic dataset '" + dataset_->NameText() +
               "' was saved by another after this project was opened. Nothing was saved, "
               "so that those changes are not overwritten: open the dataset again to take "
               "them up.");
  }
  ContentFingerprint Write(VxProject& project) {
    ContentFingerprint written = ProjectStore::Save(dataset_->Db(), dataset_->Number(), project);
    AttachDiagramClasses(*dataset_, project, true);
    return written;
  }

  com::ComPtr<VxDataset> dataset_;
  VxProject* project_;
  ContentFingerprint stored_;              // of the rows the project was read from or last saved as
  ContentFingerprint settings_;            // of the rules and algorithm settings, likewise
  std::unique_ptr<gdb::Savepoint> scope_;  // an open save; dropped, it takes all back
  std::optional<ContentFingerprint> pending_;  // the content written inside it
};

// A dataset saved before holds no project rows yet: its stored data sources
// become the project's, one per name ignoring case.
void AdoptStoredDataSources(VxDataset& dataset, VxProject& project) {
  com::ComPtr<IVxEnumStoredItems> items;
  com::ThrowIfFailed(dataset.StoredDataSources(items.ReleaseAndGetAddressOf()));
  com::ComPtr<IUnknown> item;
  while (items->Next(item.ReleaseAndGetAddressOf()) == S_OK) {
    com::Bstr name;
    com::ThrowIfFailed(item.As<IVxStoredDataSource>()->Name(&name));
    if (!project.DataSourceNameTaken(name.str(), nullptr))
      com::ThrowIfFailed(project.CreateDataSource(name, nullptr));
  }
}

}  // namespace

HRESULT VxDatasetConverter::ConvertToProject(IVxDatasetIdentity* dataset, IVxProject** project) {
  return Member("IVxDatasetConverter.ConvertToProject", [&] {
    com::RequireOut(project);
    *project = nullptr;
    auto* own = dynamic_cast<VxDataset*>(dataset);
    if (!own) Refuse(E_INVALIDARG, "The object is not a schematic dataset.");
    if (VxProject* open = ProjectRegistry::OpenProjectOf(own->Key())) {
      AttachDiagramClasses(*own, *open, false);
      return PutObject(project, static_cast<IVxProject*>(open));
    }
    com::ComPtr<VxProject> target(ProjectRegistry::IdleProject());
    if (!target) com::ThrowIfFailed(com::MakeObject(&target));
    target->Empty();
    ContentFingerprint read;
    ContentFingerprint settings;
    try {
      if (!ProjectStore::Load(own->Db(), own->Number(), *target, read))
        AdoptStoredDataSources(*own, *target);
      AttachDiagramClasses(*own, *target, false);
      settings = ContentFingerprint::ReadSettings(own->Db(), own->Number());
    } catch (...) {
      target->Close();
      throw;
    }
    target->Bind(std::make_shared<ProjectBinding>(com::ComPtr<VxDataset>(own), target.Get(), read,
                                                  settings));
    target->Opened(own->Db().Path());
    return PutObject(project, static_cast<IVxProject*>(target.Get()));
  });
}

}  // namespace schematic
