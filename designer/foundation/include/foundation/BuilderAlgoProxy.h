// BuilderAlgoProxy: one layout algorithm entry of a diagram type: the algorithm's class id text
// and the entry's settings ("Enabled", "Overridable", "AlgoName" and the algorithm's own
// parameters). The diagram type's "_Algos" list holds these entries. The panels and the dataset
// manager read the flags from the settings; the entry's own flags serve other callers.
#pragma once

#include <string>

#include "com/Object.h"
#include "com/PropertySet.h"

namespace designer {

struct IBuilderAlgoProxy : IUnknown {
  COM_INTERFACE_ID("{4E5F094E-B21E-49E9-BB02-049A9C2D94B6}");
};

class BuilderAlgoProxy : public com::ComObject<IBuilderAlgoProxy> {
 public:
  using Marker = IBuilderAlgoProxy;

  // A new entry has an empty property set.
  HRESULT FinalConstruct() override;

  const com::ComPtr<IPropertySet>& PropertySet() const { return settings_; }
  void SetPropertySet(IPropertySet* settings) { settings_ = settings; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  // Registry form with braces.
  const std::string& AlgoCLSID() const { return algoClsid_; }
  void SetAlgoCLSID(const std::string& clsid) { algoClsid_ = clsid; }

  bool Overridable() const { return overridable_; }
  void SetOverridable(bool overridable) { overridable_ = overridable; }

  // Always "", whatever the settings hold.
  std::string Name() const { return ""; }
  std::string Description() const { return ""; }

 private:
  com::ComPtr<IPropertySet> settings_;
  bool enabled_ = false;
  std::string algoClsid_;
  bool overridable_ = false;
};

}  // namespace designer
