// DialogPage: a dialog as a property page: activation with its first-time flag, the modified
// state and Apply. Whoever hosts the page hears changes of the modified state through
// OnModifiedChanged (only changes; SetModifiedQuietly tells nobody).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "ui/Dialog.h"

namespace ui {

class DialogPage : public Dialog {
 public:
  DialogPage(win::HMODULE module, win::UINT templateId, std::string name = {});

  // Makes the page the active one: OnSetActive, whose first run after the page was made sees
  // IsFirstActivation true.
  bool SetActive();
  virtual bool OnSetActive() { return true; }
  bool IsFirstActivation() const { return firstActivation_; }

  bool IsModified() const { return modified_; }
  void SetModified(bool modified = true);
  void SetModifiedQuietly(bool modified) { modified_ = modified; }
  std::function<void(bool modified)> OnModifiedChanged;

  // Writes the page into its objects; false refuses (the page stays modified).
  virtual bool OnApply() { return true; }

  const std::vector<com::ComPtr<IUnknown>>& Objects() const { return objects_; }
  void SetObjects(std::vector<com::ComPtr<IUnknown>> objects) { objects_ = std::move(objects); }

 private:
  bool firstActivation_ = true;
  bool modified_ = false;
  std::vector<com::ComPtr<IUnknown>> objects_;
};

}  // namespace ui
