// The components of the model that callers find through component categories,
// in the order each category lists them.
#include "schematic/Components.h"

#include <algorithm>

#include "Builders.h"
#include "LayoutAlgorithms.h"
#include "RuleTypes.h"
#include "SettingsPages.h"
#include "com/ClassDeclaration.h"
#include "com/ComError.h"
#include "com/ComponentCategories.h"
#include "com/HResult.h"
#include "win/RegistryStore.h"

namespace schematic {
namespace {

// Pairs a class with the category that lists it. One table of these feeds class registration, the
// check and the category entries, so a new component needs one line there.
struct Component {
  CATID category;
  com::ClassInfo info;
};

// A function with a local static, not a global, because kRegistered already needs the table during
// static initialisation.
const std::vector<Component>& AllComponents() {
  static const std::vector<Component> components = {
      {kCatidBuilders, com::ClassInfoOf<GeometricNetworkBuilder>()},
      {kCatidBuilders, com::ClassInfoOf<NetworkDatasetBuilder>()},
      {kCatidBuilders, com::ClassInfoOf<StandardBuilder>()},
      {kCatidBuilders, com::ClassInfoOf<QueryBuilder>()},
      {kCatidRuleTypes, com::ClassInfoOf<NodeReductionRule>()},
      {kCatidRuleTypes, com::ClassInfoOf<SpatialQueryRule>()},
      {kCatidLayoutAlgorithms, com::ClassInfoOf<HierarchicalLayout>()},
      {kCatidLayoutAlgorithms, com::ClassInfoOf<GeographicLayout>()},
      {kCatidLayoutAlgorithms, com::ClassInfoOf<TreeLayout>()},
      {kCatidBuilderPages, com::ClassInfoOf<BuilderGeneralPage>()},
      {kCatidBuilderPages, com::ClassInfoOf<BuilderElementTypesPage>()},
      {kCatidRulePages, com::ClassInfoOf<RuleSettingsPage>()},
  };
  return components;
}

// Must describe each category used in AllComponents, since RegisterComponents registers exactly
// these.
const std::vector<CATEGORYINFO>& Categories() {
  static const std::vector<CATEGORYINFO> categories = {
      {kCatidBuilders, 0x409, "Schematic Builders"},
      {kCatidRuleTypes, 0x409, "Schematic Builder Rules"},
      {kCatidLayoutAlgorithms, 0x409, "Schematic Layout Algorithms"},
      {kCatidBuilderPages, 0x409, "Schematic Builder Property Pages"},
      {kCatidRulePages, 0x409, "Schematic Rule Property Pages"},
  };
  return categories;
}

// Creatable by class identifier as soon as the library is loaded.
const bool kRegistered = [] {
  for (const Component& c : AllComponents()) com::RegisterClass(c.info);
  return true;
}();

// True when the categories already list all components. One missing class, such as a newly added
// page, makes it false and has the whole set registered again.
bool EveryComponentRegistered() {
  return std::all_of(AllComponents().begin(), AllComponents().end(), [](const Component& c) {
    const std::vector<CLSID> classes = com::ClassesOfCategory(c.category);
    return std::find(classes.begin(), classes.end(), c.info.clsid) != classes.end();
  });
}

}  // namespace

// Returns without writing when everything is in place, so repeated calls are cheap on the
// registry. Failures surface as exceptions from ThrowIfFailed.
void RegisterComponents() {
  if (EveryComponentRegistered()) return;
  // Opened before the first registration so that it spans them all. If one of them throws, Commit
  // is not reached.
  win::RegistryBatch oneWrite;
  com::ComPtr<ICatRegister> categories;
  com::ThrowIfFailed(com::CreateObject(CLSID_StdComponentCategoriesMgr, &categories));
  // Categories go in before the classes that refer to them.
  com::ThrowIfFailed(
      categories->RegisterCategories(static_cast<ULONG>(Categories().size()), Categories().data()));
  for (const Component& c : AllComponents())
    com::ThrowIfFailed(categories->RegisterClassImplCategories(c.info.clsid, 1, &c.category));
  // Commit reports a Win32 code, where 0 is success. Others are converted first, because a raw 5
  // is positive and would pass as a successful HRESULT; converted it is 0x80070005, a failure.
  if (const win::LONG written = oneWrite.Commit())
    com::ThrowIfFailed(HRESULT_FROM_WIN32(static_cast<uint32_t>(written)));
}

}  // namespace schematic
