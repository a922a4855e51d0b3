// Buttons (option buttons, check boxes) that show a picture of the module's bitmaps in place of
// their text, and picture statics beside them. The bitmaps, mapped to the button colours, live
// as long as their holder.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "modulestartup/ModuleApp.h"
#include "ui/WindowServices.h"
#include "win/Gdi.h"
#include "win/ImageFiles.h"
#include "win/ResourceImages.h"

namespace symbology {

class RadioPictures {
 public:
  RadioPictures() = default;
  ~RadioPictures() {
    for (win::HBITMAP bitmap : bitmaps_)
      if (bitmap) win::DeleteObject(bitmap);
  }
  RadioPictures(const RadioPictures&) = delete;
  RadioPictures& operator=(const RadioPictures&) = delete;

  // Each radio of the dialog (by id) shows its bitmap (by resource number).
  void Show(win::HWND dialog, std::initializer_list<std::pair<int, win::UINT>> radioBitmaps) {
    Put(dialog, win::BM_SETIMAGE, radioBitmaps);
  }
  // Each picture static of the dialog (by id) shows its bitmap.
  void ShowOnStatics(win::HWND dialog,
                     std::initializer_list<std::pair<int, win::UINT>> staticBitmaps) {
    Put(dialog, win::STM_SETIMAGE, staticBitmaps);
  }

 private:
  void Put(win::HWND dialog, win::UINT message,
           std::initializer_list<std::pair<int, win::UINT>> controlBitmaps) {
    const win::HMODULE resources = TheModuleApp().ResourceInstance();
    for (const auto& [control, bitmapId] : controlBitmaps) {
      const win::HBITMAP bitmap = win::LoadMappedBitmap(resources, bitmapId);
      bitmaps_.push_back(bitmap);
      ui::SendMessage(ui::GetDlgItem(dialog, control), message, win::IMAGE_BITMAP,
                      static_cast<win::LPARAM>(bitmap));
    }
  }

  std::vector<win::HBITMAP> bitmaps_;
};

}  // namespace symbology
