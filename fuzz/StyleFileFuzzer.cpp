// Style files another program or person wrote: an item whose stored class is one of the symbol
// classes and whose stored state comes from the fuzzer, read back through the gallery as the
// schematic library's symbol browser and editor read the folder's file. The first byte picks the
// class, the rest is its stored state. What loads is saved, and its saved form loads to the same
// bytes.
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "PersistedObject.h"
#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/Guid.h"
#include "display/ClassIds.h"
#include "display/GalleryInterfaces.h"
#include "display/SymbolInterfaces.h"
#include "gdb/Database.h"
#include "win/testing/ScopedTempDir.h"

namespace {

// Every class a style file's item may name as a symbol.
const GUID kSymbolClasses[] = {
    display::kClsidSimpleMarkerSymbol,       display::kClsidCharacterMarkerSymbol,
    display::kClsidPictureMarkerSymbol,      display::kClsidArrowMarkerSymbol,
    display::kClsidHostSpecificMarkerSymbol, display::kClsidSimpleLineSymbol,
    display::kClsidCartographicLineSymbol,   display::kClsidHashLineSymbol,
    display::kClsidMarkerLineSymbol,         display::kClsidPictureLineSymbol,
    display::kClsidSimpleFillSymbol,         display::kClsidLineFillSymbol,
    display::kClsidMarkerFillSymbol,         display::kClsidGradientFillSymbol,
    display::kClsidPictureFillSymbol,        display::kClsidTextSymbol,
    display::kClsidBarChartSymbol,           display::kClsidPieChartSymbol,
    display::kClsidStackedChartSymbol,       display::kClsidLayeredMarkerSymbol,
    display::kClsidLayeredLineSymbol,        display::kClsidLayeredFillSymbol,
};

// A style file the gallery made, holding one item; each input rewrites the item's row.
struct FuzzStyleFile {
  FuzzStyleFile() {
    com::ComPtr<ISymbol> marker;
    com::ComPtr<StyleGalleryItem> item;
    if (FAILED(com::CreateObject(display::kClsidStyleGalleryObject, &gallery)) ||
        FAILED(gallery.As<StyleGalleryStorage>()->AddFile(com::Bstr(path))) ||
        FAILED(gallery.As<StyleGalleryStorage>()->SetTargetFile(com::Bstr(path))) ||
        FAILED(com::CreateObject(display::kClsidSimpleMarkerSymbol, &marker)) ||
        FAILED(com::CreateObject(display::kClsidStyleGalleryItem, &item)) ||
        FAILED(item->SetItem(marker.Get())) || FAILED(item->SetName(com::Bstr("Fuzz"))) ||
        FAILED(gallery->AddItem(item.Get())))
      std::abort();
    db = gdb::Database::Open(path, false);
    db->Execute("PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY");
  }
  win::testing::ScopedTempDir folder;
  std::string path = folder.File("Fuzz.style");
  com::ComPtr<StyleGallery> gallery;
  std::shared_ptr<gdb::Database> db;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static FuzzStyleFile file;
  const GUID& clsid = kSymbolClasses[data[0] % std::size(kSymbolClasses)];
  const std::vector<uint8_t> state(data + 1, data + size);
  file.db->Prepare("UPDATE StyleItems SET ObjectClass = ?, State = ?")
      .Bind(1, com::Variant(com::GuidToString(clsid)))
      .BindBlob(2, state)
      .Run();
  com::ComPtr<IEnumStyleGalleryItem> items;
  if (FAILED(file.gallery->Items(com::Bstr(""), com::Variant(file.path), com::Bstr(""),
                                 items.ReleaseAndGetAddressOf())))
    std::abort();  // the file is the gallery's own: only its item's state is the input's
  com::ComPtr<StyleGalleryItem> item;
  while (items->Next(item.ReleaseAndGetAddressOf()) == S_OK && item) {
    com::ComPtr<IUnknown> object;
    com::Bstr name;
    item->Item(object.ReleaseAndGetAddressOf());
    item->Name(&name);
    if (object) fuzz::RequireStableReload(clsid, state);
  }
  return 0;
}
