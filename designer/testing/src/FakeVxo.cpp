/*
 * Stands in for the application object by recording questions and answering them from public
 * fields that a test can set, while the current project lives in the shared program state.
 */
#include "testing/FakeVxo.h"

#include <algorithm>

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "foundation/PreExistingElementTypes.h"
#include "foundation/Start.h"
#include "schematic/Classes.h"

namespace designer::testing {

std::shared_ptr<FakeVxo> FakeVxo::WithNewProject() {
  com::ComPtr<IVxProject> project;
  com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxProject, &project));
  auto vxo = std::make_shared<FakeVxo>();
  // Before the first SetVxProject the application object has the project but no snapshot.
  Start::Program().g_oProject = project;
  return vxo;
}

bool FakeVxo::IsVisible(const std::string& infoClass, const std::string& infoLabel) {
  visibilityQuestions.emplace_back(infoClass, infoLabel);
  // Only the label decides; the class is recorded but not compared.
  return std::find(hiddenLabels.begin(), hiddenLabels.end(), infoLabel) == hiddenLabels.end();
}

void FakeVxo::SetVxProject(com::ComPtr<IVxProject> project) {
  Start::Program().g_oProject = project;
  // Filled before it replaces snapshot, so if Initialize throws, the former snapshot stays.
  auto taken = std::make_shared<designer::PreExistingElementTypes>();
  taken->Initialize(project, nullptr);
  snapshot = std::move(taken);
}

}  // namespace designer::testing
