// PlexisUtil: the builder and rule type lists and the questions asked of a diagram type's
// builder.
#include "grid/PlexisUtilBuilders.h"
#include "ComponentCategory.h"
#include "com/VbError.h"
#include "foundation/FailureBox.h"
#include "foundation/Start.h"
#include "foundation/StringService.h"
#include "foundation/Utilitaires.h"
#include "grid/PlexisUtil.h"
#include "schematic/ProjectInterfaces.h"
#include "ui/ComboBox.h"
#include "ui/MessageBox.h"
#include "win/Text.h"

namespace designer::PlexisUtil {

// Has no value until InitCmbBuilderCLSID fills it. Entries are addressed from 1, the number stored
// as item data in the combo box, so their order must not change while a filled combo box is in
// use.
std::optional<std::vector<com::ComPtr<IVxBuilder>>> m_colBuilders;
// No value means not loaded yet, while an empty list means loaded without a result.
// InitCmbRuleType loads only in the first case.
std::optional<std::vector<com::ComPtr<RuleTypeWrapper>>> m_colRuleTypes;

namespace {

// Turns an absent interface into a type mismatch error, so callers can use the result without
// testing it for null.
template <class I>
com::ComPtr<I> Required(const com::ComPtr<IUnknown>& object) {
  auto viewed = object.As<I>();
  if (!viewed) throw com::VbError(com::kVbTypeMismatch);
  return viewed;
}

std::string BuilderClassIdText(IVxBuilder* builder) {
  com::ComPtr<IClassIdentifier> clsid;
  com::ThrowIfFailed(builder->ClassID(clsid.ReleaseAndGetAddressOf()));
  return ClassIdText(clsid.Get());
}

// Compared as stored, letter case included.
bool IsStandardBuilder(const std::string& clsid) {
  return clsid == kGeometricNetworkBuilder || clsid == kNetworkDatasetBuilder ||
         clsid == kStandardBuilder;
}

// The builder of the diagram type's "_BuilderCLSID", or none when it has none or the class
// cannot be created.
com::ComPtr<IUnknown> CreateBuilder(IUnknown* diagramType) {
  auto clsid = GetBuilderCLSID(diagramType);
  if (!clsid) return nullptr;
  return Utilitaires::CreateObjectFromClsid(ClassIdText(clsid.Get()));
}

}  // namespace

// Afterwards GetBuilderByIndex and GetRuleTypeByIndex answer null, and the next InitCmbRuleType
// loads the rule types again for the diagram type it is given.
void ResetBuilderLists() {
  m_colBuilders.reset();
  m_colRuleTypes.reset();
}

void InitCmbBuilderCLSID(ui::ComboBox& combo, bool standardOnly) {
  try {
    combo.Clear();
    // Starts a new list along with the cleared combo box, so item data from an earlier filling no
    // longer applies.
    m_colBuilders.emplace();
    WalkCategory<IVxBuilder>(kBuilderCategory, [&](com::ComPtr<IVxBuilder> builder) {
      // A builder left out here gets neither a row nor a list entry, which keeps the two in step.
      if (standardOnly && !IsStandardBuilder(BuilderClassIdText(builder.Get()))) return;
      com::Bstr name;
      com::ThrowIfFailed(builder->Name(&name));
      combo.AddItem(name.str());
      m_colBuilders->push_back(builder);
      // The size after the push is the entry's position counted from 1: the first builder gets 1,
      // which GetBuilderByIndex maps back to element 0.
      combo.SetItemData(combo.NewIndex(), static_cast<int32_t>(m_colBuilders->size()));
    });
  } catch (const std::exception& failure) {
    ui::MsgBox(ResolveResString(15010, {com::Variant("#1"), com::Variant(combo.Name()),
                                        com::Variant("#2"), com::Variant(failure.what())}),
               ui::vbExclamation, std::string("PlexisUtil.InitCmbBuilderCLSID"));
  }
}

// With three builders, 1 to 3 give a builder; 0, 4 or a list not yet filled give null.
com::ComPtr<IVxBuilder> GetBuilderByIndex(int32_t index) {
  if (!m_colBuilders || index < 1 || static_cast<size_t>(index) > m_colBuilders->size())
    return nullptr;
  return (*m_colBuilders)[static_cast<size_t>(index) - 1];
}

// Ignores letter case, unlike IsStandardBuilder. A diagram type without a stored class identifier
// matches nothing, not even an empty text.
bool IsBuilderCLSID(IUnknown* diagramType, const std::string& clsid) {
  if (!diagramType) return false;
  auto stored = GetBuilderCLSID(diagramType);
  return stored && win::EqualsNoCase(ClassIdText(stored.Get()), clsid);
}

// Works on a newly created builder. No builder means false, but a builder without
// IVxDiagramTypeBuilder raises a type mismatch.
bool IsAutoCreatingDiagramType(IUnknown* diagramType) {
  if (!diagramType) return false;
  auto builder = CreateBuilder(diagramType);
  if (!builder) return false;
  // The stored settings go in before the question is asked, since the builder's answer may depend
  // on them. GetBuilderPropertySet supplies an empty set when none is stored, so no null is
  // passed.
  com::ThrowIfFailed(Required<IVxDiagramTypeBuilder>(builder)->SetPropertySet(
      GetBuilderPropertySet(diagramType).Get()));
  return CreatesElementTypes(builder.Get());
}

// Asks IVxBuilderKindD first and IVxBuilderOptions only when the former is absent. A builder with
// neither counts as not creating element types.
bool CreatesElementTypes(IUnknown* builder) {
  com::ComPtr<IUnknown> object(builder);
  VARIANT_BOOL creates = VARIANT_FALSE;
  if (auto kindD = object.As<IVxBuilderKindD>()) {
    com::ThrowIfFailed(kindD->CreatesElementTypes(&creates));
  } else if (auto options = object.As<IVxBuilderOptions>()) {
    com::ThrowIfFailed(options->CreatesElementTypes(&creates));
  }
  return creates != VARIANT_FALSE;
}

// The identifier must not be null; callers test it first.
std::string ClassIdText(IClassIdentifier* clsid) {
  com::Variant value;
  com::ThrowIfFailed(clsid->Value(&value));
  return com::ToText(value);
}

// Creates one builder per diagram type that names one, so the cost grows with the project. An
// error from any diagram type ends the count instead of skipping that type.
int32_t CountAutoCreatingDiagramTypes() {
  if (!Start::Program().g_oProject) throw com::VbError(com::kVbObjectNotSet);
  com::ComPtr<IVxDiagramTypeSet> diagramTypes;
  com::ThrowIfFailed(
      Start::Program().g_oProject->DiagramTypes(diagramTypes.ReleaseAndGetAddressOf()));
  LONG count = 0;
  com::ThrowIfFailed(diagramTypes->Count(&count));
  int32_t autoCreating = 0;
  // The set is counted from 1, so the last item is number count.
  for (LONG i = 1; i <= count; ++i) {
    com::ComPtr<IVxDiagramType> diagramType;
    com::ThrowIfFailed(diagramTypes->Item(i, diagramType.ReleaseAndGetAddressOf()));
    if (IsAutoCreatingDiagramType(diagramType.Get())) ++autoCreating;
  }
  return autoCreating;
}

void LoadRuleTypes(IUnknown* diagramType) {
  // Done before the try block so that GetRuleTypes can dereference the list even after a failure.
  // The list then holds whatever was added before the failure, and counts as loaded.
  m_colRuleTypes.emplace();
  try {
    com::ComPtr<IVxRuleType> builder;
    if (auto created = CreateBuilder(diagramType)) {
      builder = Required<IVxRuleType>(created);
      auto settings = Required<IVxDiagramTypeBuilder>(created);
      com::ThrowIfFailed(settings->SetPropertySet(GetBuilderPropertySet(diagramType).Get()));
      // Reads the settings back from the builder and stores them on the diagram type, so loading
      // rule types also writes to the diagram type.
      com::ComPtr<IPropertySet> used;
      com::ThrowIfFailed(settings->PropertySet(used.ReleaseAndGetAddressOf()));
      SetBuilderPropertySet(diagramType, used.Get());
    }
    WalkCategory<IVxBuilderRule>(kRuleTypeCategory, [&](com::ComPtr<IVxBuilderRule> ruleType) {
      auto applicability = ruleType.As<IVxRuleApplicability>();
      // Only a rule type that can judge applicability is filtered, and only when there is a
      // builder to judge. Without a builder every rule type walked is kept.
      if (applicability && builder) {
        VARIANT_BOOL applies = VARIANT_FALSE;
        com::ThrowIfFailed(applicability->Applies(builder.Get(), &applies));
        if (applies == VARIANT_FALSE) return;
      }
      com::ComPtr<RuleTypeWrapper> wrapper;
      com::ThrowIfFailed(com::MakeObject(&wrapper));
      wrapper->SetObject(ruleType.Get());
      m_colRuleTypes->push_back(wrapper);
    });
  } catch (const std::exception& failure) {
    ShowFailureBox(failure, GetResString(15021));
  }
}

// Loads anew on each call. The reference is to the shared list, so the next load or
// ResetBuilderLists invalidates its contents.
const std::vector<com::ComPtr<RuleTypeWrapper>>& GetRuleTypes(IUnknown* diagramType) {
  LoadRuleTypes(diagramType);
  return *m_colRuleTypes;
}

void InitCmbRuleType(ui::ComboBox& combo, IUnknown* diagramType) {
  combo.Clear();
  // The diagram type matters only when nothing is loaded. To show the rule types of another one,
  // call ResetBuilderLists or GetRuleTypes first.
  if (!m_colRuleTypes) LoadRuleTypes(diagramType);
  for (size_t i = 0; i < m_colRuleTypes->size(); ++i) {
    auto ruleType = (*m_colRuleTypes)[i]->Object();
    if (!ruleType) throw com::VbError(com::kVbObjectNotSet);
    com::Bstr name;
    com::ThrowIfFailed(ruleType->Name(&name));
    combo.AddItem(name.str());
    // Numbered from 1 to suit GetRuleTypeByIndex: element 0 is stored as 1.
    combo.SetItemData(combo.NewIndex(), static_cast<int32_t>(i + 1));
  }
}

com::ComPtr<IVxBuilderRule> GetRuleTypeByIndex(int32_t index) {
  try {
    if (!m_colRuleTypes || index < 1 || static_cast<size_t>(index) > m_colRuleTypes->size())
      return nullptr;
    return (*m_colRuleTypes)[static_cast<size_t>(index) - 1]->Object();
  } catch (const std::exception& failure) {
    ShowFailureBox(failure, FailureTitle(15008, "PlexisUtil.GetRuleTypeByIndex"));
    return nullptr;
  }
}

}  // namespace designer::PlexisUtil
