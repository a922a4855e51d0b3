// FakeVxo: the application object's policy and modified flag, with what was asked of it; it
// listens to no project.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/IVxObjApp.h"

namespace designer::testing {

class FakeVxo : public IVxObjApp {
 public:
  bool Modified() override { return modified; }
  void SetModified(bool value) override {
    modified = value;
    ++modifiedWrites;
  }
  bool IsVisible(const std::string& infoClass, const std::string& infoLabel) override {
    visibilityQuestions.emplace_back(infoClass, infoLabel);
    return infoLabel != hiddenLabel;
  }
  bool IsEditable(const std::string&, const std::string&) override { return editable; }
  void SetVxProject(com::ComPtr<IVxProject>) override {}
  const std::shared_ptr<designer::PreExistingElementTypes>& PreExistingElementTypes()
      const override {
    return snapshot;
  }

  bool modified = false;
  int modifiedWrites = 0;
  bool editable = true;
  std::string hiddenLabel = "Hidden";
  std::vector<std::pair<std::string, std::string>> visibilityQuestions;
  std::shared_ptr<designer::PreExistingElementTypes> snapshot;
};

}  // namespace designer::testing
