// frmVXCreateBehavior: the dialog that creates a behaviour for an event on objects of one meta
// type. A seam until its own window comes.
#pragma once

#include <string>

#include "dialogs/ObjectDialogSeam.h"

namespace designer {

class frmVXCreateBehavior final : public ObjectDialogSeam {
 public:
  frmVXCreateBehavior() : ObjectDialogSeam("frmVXCreateBehavior") {}

  // Puts a meta type label into the meta type list as its text.
  void AffectMetaTypeCombo(const std::string& label) {
    RecordText("AffectMetaTypeCombo", label);
    metaType_ = label;
  }
  // The meta type list's text; empty until AffectMetaTypeCombo.
  const std::string& MetaTypeText() const { return metaType_; }

 private:
  std::string metaType_;
};

}  // namespace designer
