/*
 * Asks a cancel tracker whether to continue; a failed call means stop.
 */
#include "survey/converters/TrackerSchedule.h"

namespace survey::converters {

bool TrackerSaysGoOn(ITrackCancel* tracker) {
  VARIANT_BOOL goOn = VARIANT_FALSE;
  return SUCCEEDED(tracker->Continue(&goOn)) && goOn != VARIANT_FALSE;
}

}  // namespace survey::converters
