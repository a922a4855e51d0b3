// ExportCoordinates: the SDR coordinate writer. A placeholder: writing the coordinate records
// comes with the writer's own change.
#include "SDRFormatConverter.h"

namespace survey::sdr {

HRESULT SDRFormatConverter::ExportCoordinates(int /*file*/, IDataExchangeContainer* /*container*/,
                                              ITrackCancel* /*tracker*/) {
  return E_NOTIMPL;
}

}  // namespace survey::sdr
