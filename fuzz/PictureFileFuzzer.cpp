// Picture files a user picks: the BMP decoder and the enhanced metafile's header reader. A file
// loads or is refused with a null handle; a bitmap loaded holds a pixel for each of its width
// times height, and an enhanced metafile has bounds.
#include <cstdint>
#include <cstdlib>

#include "FuzzInputFile.h"
#include "win/Gdi.h"
#include "win/ImageFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = fuzz::WriteInputFile(data, size);
  if (const win::HBITMAP bitmap = win::LoadImage(path)) {
    const win::BitmapData* read = win::GetBitmapData(bitmap);
    if (!read || read->width <= 0 || read->height <= 0 ||
        read->pixels.size() != static_cast<size_t>(read->width) * static_cast<size_t>(read->height))
      std::abort();
    win::DeleteObject(bitmap);
  }
  if (const win::HENHMETAFILE metafile = win::GetEnhMetaFile(path)) {
    if (!win::GetEnhMetaFileBounds(metafile)) std::abort();
    win::DeleteObject(metafile);
  }
  return 0;
}
