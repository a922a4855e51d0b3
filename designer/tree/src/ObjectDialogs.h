// frmVXTree: how its commands open a dialog on the dialog's default instance.
#pragma once

#include <functional>

#include "foundation/FreshInstance.h"
#include "grid/ModelTree.h"
#include "tree/frmVXTree.h"
#include "ui/Constants.h"

namespace designer {

template <class Dialog>
void frmVXTree::OpenObjectDialog(bool refreshesTree,
                                 const std::function<void(Dialog&)>& setInputs) {
  UsingFreshInstance<Dialog>([&](Dialog& dialog) {
    if (setInputs)
      setInputs(dialog);
    else
      dialog.SetContainer(this);
    dialog.Show(ui::vbModal, this);
  });
  if (refreshesTree) Tree().RefreshTree();
}

}  // namespace designer
