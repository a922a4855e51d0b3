// EndSignals: Ctrl-C (SIGINT), a kill (SIGTERM) and a closed terminal (SIGHUP) ask the program to
// end as a person's cancel would, never midway through a write. The handler only notes the
// request and wakes a descriptor a waiting loop may watch; the program's own loop does the work.
// A second signal while the program winds down ends it as it would without a handler.
#pragma once

namespace win {

void InstallEndSignalHandlers();
// Whether an end was asked for since the last ClearEndRequest.
bool EndRequested();
// The signal that asked for it last; 0 for none.
int EndRequestSignal();
// Forgets the request, for the next piece of work of the process.
void ClearEndRequest();
// Readable while an end is asked for; -1 before the handlers are installed.
int EndRequestDescriptor();

}  // namespace win
