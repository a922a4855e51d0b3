/*
 * Holds the content of one schematic project in memory: its types, models, data sources, sets,
 * symbols, parameters and diagrams. Callers find, create and remove items through it, and creation
 * refuses a name already taken within its kind. A converter empties the project, fills it, binds
 * it to a dataset and then reports it opened; from there Save, BeginSave and EndSave pass to that
 * binding, which does the writing. Items that know their project are detached when they are
 * dropped. Close tells listeners first and then clears everything.
 */
#include "VxProject.h"

#include <algorithm>
#include <filesystem>

#include "Behavior.h"
#include "DataSource.h"
#include "DatasetBinding.h"
#include "Diagram.h"
#include "DiagramType.h"
#include "ElementType.h"
#include "EventFanout.h"
#include "FlagModel.h"
#include "LibrarySymbol.h"
#include "ListClasses.h"
#include "Member.h"
#include "PatternModel.h"
#include "ProjectRegistry.h"
#include "UserSet.h"
#include "schematic/Errors.h"
#include "win/Text.h"

namespace schematic {
namespace {

// The item of `items` whose name equals `name` ignoring case, or null.
template <class Items>
auto FindByName(const Items& items, const std::string& name) -> decltype(items.front().Get()) {
  for (const auto& item : items)
    if (win::EqualsNoCase(item->NameText(), name)) return item.Get();
  return nullptr;
}

void RefuseTakenName(bool taken, const com::Bstr& name, const char* what) {
  CheckName(name);
  if (taken)
    Refuse(kVxNameRefused, std::string(what) + " named '" + name.str() + "' exists already.");
}

template <class Items>
void RefuseTakenName(const Items& items, const com::Bstr& name, const char* what) {
  RefuseTakenName(FindByName(items, name.str()) != nullptr, name, what);
}

// The project's own object of class T behind `object`, or null.
template <class T>
T* FindOwn(VxProject* project, IUnknown* object) {
  // The cast gives null for a null object and for another implementation of the interface; the
  // second test turns away an object of the right class that belongs to a different project.
  auto* own = dynamic_cast<T*>(object);
  return own && own->ProjectPtr() == project ? own : nullptr;
}

// Asks through the interface because a project can hold data sources that are not of the class
// DataSource. A source that fails to give its name makes the whole operation fail.
std::string DataSourceName(IVxDataSource* source) {
  com::Bstr name;
  com::ThrowIfFailed(source->Name(&name));
  return name.str();
}

}  // namespace

VxProject::VxProject() {
  com::ThrowIfFailed(com::MakeObject(&events_));
  ProjectRegistry::Created(this);
}

// Uses Empty and not Close, which takes a reference to the project and calls listeners; neither
// has a place once destruction has begun. The listeners are let go last, after the content.
VxProject::~VxProject() {
  ProjectRegistry::Destroyed(this);
  Empty();
  events_->DisconnectAll();
}

// Takes out the items, the effects and the dataset binding, but leaves path_, helpFile_, open_ and
// saving_ to the caller and raises no event. Clearing a list only drops the project's own
// references: an object that a client still holds lives on, so its tie to this project is cut
// before the list lets it go.
void VxProject::Empty() {
  for (auto& d : openDiagrams_) d->Detach();
  openDiagrams_.clear();
  activeView_ = nullptr;
  storedDiagrams_.clear();
  for (auto& b : behaviors_) b->Detach();
  behaviors_.clear();
  for (auto& d : diagramTypes_) d->Detach();
  for (auto& e : elementTypes_) e->Detach();
  for (auto& f : flagModels_) f->Detach();
  for (auto& p : patternModels_) p->Detach();
  for (auto& s : userAttributeSets_) s->Detach();
  for (auto& s : userProcedureSets_) s->Detach();
  // The list holds interface pointers, and a source of another implementation has no tie to this
  // project to cut.
  for (auto& d : dataSources_)
    if (auto* own = dynamic_cast<DataSource*>(d.Get())) own->Detach();
  diagramTypes_.clear();
  elementTypes_.clear();
  TypeRenamed();
  dataSources_.clear();
  flagModels_.clear();
  patternModels_.clear();
  userAttributeSets_.clear();
  userProcedureSets_.clear();
  // Symbols are made without a pointer to the project, so there is nothing to detach.
  symbols_.clear();
  parameters_.Clear();
  highlights_.Clear();
  // With its last reference gone the binding withdraws this project from the registry as the open
  // one of its dataset, and a save still open in it is taken back.
  binding_.reset();
}

com::ComPtr<IVxProjectEvents> VxProject::Events() {
  com::ComPtr<EventFanout> fanout;
  com::ThrowIfFailed(com::MakeObject(&fanout, events_));
  return fanout;
}

// Comes last in opening, once content and binding are in place. The path and the flag are set
// before the event, so a listener that asks finds the project open.
void VxProject::Opened(const std::string& path) {
  path_ = path;
  open_ = true;
  Events()->OnProjectOpened();
}

// IVxProject ------------------------------------------------------------------

HRESULT VxProject::IsOpen(VARIANT_BOOL* open) {
  return Member("IVxProject.IsOpen", [&] { PutBool(open, open_); });
}

HRESULT VxProject::Path(com::Bstr* path) {
  return Member("IVxProject.Path", [&] { PutText(path, path_); });
}

HRESULT VxProject::SetPath(const com::Bstr& path) {
  return Member("IVxProject.SetPath", [&] { path_ = path.str(); });
}

// A relative help file is taken from the folder of the project's path, or from the current folder
// when there is no path. With path_ /work/maps/net.gdb and helpFile_ ../help/net.chm, the joined
// /work/maps/../help/net.chm becomes /work/help/net.chm.
HRESULT VxProject::HelpFile(com::Bstr* path) {
  return Member("IVxProject.HelpFile", [&] {
    namespace fs = std::filesystem;
    if (helpFile_.empty()) return PutText(path, "");
    fs::path file(helpFile_);
    if (file.is_relative()) {
      fs::path folder = path_.empty() ? fs::current_path() : fs::absolute(path_).parent_path();
      file = folder / file;
    }
    PutText(path, file.lexically_normal().string());
  });
}

HRESULT VxProject::SetHelpFile(const com::Bstr& name) {
  return Member("IVxProject.SetHelpFile", [&] { helpFile_ = name.str(); });
}

HRESULT VxProject::DiagramTypes(IVxDiagramTypeSet** diagramTypes) {
  return Member("IVxProject.DiagramTypes",
                [&] { HandOutList<VxDiagramTypeSet>(diagramTypes_, diagramTypes); });
}
HRESULT VxProject::ElementTypes(IVxElementTypeSet** elementTypes) {
  return Member("IVxProject.ElementTypes",
                [&] { HandOutList<VxElementTypeSet>(elementTypes_, elementTypes); });
}
HRESULT VxProject::DataSources(IVxDataSourceList** dataSources) {
  return Member("IVxProject.DataSources",
                [&] { HandOutList<DataSourceList>(dataSources_, dataSources); });
}
HRESULT VxProject::FlagModels(IVxFlagModelList** flagModels) {
  return Member("IVxProject.FlagModels",
                [&] { HandOutList<FlagModelList>(flagModels_, flagModels); });
}
HRESULT VxProject::PatternModels(IVxPatternModelList** patternModels) {
  return Member("IVxProject.PatternModels",
                [&] { HandOutList<PatternModelList>(patternModels_, patternModels); });
}
HRESULT VxProject::UserAttributeSets(IVxUserAttributeSetList** sets) {
  return Member("IVxProject.UserAttributeSets",
                [&] { HandOutList<UserAttributeSetList>(userAttributeSets_, sets); });
}
HRESULT VxProject::UserProcedureSets(IVxUserProcedureSetList** sets) {
  return Member("IVxProject.UserProcedureSets",
                [&] { HandOutList<UserProcedureSetList>(userProcedureSets_, sets); });
}

HRESULT VxProject::GetDiagramType(const com::Bstr& name, IVxDiagramType** diagramType) {
  return Member("IVxProject.GetDiagramType",
                [&] { return PutObject(diagramType, FindDiagramType(name.str())); });
}
HRESULT VxProject::GetElementType(const com::Bstr& name, IVxElementType** elementType) {
  return Member("IVxProject.GetElementType",
                [&] { return PutObject(elementType, FindElementType(name.str())); });
}
HRESULT VxProject::GetDataSource(const com::Bstr& name, IVxDataSource** dataSource) {
  return Member("IVxProject.GetDataSource", [&] {
    com::ComPtr<IVxDataSource> found;
    // An empty name finds nothing, and the sources are then not even asked for theirs.
    for (const auto& d : dataSources_)
      if (!name.IsEmpty() && win::EqualsNoCase(DataSourceName(d.Get()), name.str())) found = d;
    return PutObject(dataSource, found);
  });
}
HRESULT VxProject::GetFlagModel(const com::Bstr& name, IVxFlagModel** flagModel) {
  return Member("IVxProject.GetFlagModel",
                [&] { return PutObject(flagModel, FindByName(flagModels_, name.str())); });
}
HRESULT VxProject::GetPatternModel(const com::Bstr& name, IVxPatternModel** patternModel) {
  return Member("IVxProject.GetPatternModel",
                [&] { return PutObject(patternModel, FindByName(patternModels_, name.str())); });
}
HRESULT VxProject::GetUserAttributeSet(const com::Bstr& name, IVxUserAttributeSet** set) {
  return Member("IVxProject.GetUserAttributeSet",
                [&] { return PutObject(set, FindByName(userAttributeSets_, name.str())); });
}
HRESULT VxProject::GetUserProcedureSet(const com::Bstr& name, IVxUserProcedureSet** set) {
  return Member("IVxProject.GetUserProcedureSet",
                [&] { return PutObject(set, FindByName(userProcedureSets_, name.str())); });
}
HRESULT VxProject::GetSymbol(const com::Bstr& name, IVxLibrarySymbol** symbol) {
  return Member("IVxProject.GetSymbol",
                [&] { return PutObject(symbol, FindByName(symbols_, name.str())); });
}

HRESULT VxProject::GetParameter(LONG code, com::Variant* value) {
  return Member("IVxProject.GetParameter", [&] {
    com::RequireOut(value);
    *value = parameters_.Get(code);
  });
}
HRESULT VxProject::SetParameter(LONG code, const com::Variant& value) {
  return Member("IVxProject.SetParameter", [&] { parameters_.Set(code, value); });
}
HRESULT VxProject::IsParameterSet(LONG code, VARIANT_BOOL* isSet) {
  return Member("IVxProject.IsParameterSet", [&] { PutBool(isSet, parameters_.IsSet(code)); });
}

// Highlight effects have a table apart from the parameters, so setting a code here leaves the
// parameter of the same code alone. An entry here can be removed, while RemoveEffect refuses this
// for a parameter.
HRESULT VxProject::GetHighlightEffect(LONG code, com::Variant* value) {
  return Member("IVxProject.GetHighlightEffect", [&] {
    com::RequireOut(value);
    *value = highlights_.Get(code);
  });
}
HRESULT VxProject::SetHighlightEffect(LONG code, const com::Variant& value) {
  return Member("IVxProject.SetHighlightEffect", [&] { highlights_.Set(code, value); });
}
HRESULT VxProject::RemoveHighlightEffect(LONG code) {
  return Member("IVxProject.RemoveHighlightEffect", [&] { highlights_.Remove(code); });
}
HRESULT VxProject::IsHighlightEffectSet(LONG code, VARIANT_BOOL* isSet) {
  return Member("IVxProject.IsHighlightEffectSet",
                [&] { PutBool(isSet, highlights_.IsSet(code)); });
}

// Announces the closing while the content is still there and open_ still true, so listeners can
// read the project one last time. A project that is not open is cleared all the same, which is how
// the converter drops a half-loaded one.
HRESULT VxProject::Close() {
  return Member("IVxProject.Close", [&] {
    // Listeners or the emptying may release the last outside reference, so this one keeps the
    // project alive until the fields below have been cleared.
    com::ComPtr<VxProject> self(this);
    // A project that is not open has nothing to close, so nobody is asked about it.
    if (open_) Events()->OnProjectClosing();
    Empty();
    open_ = false;
    saving_ = false;
    path_.clear();
    helpFile_.clear();
  });
}

// IVxProjectEdit --------------------------------------------------------------

HRESULT VxProject::Save(const com::Bstr& folder, const com::Bstr& name) {
  return Member("IVxProjectEdit.Save", [&] {
    // Both arguments must be empty: the binding alone decides where the project is saved.
    if (!folder.IsEmpty() || !name.IsEmpty())
      Refuse(E_NOTIMPL, "A project is saved only in place, into its dataset.");
    if (!binding_) Refuse(kVxNoDataset, "The project was not opened from a dataset.");
    // Between BeginSave and EndSave the binding writes inside the open save; otherwise it makes a
    // save of its own, which is refused when another connection has changed the stored content
    // since.
    binding_->Save(*this);
  });
}

HRESULT VxProject::SaveDecisionTaken() {
  return Member("IVxProjectEdit.SaveDecisionTaken", [&] { saving_ = false; });
}

// Emptying drops the binding too, so Save and BeginSave refuse until the project has been bound to
// a dataset. open_ is set before the event, so listeners see an open, empty project.
HRESULT VxProject::NewProject() {
  return Member("IVxProjectEdit.NewProject", [&] {
    Empty();
    path_.clear();
    helpFile_.clear();
    open_ = true;
    Events()->OnProjectCreated();
  });
}

// Name and parent are checked before anything is made, so a refused call leaves the project as it
// was. The parent must be a type of this same project; null makes a type without one. The out
// pointer is optional, as in the other Create methods.
HRESULT VxProject::CreateDiagramType(const com::Bstr& name, IVxDiagramType* parent,
                                     IVxDiagramType** diagramType) {
  return Member("IVxProjectEdit.CreateDiagramType", [&] {
    RefuseTakenName(FindDiagramType(name.str()) != nullptr, name, "A diagram type");
    DiagramType* parentType = parent ? &OwnDiagramType(parent) : nullptr;
    com::ComPtr<DiagramType> made;
    com::ThrowIfFailed(com::MakeObject(&made, this, name.str()));
    made->SetParentPtr(parentType);
    AddDiagramType(made);
    if (diagramType) PutObject(diagramType, made);
  });
}

HRESULT VxProject::CreateElementType(const com::Bstr& name, LONG kind, IVxElementType* parent,
                                     VARIANT_BOOL isGroup, IVxElementType** elementType) {
  return Member("IVxProjectEdit.CreateElementType", [&] {
    RefuseTakenName(FindElementType(name.str()) != nullptr, name, "An element type");
    ElementType* parentType = parent ? &OwnElementType(parent) : nullptr;
    com::ComPtr<ElementType> made;
    com::ThrowIfFailed(com::MakeObject(&made, this, name.str(), kind, isGroup != VARIANT_FALSE));
    made->SetParentPtr(parentType);
    AddElementType(made);
    if (elementType) PutObject(elementType, made);
  });
}

HRESULT VxProject::CreateFlagModel(const com::Bstr& name, IVxFlagModel** flagModel) {
  return Member("IVxProjectEdit.CreateFlagModel", [&] {
    RefuseTakenName(flagModels_, name, "A flag model");
    com::ComPtr<FlagModel> made;
    com::ThrowIfFailed(com::MakeObject(&made, this, name.str()));
    flagModels_.push_back(made);
    if (flagModel) PutObject(flagModel, made);
  });
}

HRESULT VxProject::CreatePatternModel(const com::Bstr& name, LONG kind, const com::Bstr& text,
                                      IVxPatternModel** patternModel) {
  return Member("IVxProjectEdit.CreatePatternModel", [&] {
    RefuseTakenName(patternModels_, name, "A pattern model");
    // The check stands before the object is made, so an unknown kind adds nothing to the project.
    if (kind != kVxSymbolPatternModel && kind != kVxTextPatternModel)
      Refuse(kVxBadKind, "Unknown pattern model kind " + std::to_string(kind) + ".");
    com::ComPtr<PatternModel> made;
    com::ThrowIfFailed(com::MakeObject(&made, this, name.str(), kind, text.str()));
    patternModels_.push_back(made);
    if (patternModel) PutObject(patternModel, made);
  });
}

// Leaves out `except`, so that a source taking the place of another may have the name of the one
// that goes; null leaves out nothing.
bool VxProject::DataSourceNameTaken(const std::string& name, IVxDataSource* except) const {
  for (const auto& d : dataSources_)
    if (d.Get() != except && win::EqualsNoCase(DataSourceName(d.Get()), name)) return true;
  return false;
}

HRESULT VxProject::CreateDataSource(const com::Bstr& name, IVxDataSource** dataSource) {
  return Member("IVxProjectEdit.CreateDataSource", [&] {
    CheckName(name);
    if (DataSourceNameTaken(name.str(), nullptr))
      Refuse(kVxNameRefused, "A data source named '" + name.str() + "' exists already.");
    com::ComPtr<DataSource> made;
    com::ThrowIfFailed(com::MakeObject(&made, this, name.str()));
    dataSources_.emplace_back(made.Get());
    if (dataSource) PutObject(dataSource, made);
  });
}

// Takes a source made elsewhere, of any implementation. Adding one that is already here is refused
// as well, because it meets its own name in the list: with Roads in the project, adding Roads or
// ROADS fails.
HRESULT VxProject::AddDataSource(IVxDataSource* dataSource) {
  return Member("IVxProjectEdit.AddDataSource", [&] {
    if (!dataSource) Refuse(E_INVALIDARG, "No data source to add.");
    std::string name = DataSourceName(dataSource);
    if (name.empty() || DataSourceNameTaken(name, nullptr))
      Refuse(kVxNameRefused, "A data source named '" + name + "' exists already.");
    dataSources_.emplace_back(dataSource);
    if (auto* own = dynamic_cast<DataSource*>(dataSource)) own->Attach(this);
  });
}

HRESULT VxProject::RemoveDataSource(IVxDataSource* dataSource) {
  return Member("IVxProjectEdit.RemoveDataSource", [&] {
    // Matching is by COM identity, not by name, and an unchanged size means that nothing matched.
    auto before = dataSources_.size();
    std::erase_if(dataSources_,
                  [&](const auto& d) { return com::IsSameObject(d.Get(), dataSource); });
    if (before == dataSources_.size())
      Refuse(kVxNotOwned, "The data source does not belong to this project.");
    if (auto* own = dynamic_cast<DataSource*>(dataSource)) own->Detach();
  });
}

// Puts the new source in the old one's place in the list and moves the types' references over to
// it. The checks come before the first change, so a refused call alters nothing.
HRESULT VxProject::ReplaceDataSource(IVxDataSource* oldSource, IVxDataSource* newSource) {
  return Member("IVxProjectEdit.ReplaceDataSource", [&] {
    if (!newSource) Refuse(E_INVALIDARG, "No data source to put in its place.");
    auto it = std::find_if(dataSources_.begin(), dataSources_.end(),
                           [&](const auto& d) { return com::IsSameObject(d.Get(), oldSource); });
    if (it == dataSources_.end())
      Refuse(kVxNotOwned, "The data source does not belong to this project.");
    std::string name = DataSourceName(newSource);
    // The slot being replaced is left out of this test; found in any other slot, the new source
    // would stand in the list twice.
    for (const auto& d : dataSources_)
      if (d.Get() != it->Get() && com::IsSameObject(d.Get(), newSource))
        Refuse(E_INVALIDARG, "The data source '" + name + "' is in the project already.");
    // The new one may keep the old one's name in any letter case, but not take another's.
    if (name.empty() || DataSourceNameTaken(name, oldSource))
      Refuse(kVxNameRefused, "A data source named '" + name + "' exists already.");
    // Assigning the slot drops the list's reference, yet the types below still need the old source
    // to find what they must exchange.
    com::ComPtr<IVxDataSource> old = *it;
    *it = newSource;
    if (auto* own = dynamic_cast<DataSource*>(newSource)) own->Attach(this);
    for (auto& d : diagramTypes_) d->ReplaceDataSource(old.Get(), newSource);
    for (auto& e : elementTypes_) e->ReplaceDataSource(old.Get(), newSource);
    if (auto* own = dynamic_cast<DataSource*>(old.Get())) own->Detach();
  });
}

HRESULT VxProject::CreateUserAttributeSet(const com::Bstr& name, IVxUserAttributeSet** set) {
  return Member("IVxProjectEdit.CreateUserAttributeSet", [&] {
    RefuseTakenName(userAttributeSets_, name, "A user attribute set");
    com::ComPtr<UserAttributeSet> made;
    com::ThrowIfFailed(com::MakeObject(&made, this, name.str()));
    userAttributeSets_.push_back(made);
    if (set) PutObject(set, made);
  });
}

HRESULT VxProject::CreateUserProcedureSet(const com::Bstr& name, IVxUserProcedureSet** set) {
  return Member("IVxProjectEdit.CreateUserProcedureSet", [&] {
    RefuseTakenName(userProcedureSets_, name, "A user procedure set");
    com::ComPtr<UserProcedureSet> made;
    com::ThrowIfFailed(com::MakeObject(&made, this, name.str()));
    userProcedureSets_.push_back(made);
    if (set) PutObject(set, made);
  });
}

HRESULT VxProject::CreateSymbol(const com::Bstr& name, IVxLibrarySymbol** symbol) {
  return Member("IVxProjectEdit.CreateSymbol", [&] {
    RefuseTakenName(symbols_, name, "A symbol");
    com::ComPtr<LibrarySymbol> made;
    com::ThrowIfFailed(com::MakeObject(&made, name.str()));
    symbols_.push_back(made);
    if (symbol) PutObject(symbol, made);
  });
}

// IVxProjectState -------------------------------------------------------------

HRESULT VxProject::Saving(VARIANT_BOOL* saving) {
  return Member("IVxProjectState.Saving", [&] { PutBool(saving, saving_); });
}
HRESULT VxProject::SetSaving(VARIANT_BOOL saving) {
  return Member("IVxProjectState.SetSaving", [&] { saving_ = saving != VARIANT_FALSE; });
}
// Opens a save that spans several calls: the binding takes a savepoint and refuses if the stored
// content, rules or algorithm settings have changed since they were read. Save then writes inside
// it until EndSave, and a second BeginSave before that is refused.
HRESULT VxProject::BeginSave() {
  return Member("IVxProjectState.BeginSave", [&] {
    if (!binding_) Refuse(kVxNoDataset, "The project was not opened from a dataset.");
    binding_->BeginSave();
  });
}
// With keep false the binding rolls back what was written to the database since BeginSave; nothing
// here undoes changes in memory. With keep true the written state becomes the one that the next
// save is compared against.
HRESULT VxProject::EndSave(VARIANT_BOOL keep) {
  return Member("IVxProjectState.EndSave", [&] {
    if (!binding_) Refuse(kVxNoDataset, "The project was not opened from a dataset.");
    binding_->EndSave(keep != VARIANT_FALSE);
  });
}

// IEffectOwner ----------------------------------------------------------------

HRESULT VxProject::GetEffect(LONG code, com::Variant* value) {
  // An effect of the project is a graphic parameter, so these calls share the parameter table and
  // run under the parameter methods' names.
  return GetParameter(code, value);
}
HRESULT VxProject::SetEffect(LONG code, const com::Variant& value) {
  return SetParameter(code, value);
}
HRESULT VxProject::RemoveEffect(LONG code) {
  return Member("IVxProject.RemoveEffect", [&] {
    Refuse(kVxCannotRemove,
           "Graphic parameter " + std::to_string(code) + " of the project cannot be removed.");
  });
}
HRESULT VxProject::IsEffectSet(LONG code, VARIANT_BOOL* isSet) {
  return IsParameterSet(code, isSet);
}

// IConnectionPointContainer, IVxProjectEventSource
// -------------------------------------------------------

HRESULT VxProject::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
  return Member("IConnectionPointContainer.FindConnectionPoint",
                [&] { return com::FindConnectionPointIn({events_.Get()}, iid, point); });
}

// Lets objects outside this class raise events to the same listeners; CopyTo gives the caller a
// reference of its own.
HRESULT VxProject::Fire(IVxProjectEvents** all) {
  return Member("IVxProjectEventSource.Fire", [&] { com::ThrowIfFailed(Events().CopyTo(all)); });
}

// For the objects of the model ------------------------------------------------

ElementType* VxProject::FindElementType(std::string_view name) {
  // Lookup goes through an index over the list and gives a borrowed pointer. The index has to hear
  // of changes to the list: additions through Added, removals through Invalidate.
  return elementTypeIndex_.Find(elementTypes_, name);
}
DiagramType* VxProject::FindDiagramType(std::string_view name) {
  return diagramTypeIndex_.Find(diagramTypes_, name);
}
void VxProject::AddElementType(com::ComPtr<ElementType> elementType) {
  elementTypes_.push_back(elementType);
  elementTypeIndex_.Added(elementType.Get());
}
void VxProject::AddDiagramType(com::ComPtr<DiagramType> diagramType) {
  diagramTypes_.push_back(diagramType);
  diagramTypeIndex_.Added(diagramType.Get());
}

// Turns an interface pointer from a caller into the project's own object. Null, another
// implementation and an object of another project all end in the same refusal.
DiagramType& VxProject::OwnDiagramType(IUnknown* object) {
  if (auto* found = FindOwn<DiagramType>(this, object)) return *found;
  Refuse(kVxNotOwned, "The diagram type does not belong to this project.");
}
ElementType& VxProject::OwnElementType(IUnknown* object) {
  if (auto* found = FindOwn<ElementType>(this, object)) return *found;
  Refuse(kVxNotOwned, "The element type does not belong to this project.");
}
FlagModel& VxProject::OwnFlagModel(IUnknown* object) {
  if (auto* found = FindOwn<FlagModel>(this, object)) return *found;
  Refuse(kVxNotOwned, "The flag model does not belong to this project.");
}
PatternModel& VxProject::OwnPatternModel(IUnknown* object) {
  if (auto* found = FindOwn<PatternModel>(this, object)) return *found;
  Refuse(kVxNotOwned, "The pattern model does not belong to this project.");
}

void VxProject::RemoveElementType(ElementType& elementType) {
  // The erase may drop the last counted reference, while the parameter is used to the end, so this
  // one holds the object. The removals of diagram types and models below do the same.
  com::ComPtr<ElementType> keep(&elementType);
  for (auto& d : diagramTypes_) d->DropAssociation(&elementType);
  // Its properties go with it, also from the types that associated them.
  while (!elementType.PropertyItems().empty())
    elementType.RemovePropertyObject(*elementType.PropertyItems().front());
  std::erase_if(elementTypes_, [&](const auto& e) { return e.Get() == &elementType; });
  elementTypeIndex_.Invalidate();
  elementType.Detach();
}

// Stored diagrams of the type leave with it, since each refers to its type. The dataset is
// untouched until the next save, which deletes the stored class of a type that is gone, together
// with its rules.
void VxProject::RemoveDiagramType(DiagramType& diagramType) {
  com::ComPtr<DiagramType> keep(&diagramType);
  std::erase_if(diagramTypes_, [&](const auto& d) { return d.Get() == &diagramType; });
  diagramTypeIndex_.Invalidate();
  std::erase_if(storedDiagrams_, [&](const auto& d) { return d.type.Get() == &diagramType; });
  diagramType.Detach();
}

// Element types let go of the model before it leaves the list, so none still refers to a model
// that the project has given up.
void VxProject::RemoveFlagModel(FlagModel& flagModel) {
  com::ComPtr<FlagModel> keep(&flagModel);
  for (auto& e : elementTypes_) e->DropFlagModel(&flagModel);
  std::erase_if(flagModels_, [&](const auto& f) { return f.Get() == &flagModel; });
  flagModel.Detach();
}

void VxProject::RemovePatternModel(PatternModel& patternModel) {
  com::ComPtr<PatternModel> keep(&patternModel);
  for (auto& e : elementTypes_) e->DropPatternModel(&patternModel);
  std::erase_if(patternModels_, [&](const auto& p) { return p.Get() == &patternModel; });
  patternModel.Detach();
}

// Serves both kinds of set through a bare address, which must be that of the UserAttributeSet or
// UserProcedureSet object itself, as an interface pointer into it can have another value. An
// address found in neither list changes nothing.
void VxProject::RemoveUserSet(const void* set) {
  for (auto& s : userAttributeSets_)
    if (static_cast<const void*>(s.Get()) == set) s->Detach();
  for (auto& s : userProcedureSets_)
    if (static_cast<const void*>(s.Get()) == set) s->Detach();
  // Erasing may destroy the set, so it comes after the detaching above; from here on the address
  // is only compared, not followed.
  std::erase_if(userAttributeSets_,
                [&](const auto& s) { return static_cast<const void*>(s.Get()) == set; });
  std::erase_if(userProcedureSets_,
                [&](const auto& s) { return static_cast<const void*>(s.Get()) == set; });
}

}  // namespace schematic
