// PlexisUtil, builders, rule types and layout algorithms: the builder and rule type lists of
// the diagram type panel and wizard, a diagram type's rule list "_Rules" and algorithm list
// "_Algos", and the look-ups the dataset manager and the main window make in them.
//
// Positions and indexes are 1-based. Builders and rule types are the classes of their component
// categories; the module keeps the builders the last builder combo was filled with and the rule
// types last loaded, and a combo item's data is the 1-based position in those lists.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "com/ClassIdentifier.h"
#include "com/Collection.h"
#include "com/Guid.h"
#include "foundation/BuilderRuleProxy.h"
#include "foundation/RuleTypeWrapper.h"
#include "schematic/BuilderInterfaces.h"
#include "schematic/Components.h"
#include "schematic/LayoutInterfaces.h"

namespace ui {
class ComboBox;
}  // namespace ui

namespace designer::PlexisUtil {

// Class id texts of the two categories and of the three standard builders (geometric networks,
// network datasets, other data), as the designer compares them.
inline constexpr const char* kBuilderCategory = com::kGuidText<schematic::kCatidBuilders>.text;
inline constexpr const char* kRuleTypeCategory = com::kGuidText<schematic::kCatidRuleTypes>.text;
// The page category of the builders' property pages.
inline constexpr const char* kBuilderPageCategory =
    com::kGuidText<schematic::kCatidBuilderPages>.text;
inline constexpr const char* kGeometricNetworkBuilder =
    com::kGuidText<schematic::kClsidGeometricNetworkBuilder>.text;
inline constexpr const char* kNetworkDatasetBuilder =
    com::kGuidText<schematic::kClsidNetworkDatasetBuilder>.text;
inline constexpr const char* kStandardBuilder =
    com::kGuidText<schematic::kClsidStandardBuilder>.text;

// Module state: none until first filled, then replaced by every fill or load.
extern std::optional<std::vector<com::ComPtr<IVxBuilder>>> m_colBuilders;
extern std::optional<std::vector<com::ComPtr<RuleTypeWrapper>>> m_colRuleTypes;
// Back to none, for tests.
void ResetBuilderLists();

// Fills the combo with the names of the registered builders (only the three standard ones,
// compared exactly, when `standardOnly`), item data 1..n. A failure shows the 15010 box; the
// combo and the list keep the builders added so far.
void InitCmbBuilderCLSID(ui::ComboBox& combo, bool standardOnly);
// The builder of that item data, or none.
com::ComPtr<IVxBuilder> GetBuilderByIndex(int32_t index);
// Whether the diagram type's "_BuilderCLSID" holds `clsid`, ignoring case.
bool IsBuilderCLSID(IUnknown* diagramType, const std::string& clsid);
// Whether the diagram type's builder, given its settings, creates element types automatically.
bool IsAutoCreatingDiagramType(IUnknown* diagramType);
// Whether a builder object, as its settings stand, creates element types automatically: asked
// through IVxBuilderKindD, else through IVxBuilderOptions; false for a builder answering
// neither. Failures reach the caller.
bool CreatesElementTypes(IUnknown* builder);
// The value of a class identifier as text ("" when it holds none).
std::string ClassIdText(IClassIdentifier* clsid);
// How many diagram types of the program's project have an auto-creating builder.
int32_t CountAutoCreatingDiagramTypes();

// Reloads the rule types that the diagram type's builder accepts, storing the builder's settings
// back as "_BuilderPropertySet". A failure shows the 15021 box; the list keeps what was added.
void LoadRuleTypes(IUnknown* diagramType);
// LoadRuleTypes for the diagram type, then the list.
const std::vector<com::ComPtr<RuleTypeWrapper>>& GetRuleTypes(IUnknown* diagramType);
// Fills the combo with the rule types' names, item data 1..n; loads them only when none are.
void InitCmbRuleType(ui::ComboBox& combo, IUnknown* diagramType);
// The rule type of that item data, or none.
com::ComPtr<IVxBuilderRule> GetRuleTypeByIndex(int32_t index);

// "_Rules": the diagram type's BuilderRuleProxy entries, made empty and stored when missing;
// none without a diagram type.
com::ComPtr<ICollection> GetRules(IUnknown* diagramType);
// A new rule entry placed after `position` when that is below the count, else appended; none
// without a diagram type.
com::ComPtr<BuilderRuleProxy> AddRule(IUnknown* diagramType, int16_t position);
void RemoveRule(IUnknown* diagramType, int16_t index);
// Moves the rule so that it stands at `target` (appended when `target` is beyond the others).
void MoveRule(IUnknown* diagramType, int16_t source, int16_t target);

// "_Algos": the diagram type's BuilderAlgoProxy entries, built by InitAlgos when missing; none
// without a diagram type or when it cannot be built.
com::ComPtr<ICollection> GetAlgos(IUnknown* diagramType);
// Builds "_Algos" from the project's layout algorithms, sorted by name.
void InitAlgos(IUnknown* diagramType);
// Rebuilds "_Algos" from the stored form, merged with the project's layout algorithms.
void LoadAlgos(IUnknown* diagramType);
void MoveAlgo(IUnknown* diagramType, int16_t source, int16_t target);
// The algorithm's parameter names in order; none when it has no parameter list.
std::optional<std::vector<std::string>> ParameterNames(IVxAlgorithmParameters* parameters);
// A new class identifier of the program project's layout algorithm named `name` (ignoring
// case), or none. A failure shows the 15008 box.
com::ComPtr<IClassIdentifier> AlgorithmNameToCLSID(const std::string& name);

}  // namespace designer::PlexisUtil
