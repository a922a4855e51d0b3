// IVxObjApp: the application object as the rest of the designer sees it: the open project's
// unsaved-changes flag, the project it listens to with the snapshot of its element types, and
// the policy of which grid rows and tabs are shown and editable. VXO is its one implementation.
#pragma once

#include <memory>
#include <string>

#include "com/ComPtr.h"
#include "schematic/ProjectInterfaces.h"

namespace designer {

class PreExistingElementTypes;

class IVxObjApp {
 public:
  virtual ~IVxObjApp() = default;

  virtual bool Modified() = 0;
  virtual void SetModified(bool modified) = 0;
  // `infoClass`: the asking panel's InfoName; `infoLabel`: a row or tab label.
  virtual bool IsVisible(const std::string& infoClass, const std::string& infoLabel) = 0;
  virtual bool IsEditable(const std::string& infoClass, const std::string& infoLabel) = 0;

  // Listens to `project` instead of the previous one, makes it Start::Program().g_oProject and
  // takes a new snapshot of its element types.
  virtual void SetVxProject(com::ComPtr<IVxProject> project) = 0;
  // The element types of the project when it was set; null before the first SetVxProject.
  virtual const std::shared_ptr<designer::PreExistingElementTypes>& PreExistingElementTypes()
      const = 0;
};

}  // namespace designer
