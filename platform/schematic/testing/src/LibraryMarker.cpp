/*
 * Builds a coloured marker, wraps it in a named gallery item and adds that item to the folder's
 * style file through a style gallery. Each call's result is checked at once, so a failing step
 * ends the function before later steps run on a half-made object.
 */
#include "schematic/testing/LibraryMarker.h"

#include <filesystem>

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "display/ClassIds.h"
#include "display/GalleryInterfaces.h"
#include "display/SymbolInterfaces.h"

namespace schematic::testing {

void KeepLibraryMarker(const std::string& folder, const std::string& name, double size,
                       win::COLORREF color) {
  com::ComPtr<SimpleMarkerSymbol> marker;
  com::ThrowIfFailed(com::CreateObject(display::kClsidSimpleMarkerSymbol, &marker));
  com::ComPtr<IColor> rgb;
  com::ThrowIfFailed(com::CreateObject(display::kClsidRgbColor, &rgb));
  // A COLORREF keeps red in its lowest byte, so pure red, RGB(255, 0, 0), is passed as 255.
  com::ThrowIfFailed(rgb->SetRGB(static_cast<LONG>(color)));
  com::ThrowIfFailed(marker->SetColor(rgb.Get()));
  com::ThrowIfFailed(marker->SetSize(size));
  com::ThrowIfFailed(marker->SetStyle(0));  // a circle
  com::ComPtr<StyleGalleryItem> item;
  com::ThrowIfFailed(com::CreateObject(display::kClsidStyleGalleryItem, &item));
  com::ThrowIfFailed(item->SetName(com::Bstr(name)));
  com::ThrowIfFailed(item->SetItem(marker.Get()));
  com::ComPtr<StyleGallery> gallery;
  com::ThrowIfFailed(com::CreateObject(display::kClsidStyleGalleryObject, &gallery));
  const std::string file = (std::filesystem::path(folder) / "Symbols.style").string();
  const auto storage = gallery.As<StyleGalleryStorage>();
  com::ThrowIfFailed(storage->AddFile(com::Bstr(file)));
  // The target has to be chosen before AddItem, which is given no file of its own.
  com::ThrowIfFailed(storage->SetTargetFile(com::Bstr(file)));
  com::ThrowIfFailed(gallery->AddItem(item.Get()));
}

}  // namespace schematic::testing
