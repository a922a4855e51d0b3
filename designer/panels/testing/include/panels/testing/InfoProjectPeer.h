// InfoProjectPeer: the tests' way to the project panel's state and private members.
#pragma once

#include <string>

#include "panels/InfoProject.h"

namespace designer::testing {

class InfoProjectPeer {
 public:
  explicit InfoProjectPeer(InfoProject& panel) : panel_(panel) {}

  com::ComPtr<IVxProject>& Project() { return panel_.m_project; }
  IContainer*& Container() { return panel_.m_container; }

  static std::string MakeRelativePath(const std::string& path) {
    return InfoProject::MakeRelativePath(path);
  }

 private:
  InfoProject& panel_;
};

}  // namespace designer::testing
