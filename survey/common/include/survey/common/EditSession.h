// Edit sessions around writes into a geodatabase workspace, and saving into a versioned
// workspace with reconcile retries.
//
// Calling order: StartEditSession, the writes, StopEditSession with the two flags the start gave
// and the result of the writes. What the start opened the stop closes: saved (with reconcile
// retries) after successful work, taken back after failed work. What the caller held before is
// left to the caller.
#pragma once

#include <cstdint>

#include "com/Types.h"

struct IWorkspaceEdit;

namespace survey {

// Starts an edit session and an edit operation unless the workspace holds them already.
// `wasBeingEdited` tells whether a session was running; `operationWasOpen` is true when nothing
// may be stopped afterwards: an operation was open, or a running session cannot tell whether
// one is (no IWorkspaceEdit2). E_POINTER without a workspace or an out parameter.
HRESULT StartEditSession(IWorkspaceEdit* workspace, VARIANT_BOOL* wasBeingEdited,
                         VARIANT_BOOL* operationWasOpen);

// Finishes what StartEditSession started, given the flags it reported and `workResult`, the
// result of the writes in between. After successful work: stops the operation and, when the
// session was started here, saves with SaveEditsWithReconcile (no retry limit). After failed
// work: a session started here ends without saving, an operation started here is aborted, and
// `workResult` is returned. With `operationWasOpen` nothing is touched and `workResult` returned.
HRESULT StopEditSession(IWorkspaceEdit* workspace, VARIANT_BOOL wasBeingEdited,
                        VARIANT_BOOL operationWasOpen, HRESULT workResult);

// Stops editing with saving. While the save answers gdb::kVersionRedefined or gdb::kVersionBusy,
// reconciles the workspace's own version and tries again, after a RandomBackoff of up to 10 s
// for each busy answer. Conflicts give gdb::kReconcileConflicts; more than `retryLimit` + 1
// failed retries (a limit of 0 or less: no count), or more than 200 busy answers in a row, give
// gdb::kRetriesExhausted. A workspace without the version interfaces cannot reconcile: the
// save's own answer ends the loop. On any failure the edits are discarded.
HRESULT SaveEditsWithReconcile(IWorkspaceEdit* workspace, int32_t retryLimit);

// Sleeps the calling thread for a random time, uniform in 0 to `limitMilliseconds` ms (0: no
// wait; negative: 1000 ms). Draws from the platform's random source, seeded once per process
// from a random device, so writers that retry at the same moment wait different times.
void RandomBackoff(int32_t limitMilliseconds);

}  // namespace survey
