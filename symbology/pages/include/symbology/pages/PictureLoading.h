// Picture loading of the picture symbol pages (Picture Fill, Picture Line, Picture Marker): the
// "Picture..." file dialog in the folder last used, the file made an OLE picture that the symbol
// takes, the warnings about big or many-coloured bitmaps, the bitmap's colours offered for the
// transparent colour, which goes back to white, and the folder kept for next time.
#pragma once

#include <string>

#include "com/ComPtr.h"
#include "com/OlePicture.h"
#include "display/ColorInterfaces.h"
#include "morrow/ColorButton.h"
#include "symbology/pages/SymbolDialogPage.h"

namespace symbology {

// Which warnings a page shows for a bitmap it loads.
enum class PictureWarnings {
  // Above 512 pixels or above 256 colours, unless the host is "Dunmere" (Picture Fill).
  SizeAndColors,
  // Above 512 pixels or above 8 bits per pixel (Picture Line).
  SizeAndDepth,
  None,
};

// What the loading asks of a picture page.
class PicturePage {
 public:
  virtual SymbolDialogPage& Page() = 0;
  virtual int StatusLabel() const = 0;
  virtual PictureWarnings Warnings() const = 0;
  // The symbol takes the picture by reference.
  virtual HRESULT PutPicture(IPictureDisp* picture) = 0;
  // The symbol's foreground and background colours read anew and shown.
  virtual void TakePictureColors() = 0;
  virtual morrow::QwColorButton& TransparentButton() = 0;
  // A bitmap's colours were offered for the transparent colour.
  virtual void TransparentChoicesGiven() {}
  // The page's transparent colour, and the symbol's.
  virtual com::ComPtr<IColor>& TransparentColor() = 0;
  virtual HRESULT ReadTransparentColor(IColor** color) = 0;
  virtual HRESULT WriteTransparentColor(IColor* color) = 0;
  // The loading changed the symbol: written and marked dirty once the page is initialised.
  virtual void PictureEdited() = 0;
  virtual void RefreshPictureColors() = 0;
  virtual void UpdateSwapCheck() = 0;

 protected:
  ~PicturePage() = default;
};

// The "Picture..." button: the file dialog, the load, the status label and the folder kept.
void ChoosePictureFile(PicturePage& page);
// True when the symbol took the file's picture: a bitmap for the extension "bmp" (any case),
// else an enhanced metafile.
bool LoadPictureFile(PicturePage& page, const std::string& path, const std::string& extension);
// True when the symbol took the picture, which owns the description's handle.
bool SetPicture(PicturePage& page, const PICTDESC& description);

// The warning a page of `rule` shows for `bitmap`, "" for none; and its caption.
std::string BitmapWarning(PictureWarnings rule, win::HBITMAP bitmap);
std::string BitmapWarningCaption(PictureWarnings rule);

// What the colour buttons of a picture page follow: the picture's kind (none counts as a
// metafile) and a bitmap's depth.
struct PictureKind {
  bool bitmap = false;
  int bitsPerPixel = 0;
};
PictureKind KindOfPicture(IPictureDisp* picture);

}  // namespace symbology
