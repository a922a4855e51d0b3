// FakeVxo: the application object's policy and modified flag, with what was asked of it. Given
// a project, it makes it the program's with a snapshot of its element types, as the application
// object does; it listens to no project's events.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/IVxObjApp.h"

namespace designer::testing {

class FakeVxo : public IVxObjApp {
 public:
  // A fake with a new project of the outside project class, made the program's project.
  static std::shared_ptr<FakeVxo> WithNewProject();

  bool Modified() override { return modified; }
  void SetModified(bool value) override {
    modified = value;
    ++modifiedWrites;
  }
  bool IsVisible(const std::string& infoClass, const std::string& infoLabel) override;
  bool IsEditable(const std::string&, const std::string&) override { return editable; }
  // Makes `project` Start::Program().g_oProject and takes a new snapshot of its element types.
  void SetVxProject(com::ComPtr<IVxProject> project) override;
  const std::shared_ptr<designer::PreExistingElementTypes>& PreExistingElementTypes()
      const override {
    return snapshot;
  }

  bool modified = false;
  int modifiedWrites = 0;
  bool editable = true;
  std::vector<std::string> hiddenLabels{"Hidden"};
  std::vector<std::pair<std::string, std::string>> visibilityQuestions;
  std::shared_ptr<designer::PreExistingElementTypes> snapshot;
};

}  // namespace designer::testing
