// The export: the file made anew, then the container's coordinates written into it.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "survey/sdr/SDRFormatConverter.h"
#include "survey/sdr/SdrReader.h"
#include "win/ErrorCodes.h"

namespace survey::sdr {

HRESULT SDRFormatConverter::Export(const com::Bstr& fileName, IDataExchangeContainer* container,
                                   ITrackCancel* tracker) {
  if (fileName.IsEmpty() || !container || !tracker) return E_INVALIDARG;
  const int file = ::open(fileName.str().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (file < 0) {
    LogSdrMessage(log_.Get(), win::FormatMessageText(win::Win32ErrorFromErrno(errno)),
                  kSdrSystemError);
    return E_FAIL;
  }
  // The host's container serves this export only; the converter's own stays the imports'.
  const HRESULT written = ExportCoordinates(file, container, tracker);
  ::close(file);
  exportUnitConverter_.Reset();
  return written;
}

}  // namespace survey::sdr
