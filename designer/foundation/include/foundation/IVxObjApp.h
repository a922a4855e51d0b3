// IVxObjApp: the application object as the property panels and the grid controller see it:
// the open project's unsaved-changes flag and the policy of which grid rows and tabs are shown
// and editable. VXO is its one implementation.
#pragma once

#include <string>

namespace designer {

class IVxObjApp {
 public:
  virtual ~IVxObjApp() = default;

  virtual bool Modified() = 0;
  virtual void SetModified(bool modified) = 0;
  // `infoClass`: the asking panel's InfoName; `infoLabel`: a row or tab label.
  virtual bool IsVisible(const std::string& infoClass, const std::string& infoLabel) = 0;
  virtual bool IsEditable(const std::string& infoClass, const std::string& infoLabel) = 0;
};

}  // namespace designer
