// PageFrame: the host's modal window around one property page: the page at its own size, OK and
// Cancel below it. OK applies the page when it is dirty; Cancel (or closing the window) leaves
// what the page edits as it was.
#pragma once

#include "com/ComPtr.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/PageInterfaces.h"

namespace pagehost {

class PageFrame : public ui::Form {
 public:
  // Gives the page its site and activates it in the window.
  explicit PageFrame(com::ComPtr<IPropertyPage> page);
  ~PageFrame() override;

  // Shows the window modally; true when the person pressed OK and the page applied a change
  // (a page left as it was has nothing to store).
  bool ShowModal();
  IPropertyPage* Page() const { return page_.Get(); }

  ui::CommandButton cmdOK{*this, "cmdOK"};
  ui::CommandButton cmdCancel{*this, "cmdCancel"};

 private:
  com::ComPtr<IPropertyPage> page_;
  bool accepted_ = false;
};

}  // namespace pagehost
