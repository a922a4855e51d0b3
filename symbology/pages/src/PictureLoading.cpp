/*
 * Loads a picture file into a picture page and warns about bitmaps that are too large or have too
 * many colours. ChoosePictureFile runs the dialog and hands the path to LoadPictureFile, which
 * opens a bitmap or an enhanced metafile and passes its handle to SetPicture. SetPicture wraps the
 * handle in a picture object, gives it to the page and then resets the transparent colour and its
 * choices. The page is reached through PicturePage alone, so the fill, line and marker pages can
 * share this code, and their warning rule decides what BitmapWarning checks. The folder last used
 * is kept in the registry between calls.
 */
#include "symbology/pages/PictureLoading.h"

#include <vector>

#include "display/HostApplication.h"
#include "display/RgbColor.h"
#include "glimra/Bitmaps.h"
#include "modulestartup/ModuleApp.h"
#include "morrow/FileDialog.h"
#include "quenta/QwMessageBox.h"
#include "quenta/RegKey.h"
#include "symbology/framework/RunningObject.h"
#include "ui/Label.h"
#include "ui/PageInterfaces.h"
#include "ui/PropertySheet.h"
#include "win/ErrorCodes.h"
#include "win/ImageFiles.h"
#include "win/StringTable.h"
#include "win/Text.h"

namespace symbology {
namespace {

constexpr char kPictureSettingsKey[] = "SoftWare\\Ovra\\Quillet\\Settings";
constexpr char kLastPictureFolderValue[] = "LastPictureDirectory";
constexpr char kStyleFolderValue[] = "StyleDir";
// Counts the terminating null, so a folder of up to 255 characters fits.
constexpr win::DWORD kPictureFolderChars = 256;
// The file must exist; no network button.
constexpr win::DWORD kPictureFileDialogFlags = 0x21000;
// The limit itself is allowed: 512 pixels pass, 513 bring the warning.
constexpr int kLargestPicturePixels = 512;
constexpr int kDeepestPaletteBits = 8;
// Serves both as the colour white and as the mask for the three colour bytes of an RGB value.
constexpr LONG kWhite = 0xFFFFFF;

constexpr win::UINT kWideBitmapString = 2088;
constexpr win::UINT kManyColorsString = 2089;
constexpr win::UINT kNoPictureString = 2091;
constexpr win::UINT kPictureFilterString = 2092;
constexpr win::UINT kPictureFillCaptionString = 2093;
constexpr win::UINT kPictureLineCaptionString = 2094;

// The host that never sees the Picture Fill warnings.
constexpr char kQuietPictureHost[] = "Dunmere";

std::string PageString(win::UINT id) {
  return win::LoadString(TheModuleApp().ResourceInstance(), id);
}

// A string value of the picture settings under `root`; "" when the key, the value or its fit
// in the buffer fails.
std::string PictureSetting(win::HKEY root, win::REGSAM access, const char* value) {
  quenta::CRegKey key;
  if (key.Open(root, kPictureSettingsKey, access) != win::ERROR_SUCCESS) return {};
  // Zeroed first, so a value stored without its terminating null still ends as a string.
  char buffer[kPictureFolderChars] = {};
  // Goes in as the room in the buffer; the query may change it.
  win::DWORD size = kPictureFolderChars;
  if (key.QueryValue(buffer, value, &size) != win::ERROR_SUCCESS) return {};
  return buffer;
}

// The user's last folder wins. Without one, the style folder of the machine is used: "/styles"
// gives "/styles/Pictures", and "/styles/" gives the same because the slash is added only when
// missing. With neither, the result is empty.
std::string PictureStartFolder() {
  std::string folder =
      PictureSetting(win::HKEY_CURRENT_USER, win::KEY_ALL_ACCESS, kLastPictureFolderValue);
  if (!folder.empty()) return folder;
  // Opened for reading only, since ordinary users have no write access to the machine's keys.
  folder = PictureSetting(win::HKEY_LOCAL_MACHINE, win::KEY_READ, kStyleFolderValue);
  if (folder.empty()) return folder;
  if (folder.back() != '/') folder += '/';
  return folder + "Pictures";
}

// The folder of the path chosen, kept where the settings key exists (it is never made here).
void KeepPictureFolder(const std::string& path) {
  quenta::CRegKey key;
  if (key.Open(win::HKEY_CURRENT_USER, kPictureSettingsKey, win::KEY_ALL_ACCESS) !=
      win::ERROR_SUCCESS)
    return;
  // "/maps/dots.bmp" keeps "/maps"; a path without a slash keeps nothing.
  const size_t slash = path.rfind('/');
  if (slash != std::string::npos) key.SetValue(path.substr(0, slash), kLastPictureFolderValue);
}

// Any failure to reach the host or its name counts as not quiet, so the warning is then shown.
bool HostIsQuiet() {
  com::ComPtr<IHostApplicationInfo> info;
  if (FAILED(CreateRunningAs(display::HostApplicationInfo::kClsid, &info)) || !info) return false;
  com::Bstr name;
  return SUCCEEDED(info->Name(&name)) && name == kQuietPictureHost;
}

// The warning's text: the colours' first, then the size's.
std::string WarningText(bool tooManyColors, bool tooLarge) {
  // Call it with at least one flag set: with neither, it would still return the size text.
  if (tooManyColors && tooLarge)
    return PageString(kManyColorsString) + "\n" + PageString(kWideBitmapString);
  return PageString(tooManyColors ? kManyColorsString : kWideBitmapString);
}

void DeleteDescribedHandle(const PICTDESC& description) {
  if (description.picType == PICTYPE_BITMAP) {
    win::DeleteObject(description.hbitmap);
  } else {
    win::DeleteObject(description.hemf);
  }
}

// The bitmap's own colours as the transparent colour's choices (blue, green, red entries).
void OfferBitmapColors(PicturePage& page, win::HBITMAP bitmap) {
  // The colours are collected from a copy, so the picture's own bitmap is left as it is.
  glimra::QwBitmap copy;
  copy.Create(bitmap, 32);
  std::vector<win::RGBQUAD> table;
  // Zero means that no table could be collected, which BitmapWarning takes as too many colours.
  // The button then gets no choices from here.
  if (glimra::CollectBitmapColors(copy.Handle(), table) == 0) return;
  com::ComPtr<ISet> choices;
  if (FAILED(CreateRunningAs(ui::kClsidObjectSet, &choices)) || !choices) return;
  for (const win::RGBQUAD& entry : table) {
    com::ComPtr<IColor> color;
    // A colour that cannot be created is left out; the others are still offered.
    if (FAILED(CreateRunningAs(display::RgbColor::kClsid, &color)) || !color) continue;
    // Red goes in the lowest byte: red 255, green 128, blue 0 gives 255 + 32768 = 33023.
    color->SetRGB(entry.rgbRed + entry.rgbGreen * 256 + entry.rgbBlue * 65536);
    choices->Add(color.Get());
  }
  page.TransparentButton().PutColorArray(choices.Get());
}

// After each load the transparent colour is white again.
void WhitenTransparentColor(PicturePage& page) {
  com::ComPtr<IColor>& transparent = page.TransparentColor();
  if (!transparent) {
    // A page that holds no transparent colour gets a new white one, which is also written to the
    // symbol.
    if (FAILED(CreateRunningAs(display::RgbColor::kClsid, &transparent)) || !transparent) return;
    transparent->SetRGB(kWhite);
    page.WriteTransparentColor(transparent.Get());
    return;
  }
  // The colour is read again from the symbol, because the one held may date from before the load.
  transparent.Reset();
  page.ReadTransparentColor(transparent.ReleaseAndGetAddressOf());
  if (!transparent) return;
  LONG rgb = 0;
  transparent->RGB(&rgb);
  // Only the low 24 bits are compared. A colour that is already white needs no write.
  if ((rgb & kWhite) == kWhite) return;
  transparent->SetRGB(kWhite);
  page.TransparentButton().put_Color(transparent.Get());
  page.WriteTransparentColor(transparent.Get());
}

}  // namespace

// Returns the text to show, or "" for no warning, which is also the answer when the bitmap's data
// cannot be read. For SizeAndDepth, a 600 by 100 bitmap of 8 bits warns of its size alone, and a
// 100 by 100 one of 24 bits of its colours alone.
std::string BitmapWarning(PictureWarnings rule, win::HBITMAP bitmap) {
  const win::BitmapData* data = win::GetBitmapData(bitmap);
  if (!data || rule == PictureWarnings::None) return {};
  const bool tooLarge = data->width > kLargestPicturePixels || data->height > kLargestPicturePixels;
  if (rule == PictureWarnings::SizeAndDepth) {
    const bool tooDeep = data->bitsPerPixel > kDeepestPaletteBits;
    return tooLarge || tooDeep ? WarningText(tooDeep, tooLarge) : std::string();
  }
  std::vector<win::RGBQUAD> table;
  const bool tooManyColors = glimra::CollectBitmapColors(bitmap, table) == 0;
  if (!tooLarge && !tooManyColors) return {};
  // The host is asked only once there is something to warn about, so other loads do not create the
  // host object.
  return HostIsQuiet() ? std::string() : WarningText(tooManyColors, tooLarge);
}

std::string BitmapWarningCaption(PictureWarnings rule) {
  switch (rule) {
    case PictureWarnings::SizeAndColors:
      return PageString(kPictureFillCaptionString);
    case PictureWarnings::SizeAndDepth:
      return PageString(kPictureLineCaptionString);
    case PictureWarnings::None:
      break;
  }
  return {};
}

// Null, a picture without IPicture and any type but a bitmap give the default kind. A bitmap whose
// data cannot be read still counts as a bitmap, with depth 0, so it passes no test for more than
// one bit.
PictureKind KindOfPicture(IPictureDisp* picture) {
  com::ComPtr<IPicture> described;
  if (!picture || FAILED(com::QueryTo(picture, &described)) || !described) return {};
  int16_t type = 0;
  described->get_Type(&type);
  if (type != PICTYPE_BITMAP) return {};
  OLE_HANDLE handle = 0;
  described->get_Handle(&handle);
  const win::BitmapData* data = win::GetBitmapData(static_cast<win::HBITMAP>(handle));
  return {true, data ? data->bitsPerPixel : 0};
}

void ChoosePictureFile(PicturePage& page) {
  morrow::QwFileDialog dialog("", true, "", "", kPictureFileDialogFlags,
                              PageString(kPictureFilterString));
  dialog.SetInitialDirectory(PictureStartFolder());
  // Cancelling leaves the page, the label and the kept folder untouched.
  if (dialog.DoModal() != win::IDOK) return;
  const std::string path = dialog.GetPathName();
  const bool loaded = LoadPictureFile(page, path, dialog.GetFileExt());
  page.Page()
      .ItemAs<ui::Label>(page.StatusLabel())
      .SetCaption(loaded ? path : PageString(kNoPictureString));
  // Runs after a failed load too, so the colour controls match whatever picture the symbol holds
  // now.
  page.RefreshPictureColors();
  page.UpdateSwapCheck();
  // Also after a failed load: the user went to that folder.
  KeepPictureFolder(path);
}

// The extension alone chooses the loader: "bmp" in any case is opened as a bitmap, everything else
// as an enhanced metafile. The warning only informs; the load goes on after it. From the call to
// SetPicture on, the handle is no longer this function's concern.
bool LoadPictureFile(PicturePage& page, const std::string& path, const std::string& extension) {
  PICTDESC description;
  if (win::EqualsNoCase(extension, "bmp")) {
    const win::HBITMAP bitmap = win::LoadImage(path);
    if (!bitmap) return false;
    description.picType = PICTYPE_BITMAP;
    description.hbitmap = bitmap;
    const std::string warning = BitmapWarning(page.Warnings(), bitmap);
    if (!warning.empty())
      quenta::QwMessageBox(page.Page().hWnd(), warning, BitmapWarningCaption(page.Warnings()), 0);
  } else {
    // A Windows metafile is no enhanced one: it fails here.
    const win::HENHMETAFILE metafile = win::GetEnhMetaFile(path);
    if (!metafile) return false;
    description.picType = PICTYPE_ENHMETAFILE;
    description.hemf = metafile;
  }
  return SetPicture(page, description);
}

// Takes over the handle in the description. Once the picture object exists it owns the handle (the
// TRUE argument) and frees it with its last reference, so the later failure return needs no
// cleanup of its own.
bool SetPicture(PicturePage& page, const PICTDESC& description) {
  com::ComPtr<IPicture> picture;
  if (FAILED(OleCreatePictureIndirect(&description, IPicture::kIid, BOOL{1},
                                      picture.ReleaseAndGetVoidAddress()))) {
    // No picture took the handle.
    DeleteDescribedHandle(description);
    return false;
  }
  com::ComPtr<IPictureDisp> shown;
  com::QueryTo(picture.Get(), &shown);
  if (FAILED(page.PutPicture(shown.Get()))) return false;

  page.TakePictureColors();
  // The choices of the previous picture go first; a metafile or a one-bit bitmap then leaves the
  // button without any.
  page.TransparentButton().PutColorArray(nullptr);
  const PictureKind kind = KindOfPicture(shown.Get());
  if (kind.bitmap && kind.bitsPerPixel > 1) {
    // The handle is still valid here because the local picture object keeps it alive until the
    // function returns.
    OfferBitmapColors(page, description.hbitmap);
    page.TransparentChoicesGiven();
  }
  WhitenTransparentColor(page);
  // While the page is still being set up, a load does not count as an edit.
  if (page.Page().Initialised()) page.PictureEdited();
  return true;
}

}  // namespace symbology
