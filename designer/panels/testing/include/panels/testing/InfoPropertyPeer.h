// InfoPropertyPeer: the tests' way to the property panel's private state and members.
#pragma once

#include <cstdint>

#include "panels/InfoProperty.h"

namespace designer::testing {

class InfoPropertyPeer {
 public:
  explicit InfoPropertyPeer(InfoProperty& panel) : panel_(panel) {}

  IContainer* Container() const { return panel_.m_container; }
  const com::ComPtr<IVxProperty>& Property() const { return panel_.m_property; }
  int16_t& SelectedFilter() { return panel_.m_selectedFilter; }

  int16_t FilterCount(IVxProperty* property) { return panel_.FilterCount(property); }
  void ShowPreview() { panel_.ShowPreview(); }

 private:
  InfoProperty& panel_;
};

}  // namespace designer::testing
