// ImportSession: what an import writes in. A geodatabase that keeps versions (a server's) takes
// it in an edit session of its own, saved after reconciling with what others saved meanwhile, so
// that imports at once each save their own; a file takes it in one transaction.
#pragma once

#include "com/ComPtr.h"
#include "gdb/DatasetInterfaces.h"
#include "gdb/WorkspaceInterfaces.h"

namespace hosts {

class ImportSession {
 public:
  explicit ImportSession(IDataWorkspace* workspace);

  HRESULT Start();
  // Commits, or saves the session: reconciled and saved again while others saved since it
  // began, tried again after a short wait while another saves. A conflict or a failure leaves the
  // session open for Discard.
  HRESULT Save();
  // Takes back what is written, where the session or transaction is still open.
  void Discard();

 private:
  com::ComPtr<IWorkspaceEdit> edit_;  // set where the workspace keeps versions
  com::ComPtr<ITransactions> transactions_;
};

}  // namespace hosts
