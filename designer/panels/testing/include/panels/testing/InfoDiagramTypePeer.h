// InfoDiagramTypePeer: the tests' way to the diagram type panel's state and private members.
#pragma once

#include <string>

#include "panels/InfoDiagramType.h"

namespace designer::testing {

class InfoDiagramTypePeer {
 public:
  explicit InfoDiagramTypePeer(InfoDiagramType& panel) : panel_(panel) {}

  IContainer*& Container() { return panel_.m_Container; }
  com::ComPtr<IVxDiagramType>& DiagramType() { return panel_.m_DiagramType; }

  bool IsRowEditable(const std::string& label) { return panel_.IsRowEditable(label); }
  void UpdateListButtons() { panel_.UpdateListButtons(); }

 private:
  InfoDiagramType& panel_;
};

}  // namespace designer::testing
