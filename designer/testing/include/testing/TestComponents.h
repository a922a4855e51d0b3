// Components the builder and layout algorithm tests register beside the model's own: layout
// algorithms described by the test (name, class id, own flag, parameters), a builder whose class
// identifier reads as a standard one in lower case, and a stored diagram class keeping its
// algorithm settings in memory.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "com/PropertySet.h"
#include "schematic/DatasetInterfaces.h"
#include "schematic/LayoutInterfaces.h"

namespace designer::testing {

struct AlgorithmSpec {
  std::string clsid;
  std::string name;
  bool enabled = true;
  // Null: no IVxAlgorithmParameters at all.
  bool offersParameters = true;
  // None: the algorithm has no parameter list.
  std::optional<std::vector<std::pair<std::string, com::Variant>>> parameters;
};

// Registers up to six algorithms in the layout algorithm category, in the order given; each a
// class of its own, creatable by class id and ProgID. Replaces what a previous call registered.
void RegisterAlgorithms(const std::vector<AlgorithmSpec>& specs);
// Takes them out of the class table again.
void RevokeAlgorithms();
// The algorithm created last from them (what a panel is editing); null after RevokeAlgorithms.
com::ComPtr<IVxLayoutAlgorithm> LatestAlgorithm();

// A builder answering IVxBuilder, IVxDiagramTypeBuilder and IVxRuleType whose class identifier
// value is the standard "other data" builder's class id in lower case, registered last in the
// builder category.
void RegisterLowerCaseBuilder();
void RevokeLowerCaseBuilder();

// A diagram class as the dataset keeps it, with its stored algorithm settings.
class FakeDiagramClass : public com::ComObject<IVxValueObject, IVxStoredAlgorithms> {
 public:
  HRESULT Name(com::Bstr* name) override;
  HRESULT Algorithms(IPropertySet** settings) override;
  HRESULT SetAlgorithms(IPropertySet* settings) override;

  com::ComPtr<IPropertySet> stored;
};

}  // namespace designer::testing
