// RuleEditContext: the editing model every panel of the library shares. It knows which
// representation rule is edited and for whom (the editor's selected representations, one
// element of a free representation, a representation class, a feature class or a lone rule),
// which part of the rule is current (-1 the global effects, else a symbol layer), and makes
// every change, each inside one undoable editor operation.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Variant.h"
#include "display/EditorInterfaces.h"
#include "display/RepresentationInterfaces.h"
#include "gdb/RowInterfaces.h"
#include "geometry/GeometryInterfaces.h"
#include "rendula/Export.h"
#include "win/WindowMessages.h"

namespace ui {
class ComboBox;
class Control;
}  // namespace ui

namespace representation {

struct ItemData;

// A geometry type code of the geometry model (1 point, 3 line, 4 polygon; 0 none).
using ovraGeometryType = LONG;
// A field type code of the geodatabase.
using ovraFieldType = LONG;

// Sent to the windows of PushWindowToWarnAboutRuleIdChanges after PutRuleId.
inline constexpr win::UINT RuleIdChangedMessage = 0x410;
// Sent to the window to warn after every modification.
inline constexpr win::UINT RuleModifiedMessage = 0x411;
// Asks the attribute list to commit, or to drop, its open in-place editor.
inline constexpr win::UINT EditCommitMessage = 0x412;
inline constexpr win::UINT EditCancelMessage = 0x413;

class RENDULA_EXPORT RuleEditContext {
 public:
  enum RuleKind : LONG {
    kNoRule = 0,
    kRule = 1,
    kFreeGraphicsRule = 3,
    kFreeGraphicsNoRule = 4,
  };

  // The key of a remembered UI state: the class's identifier and the rule id (-1 for the rule
  // of a free representation's element).
  struct SymbId {
    LONG classId = 0;
    LONG ruleId = 0;
    friend bool operator<(const SymbId& a, const SymbId& b) {
      return a.classId != b.classId ? a.classId < b.classId : a.ruleId < b.ruleId;
    }
  };

  // The current rule part last shown for a rule, and a second value kept for the host.
  struct UIStatus {
    LONG rulePart = 0;
    LONG second = 0;
  };

  static std::map<SymbId, UIStatus> s_SymbId2UIStatus;
  // The status of a context without rule or class.
  static UIStatus s_ErrorUIStatus;
  static std::vector<win::HWND> s_WndsToWarn;

  RuleEditContext();
  RuleEditContext(const RuleEditContext&) = default;
  RuleEditContext& operator=(const RuleEditContext&) = default;
  ~RuleEditContext() = default;

  // The editor's selection.
  void Init(IEditor* editor, IEnumRepresentation* selection);
  // One graphic element of a free representation.
  void Init(IEditor* editor, IRepresentation* representation, LONG graphicId);
  // A rule of a class, without editor.
  void Init(IRepresentationClass* repClass, IRepresentationRule* rule);
  void Init(IFeatureClass* featureClass, IRepresentationRule* rule);
  // Plain graphic attributes of a feature class.
  void Init(IFeatureClass* featureClass, IGraphicAttributes* attributes);
  // A lone rule for a geometry type.
  void Init(IRepresentationRule* rule, ovraGeometryType inputType);

  void SetWindowToWarnAboutChanges(win::HWND window) { windowToWarn_ = window; }
  static void PushWindowToWarnAboutRuleIdChanges(win::HWND window);
  static void PopWindowToWarnAboutRuleIdChanges(win::HWND window);

  RuleKind GetRule(IRepresentationRule** out) const;
  LONG GetRuleLayersCount() const;
  LONG GetSelectedCount() const;
  LONG GetApplication(IApplication** out) const;
  LONG GetRepresentationClass(IRepresentationClass** out) const;
  LONG GetRepresentationClassAttrs(IGraphicAttributes** out) const;
  LONG GetFirstSelectedRep(IRepresentation** out) const;
  LONG GetCurrentRulePart() const { return currentRulePart_; }
  void GetCurrentRulePart(IGeometricEffects** out) const;
  // Null without rule or for a layer the rule does not have; -1 the rule itself.
  void GetRulePart(LONG part, IGeometricEffects** out) const;
  // The type entering the current rule part; nothing written for a free representation's
  // element that is not there.
  void GetInputGeometryType(ovraGeometryType* out) const;
  bool IsValidRule(LONG ruleId) const;
  bool AllSelectedRepsHaveSameClass() const;
  bool AllSelectedRepsHaveSameRule(LONG* ruleId) const;
  bool SelectedRepsHaveShapeOverride() const;
  bool IsWorking() const { return working_; }

  // Gives every selected representation the rule, then edits the selection again.
  void PutRuleId(LONG ruleId);
  void PutCurrentRulePart(LONG part);
  void SetCurrentUIStatus(LONG part, LONG second);
  void AddFillLayer();
  void AddStrokeLayer();
  void AddMarkerLayer();
  void MoveCurrentSymbolLayerUp();
  void MoveCurrentSymbolLayerDown();
  void RemoveCurrentSymbolLayer();

  // The bracket around every change of the edited objects: one editor operation storing the
  // selected representations, the area they covered and cover redrawn, the window warned.
  void BeforeModification();
  void AfterModification();

  // Attribute values and overrides of a row of the attribute list.
  void GetValue(const ItemData* item, com::Variant* out) const;
  void PutValue(ItemData* item, com::Variant value, ui::Control* window);
  void QualifyOverride(ItemData* item) const;
  // A value row's override; with no row, the shape overrides.
  void RemoveOverride(ItemData* item, ui::Control* window);
  bool IsPluggedToField(const ItemData* item) const;
  void GetFieldName(const ItemData* item, std::string& name) const;
  // An empty name removes the mapping.
  void SetFieldOverride(const ItemData* item, const std::string& name);
  void FillComboBoxWithFieldsNames(const ItemData* item, ui::ComboBox* combo) const;

  // Object values are equal when the same or when the first says it equals the second; numbers
  // within 1e-16.
  static bool ValuesEqual(const com::Variant& a, const com::Variant& b);

 private:
  UIStatus& GetUIStatus() const;
  void SynchronizeWithOldUIStatus();
  // The type entering the rule, before its global effects; false when nothing says it.
  bool GetRawInputGeometryType(ovraGeometryType* out) const;
  // Puts a new layer last and makes it current, inside the bracket.
  void AppendLayer(IBasicSymbol* layer);
  // Adds the extents the selected representations draw now to the dirty area.
  void AddDrawnExtents();
  // The row belongs to a free representation's element, not to the class.
  bool IsElementRow(const ItemData* item) const;
  com::ComPtr<IGraphicAttributeMappings> FieldMappings() const;
  void UpdateValueZone(const ItemData* item, ui::Control* window) const;
  static bool IsFieldTypeCompatible(IGraphicAttributeType* type, ovraFieldType fieldType);
  LONG GetRepAndSIDFlds(std::vector<LONG>& fields) const;

  com::ComPtr<IEditor> editor_;
  com::ComPtr<IEnumRepresentation> selectedReps_;
  com::ComPtr<IRepresentationClass> repClass_;
  com::ComPtr<IFeatureClass> featureClass_;
  ovraGeometryType inputGeometryType_ = 0;
  com::ComPtr<IGraphicAttributes> classAttributes_;
  com::ComPtr<IRepresentationRule> rule_;
  LONG currentRulePart_ = 0;
  LONG graphicId_ = 0;
  com::ComPtr<IFreeGraphics> freeGraphics_;
  win::HWND windowToWarn_ = 0;
  com::ComPtr<IEnvelope> dirtyEnvelope_;
  bool working_ = false;
};

}  // namespace representation
