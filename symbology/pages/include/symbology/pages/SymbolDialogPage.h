// SymbolDialogPage: the dialog page every symbol page class makes. It holds the page units
// (points at first), whether the page has been activated once (edits reach the symbol only from
// then on) and whether it is shown read-only.
#pragma once

#include <cstdint>

#include "morrow/ComPropertyPage.h"
#include "quenta/Units.h"

namespace symbology {

class SymbolDialogPage : public morrow::CComPropertyPage {
 public:
  SymbolDialogPage(win::UINT dialogId, bool readOnly = false);

  int32_t Units() const { return units_; }
  bool Initialised() const { return initialised_; }
  bool ReadOnly() const { return readOnly_; }

  // A units change from the page class: an activated page reads its controls back first and
  // shows them again in the new units; a page never activated only takes the code.
  void ChangeUnits(int32_t units);

 protected:
  void SetInitialised(bool initialised) { initialised_ = initialised; }

 private:
  int32_t units_ = quenta::kUnitPoints;
  bool initialised_ = false;
  bool readOnly_ = false;
};

}  // namespace symbology
