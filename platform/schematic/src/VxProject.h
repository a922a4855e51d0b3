// VxProject: the schematic project, owner of every object of the model.
//
// Objects hold raw pointers back to their owner; the owner clears them when an
// object is deleted or the project is closed or released, so a caller that
// keeps an object past that gets kVxNotOwned instead of a dangling owner.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "EffectTable.h"
#include "NameIndex.h"
#include "com/ConnectionPoint.h"
#include "com/Object.h"
#include "schematic/Classes.h"
#include "schematic/LayoutInterfaces.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/PropertyInterfaces.h"
#include "schematic/TypeInterfaces.h"

namespace schematic {

class DiagramType;
class ElementType;
class FlagModel;
class PatternModel;
class LibrarySymbol;
class UserAttributeSet;
class UserProcedureSet;
class Behavior;
class DatasetBinding;
class Diagram;
class DiagramView;

class VxProject
    : public com::ComObject<IVxProject, IVxProjectEdit, IVxProjectState, IVxProjectLayout,
                            IEffectOwner, IConnectionPointContainer, IVxProjectEventSource> {
 public:
  static constexpr GUID kClsid = schematic::kClsidVxProject;
  static constexpr const char* kProgId = "ovraSchematic.VxProject.1";
  static constexpr const char* kVersionIndependentProgId = "ovraSchematic.VxProject";

  VxProject();
  ~VxProject() override;

  // IVxProject
  HRESULT IsOpen(VARIANT_BOOL* open) override;
  HRESULT Path(com::Bstr* path) override;
  HRESULT SetPath(const com::Bstr& path) override;
  HRESULT HelpFile(com::Bstr* path) override;
  HRESULT SetHelpFile(const com::Bstr& name) override;
  HRESULT DiagramTypes(IVxDiagramTypeSet** diagramTypes) override;
  HRESULT ElementTypes(IVxElementTypeSet** elementTypes) override;
  HRESULT DataSources(IVxDataSourceList** dataSources) override;
  HRESULT FlagModels(IVxFlagModelList** flagModels) override;
  HRESULT PatternModels(IVxPatternModelList** patternModels) override;
  HRESULT UserAttributeSets(IVxUserAttributeSetList** sets) override;
  HRESULT UserProcedureSets(IVxUserProcedureSetList** sets) override;
  HRESULT GetDiagramType(const com::Bstr& name, IVxDiagramType** diagramType) override;
  HRESULT GetElementType(const com::Bstr& name, IVxElementType** elementType) override;
  HRESULT GetDataSource(const com::Bstr& name, IVxDataSource** dataSource) override;
  HRESULT GetFlagModel(const com::Bstr& name, IVxFlagModel** flagModel) override;
  HRESULT GetPatternModel(const com::Bstr& name, IVxPatternModel** patternModel) override;
  HRESULT GetUserAttributeSet(const com::Bstr& name, IVxUserAttributeSet** set) override;
  HRESULT GetUserProcedureSet(const com::Bstr& name, IVxUserProcedureSet** set) override;
  HRESULT GetSymbol(const com::Bstr& name, IVxLibrarySymbol** symbol) override;
  HRESULT GetParameter(LONG code, com::Variant* value) override;
  HRESULT SetParameter(LONG code, const com::Variant& value) override;
  HRESULT IsParameterSet(LONG code, VARIANT_BOOL* isSet) override;
  HRESULT GetHighlightEffect(LONG code, com::Variant* value) override;
  HRESULT SetHighlightEffect(LONG code, const com::Variant& value) override;
  HRESULT RemoveHighlightEffect(LONG code) override;
  HRESULT IsHighlightEffectSet(LONG code, VARIANT_BOOL* isSet) override;
  HRESULT Close() override;
  HRESULT ActiveDiagramView(IVxDiagramView** view) override;
  HRESULT OpenDiagrams(IVxDiagramList** diagrams) override;

  // IVxProjectEdit
  HRESULT Save(const com::Bstr& folder, const com::Bstr& name) override;
  HRESULT SaveDecisionTaken() override;
  HRESULT NewProject() override;
  HRESULT CreateDiagramType(const com::Bstr& name, IVxDiagramType* parent,
                            IVxDiagramType** diagramType) override;
  HRESULT CreateElementType(const com::Bstr& name, LONG kind, IVxElementType* parent,
                            VARIANT_BOOL isGroup, IVxElementType** elementType) override;
  HRESULT CreateFlagModel(const com::Bstr& name, IVxFlagModel** flagModel) override;
  HRESULT CreatePatternModel(const com::Bstr& name, LONG kind, const com::Bstr& text,
                             IVxPatternModel** patternModel) override;
  HRESULT CreateDataSource(const com::Bstr& name, IVxDataSource** dataSource) override;
  HRESULT AddDataSource(IVxDataSource* dataSource) override;
  HRESULT RemoveDataSource(IVxDataSource* dataSource) override;
  HRESULT ReplaceDataSource(IVxDataSource* oldSource, IVxDataSource* newSource) override;
  HRESULT CreateUserAttributeSet(const com::Bstr& name, IVxUserAttributeSet** set) override;
  HRESULT CreateUserProcedureSet(const com::Bstr& name, IVxUserProcedureSet** set) override;
  HRESULT CreateSymbol(const com::Bstr& name, IVxLibrarySymbol** symbol) override;
  HRESULT CreateDiagram(const com::Bstr& name, IVxDiagramType* diagramType) override;
  HRESULT StoredDiagrams(IVxValueList** names) override;
  HRESULT OpenDiagram(const com::Bstr& name, IVxDiagram** diagram) override;
  HRESULT CreateBehavior(const com::Bstr& eventName, LONG metaType, const com::Bstr& objectTypeName,
                         IVxBehavior** behavior) override;
  HRESULT Behaviors(IVxObjectList** behaviors) override;
  HRESULT BehaviorsOf(LONG metaType, const com::Bstr& objectTypeName,
                      IVxObjectList** behaviors) override;

  // IVxProjectLayout
  HRESULT LayoutAlgorithms(IVxLayoutAlgorithmList** algorithms) override;
  HRESULT GetLayoutAlgorithm(const com::Bstr& classId, IVxLayoutAlgorithm** algorithm) override;
  HRESULT AlgorithmEditor(IVxAlgorithmEditor** editor) override;

  // IVxProjectState
  HRESULT Saving(VARIANT_BOOL* saving) override;
  HRESULT SetSaving(VARIANT_BOOL saving) override;
  HRESULT BeginSave() override;
  HRESULT EndSave(VARIANT_BOOL keep) override;

  // IEffectOwner: the graphic parameters by name; RemoveEffect is refused.
  HRESULT GetEffect(LONG code, com::Variant* value) override;
  HRESULT SetEffect(LONG code, const com::Variant& value) override;
  HRESULT RemoveEffect(LONG code) override;
  HRESULT IsEffectSet(LONG code, VARIANT_BOOL* isSet) override;

  // IConnectionPointContainer, IVxProjectEventSource
  HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;
  HRESULT Fire(IVxProjectEvents** all) override;

  // For the objects of the model.
  std::vector<com::ComPtr<DiagramType>>& DiagramTypeItems() { return diagramTypes_; }
  std::vector<com::ComPtr<ElementType>>& ElementTypeItems() { return elementTypes_; }
  std::vector<com::ComPtr<IVxDataSource>>& DataSourceItems() { return dataSources_; }
  std::vector<com::ComPtr<FlagModel>>& FlagModelItems() { return flagModels_; }
  std::vector<com::ComPtr<PatternModel>>& PatternModelItems() { return patternModels_; }
  std::vector<com::ComPtr<UserAttributeSet>>& UserAttributeSetItems() { return userAttributeSets_; }
  std::vector<com::ComPtr<UserProcedureSet>>& UserProcedureSetItems() { return userProcedureSets_; }
  std::vector<com::ComPtr<LibrarySymbol>>& SymbolItems() { return symbols_; }
  EffectTable& Parameters() { return parameters_; }
  EffectTable& HighlightEffects() { return highlights_; }

  // The project's own object behind an interface pointer, or a kVxNotOwned refusal.
  DiagramType& OwnDiagramType(IUnknown* object);
  ElementType& OwnElementType(IUnknown* object);
  FlagModel& OwnFlagModel(IUnknown* object);
  PatternModel& OwnPatternModel(IUnknown* object);
  // The type named `name` ignoring case, or null.
  ElementType* FindElementType(std::string_view name);
  DiagramType* FindDiagramType(std::string_view name);
  // Appends a type, keeping the name index.
  void AddElementType(com::ComPtr<ElementType> elementType);
  void AddDiagramType(com::ComPtr<DiagramType> diagramType);
  // A type of the project was renamed.
  void TypeRenamed() {
    elementTypeIndex_.Invalidate();
    diagramTypeIndex_.Invalidate();
  }
  // Whether a data source of the project (other than `except`) has the name.
  bool DataSourceNameTaken(const std::string& name, IVxDataSource* except) const;

  void RemoveElementType(ElementType& elementType);
  void RemoveDiagramType(DiagramType& diagramType);
  void RemoveFlagModel(FlagModel& flagModel);
  void RemovePatternModel(PatternModel& patternModel);
  void RemoveUserSet(const void* set);

  // Diagrams kept with the content: a name and the diagram type.
  struct StoredDiagram {
    std::string name;
    com::ComPtr<DiagramType> type;
  };
  std::vector<StoredDiagram>& StoredDiagramItems() { return storedDiagrams_; }
  DiagramView* ActiveView() const { return activeView_.Get(); }
  // Opens one more view of an open diagram and makes it the active one.
  DiagramView& OpenView(Diagram& diagram);
  // Closes a view: OnViewClosing, then OnViewClosed; a diagram left without views closes.
  void CloseView(DiagramView& view);
  std::vector<com::ComPtr<Behavior>>& BehaviorItems() { return behaviors_; }
  void RemoveBehavior(Behavior& behavior);

 private:
  std::vector<com::ComPtr<IVxLayoutAlgorithm>> CurrentAlgorithms();

 public:
  // Raising events: every sink connected now.
  com::ComPtr<IVxProjectEvents> Events();

  // The dataset the project was opened from, if any.
  void Bind(std::shared_ptr<DatasetBinding> binding) { binding_ = std::move(binding); }
  const std::shared_ptr<DatasetBinding>& Binding() const { return binding_; }
  // Marks the content loaded: open, with its path; raises OnProjectOpened.
  void Opened(const std::string& path);
  bool IsOpenNow() const { return open_; }
  // Drops all content (no event): the converter fills the project afresh.
  void Empty();

 private:
  bool open_ = false;
  bool saving_ = false;
  std::string path_;
  std::string helpFile_;
  std::vector<com::ComPtr<DiagramType>> diagramTypes_;
  std::vector<com::ComPtr<ElementType>> elementTypes_;
  std::vector<com::ComPtr<IVxDataSource>> dataSources_;
  std::vector<com::ComPtr<FlagModel>> flagModels_;
  std::vector<com::ComPtr<PatternModel>> patternModels_;
  std::vector<com::ComPtr<UserAttributeSet>> userAttributeSets_;
  std::vector<com::ComPtr<UserProcedureSet>> userProcedureSets_;
  std::vector<com::ComPtr<LibrarySymbol>> symbols_;
  NameIndex<ElementType> elementTypeIndex_;
  NameIndex<DiagramType> diagramTypeIndex_;
  std::vector<StoredDiagram> storedDiagrams_;
  std::vector<com::ComPtr<Behavior>> behaviors_;
  std::vector<com::ComPtr<Diagram>> openDiagrams_;
  com::ComPtr<DiagramView> activeView_;
  LONG viewsOpened_ = 0;
  std::vector<std::pair<CLSID, com::ComPtr<IVxLayoutAlgorithm>>> algorithms_;
  EffectTable parameters_;
  EffectTable highlights_;
  com::ComPtr<com::ConnectionPoint<IVxProjectEvents>> events_;
  std::shared_ptr<DatasetBinding> binding_;
};

}  // namespace schematic
