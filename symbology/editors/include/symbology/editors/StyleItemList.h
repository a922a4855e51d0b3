// CStyleItemList: the selector's list of style items (control 2649): the items of one style
// gallery class and category, each with a thumbnail drawn when the list first shows it, and
// renamed in place through the gallery. Filling pumps the message queue between items, so the
// dialog stays responsive; a second fill is refused while one runs.
#pragma once

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "display/GalleryInterfaces.h"
#include "ui/Dialog.h"
#include "ui/ListView.h"
#include "win/ImageList.h"

namespace symbology {

class CStyleItemList {
 public:
  static constexpr int kThumbnailHeight = 47;

  CStyleItemList();
  ~CStyleItemList();
  CStyleItemList(const CStyleItemList&) = delete;
  CStyleItemList& operator=(const CStyleItemList&) = delete;

  // Binds the dialog's list view `id` and handles its notifications.
  void Attach(ui::Dialog& dialog, int id);
  ui::ListView& List() const { return *list_; }

  // Lists the items of the gallery class named `className` in `category` (empty: all). False,
  // doing nothing, while a fill runs.
  bool Fill(const std::string& className, const std::string& category);
  // Ends a fill in progress at its next item.
  void StopFill() { filling_ = false; }
  bool Filling() const { return filling_; }
  // Removes every entry.
  void DeleteAllItems();

  // The selected entry's name; empty without a selection.
  std::string SelectedItemName() const;
  // A copy of the selected item's object, or null.
  com::ComPtr<IUnknown> SelectedSymbolClone() const;
  // Selects and shows the first entry whose object equals `symbol`; false when none does.
  bool SelectEqual(IUnknown* symbol);

  win::HIMAGELIST ImageList() const { return images_; }
  int ThumbnailWidth() const { return thumbnailWidth_; }
  // The entry's thumbnail in the image list, drawn on the first request.
  int ImageOf(int entry);

 private:
  void FillItems();
  void PumpMessages();
  void CreateImageList();
  // Gives the list view the thumbnails' image list as its normal one.
  void AttachImageList();
  win::LRESULT OnEndLabelEdit(const win::NMLVDISPINFO& info);
  static StyleGalleryItem* ItemOf(win::LPARAM data);

  ui::Dialog* dialog_ = nullptr;
  ui::ListView* list_ = nullptr;
  com::ComPtr<StyleGallery> gallery_;
  com::ComPtr<StyleGalleryClass> galleryClass_;
  win::HIMAGELIST images_ = 0;
  int thumbnailWidth_ = 32;
  std::vector<int> imageIndices_;
  std::string className_;
  std::string category_;
  bool filling_ = false;
};

}  // namespace symbology
