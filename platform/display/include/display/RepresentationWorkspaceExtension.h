// The workspace extension of the representation model ({FD05270A-...}): a geodatabase's
// workspace makes it through IWorkspaceExtensionManager::FindExtension. It keeps the
// representation classes in the model's own tables of the file and adds each class's two fields
// (rule id, an integer; overrides, a blob) to its feature class.
#pragma once

#include <memory>

#include "com/Object.h"
#include "display/ClassIds.h"
#include "display/RepresentationInterfaces.h"
#include "gdb/WorkspaceInterfaces.h"

namespace display {

class RepresentationStore;

class RepresentationWorkspaceExtension
    : public com::ComObject<IWorkspaceExtension, IRepresentationWorkspaceExtension> {
 public:
  static constexpr GUID kClsid = kClsidRepresentationWorkspaceExtension;
  static constexpr const char* kDescription = "Representation Workspace Extension";

  HRESULT Init(IDataWorkspace* workspace) override;
  // A name is letters, digits and underscores, starting with a letter: it is part of the two
  // field names. E_INVALIDARG otherwise or for a feature class of another workspace.
  HRESULT CreateRepresentationClass(IFeatureClass* featureClass, const com::Bstr& name,
                                    IRepresentationClass** repClass) override;
  HRESULT OpenRepresentationClass(const com::Bstr& name, IRepresentationClass** repClass) override;
  HRESULT FeatureClassRepresentations(
      IFeatureClass* featureClass,
      std::vector<com::ComPtr<IRepresentationClass>>* classes) override;

 private:
  com::ComPtr<IDataWorkspace> workspace_;
  std::shared_ptr<RepresentationStore> store_;
};

}  // namespace display
