// frmVXFilterEffect: the filter effects window, the one host of the filter panels, used through
// its default instance. Until its own window comes it keeps what its caller sets, records each
// input in the order set ("Load" where the window was built) and knows its Close button only.
// Unloading shows the calling panel again (its Display) and lets every object go.
#pragma once

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "schematic/PropertyInterfaces.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"

namespace designer {

class IInformation;

class frmVXFilterEffect : public ui::Form {
 public:
  frmVXFilterEffect();

  // The property whose filter the window edits.
  const com::ComPtr<IVxProperty>& PropertyF() const { return propertyF_; }
  void SetPropertyF(com::ComPtr<IVxProperty> property);
  const com::ComPtr<IVxBoundedFilter>& BoundedF() const { return boundedF_; }
  void SetBoundedF(com::ComPtr<IVxBoundedFilter> filter);
  const com::ComPtr<IVxDiscreteFilter>& DiscreteF() const { return discreteF_; }
  void SetDiscreteF(com::ComPtr<IVxDiscreteFilter> filter);

  const std::vector<std::string>& InputsSet() const { return inputs_; }

  // The panel the window shows again when it unloads; set by the caller, not owned.
  IInformation* m_PreviousInfo = nullptr;

  // "Close", also Escape.
  ui::CommandButton closeButton;

 private:
  void Form_Unload();

  com::ComPtr<IVxProperty> propertyF_;
  com::ComPtr<IVxBoundedFilter> boundedF_;
  com::ComPtr<IVxDiscreteFilter> discreteF_;
  std::vector<std::string> inputs_;
};

}  // namespace designer
