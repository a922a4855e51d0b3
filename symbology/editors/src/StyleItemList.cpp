/*
 * Lists the items of one gallery class and category in a list view and draws their thumbnails when
 * the control asks for them. Fill empties the list, finds the class by name and adds items one by
 * one, pumping messages in between; filling_ marks that run and ends it when the window is
 * destroyed. An entry's data is a counted reference to its gallery item, and imageIndices_ runs
 * parallel to the entries. Attach must come before Fill, since it sets list_ and the handlers that
 * keep these in step.
 */
#include "symbology/editors/StyleItemList.h"

#include <optional>

#include "SelectorClone.h"
#include "display/ClassIds.h"
#include "glimra/Bitmaps.h"
#include "symbology/framework/RunningObject.h"
#include "ui/WindowServices.h"

namespace symbology {
namespace {

constexpr CLSID kItemListGalleryClass = display::kClsidStyleGalleryObject;
// Space reserved before a fill, so the first 1000 entries add their slots without moving the
// array.
constexpr size_t kImageIndexStep = 1000;
constexpr int kInitialImages = 20;
constexpr int kImageGrowth = 10;

}  // namespace

CStyleItemList::CStyleItemList() {
  // The result is not checked here: gallery_ stays null on failure, and FillItems and
  // OnEndLabelEdit test for that.
  CreateRunningAs(kItemListGalleryClass, &gallery_);
}

CStyleItemList::~CStyleItemList() {
  // The entries' references go with them.
  if (images_) win::ImageList_Destroy(images_);
  // Zeroed before AttachImageList so that the control is given no image list. Otherwise it would
  // keep a destroyed handle and, lacking LVS_SHAREIMAGELISTS, destroy it again with itself.
  images_ = 0;
  if (list_) {
    list_->Items().Clear();
    AttachImageList();
  }
}

void CStyleItemList::Attach(ui::Dialog& dialog, int id) {
  dialog_ = &dialog;
  list_ = &dialog.ItemAs<ui::ListView>(id);
  dialog.HandleNotify(id, win::LVN_INSERTITEM, [this](win::NMHDR&) {
    // -1 means "not drawn yet". The slot goes to the end, so slots match entries as long as
    // entries are appended.
    imageIndices_.push_back(-1);
    return win::LRESULT{0};
  });
  dialog.HandleNotify(id, win::LVN_DELETEITEM, [](win::NMHDR& header) {
    // Gives up the reference that FillItems stored in the entry. It runs for single deletions as
    // well as for clearing the list.
    if (StyleGalleryItem* item = ItemOf(reinterpret_cast<win::NMLISTVIEW&>(header).lParam))
      item->Release();
    return win::LRESULT{0};
  });
  dialog.HandleNotify(id, win::LVN_GETDISPINFO, [this](win::NMHDR& header) {
    auto& info = reinterpret_cast<win::NMLVDISPINFO&>(header);
    if (info.item.mask & win::LVIF_IMAGE) info.item.iImage = ImageOf(info.item.iItem);
    return win::LRESULT{0};
  });
  dialog.HandleNotify(id, win::LVN_ENDLABELEDIT, [this](win::NMHDR& header) {
    return OnEndLabelEdit(reinterpret_cast<win::NMLVDISPINFO&>(header));
  });
  list_->OnMessage = [this](win::UINT message, win::WPARAM, win::LPARAM) {
    // A fill in progress stops at its next item; the window goes its own way.
    if (message == win::WM_DESTROY) filling_ = false;
    return std::optional<win::LRESULT>();
  };
}

StyleGalleryItem* CStyleItemList::ItemOf(win::LPARAM data) {
  return reinterpret_cast<StyleGalleryItem*>(data);
}

bool CStyleItemList::Fill(const std::string& className, const std::string& category) {
  // The message pump can bring a second call while the first is still adding items. That call is
  // refused and leaves the list as it is.
  if (filling_) return false;
  imageIndices_.clear();
  imageIndices_.reserve(kImageIndexStep);
  DeleteAllItems();
  className_ = className;
  category_ = category;
  AttachImageList();
  FillItems();
  return true;
}

void CStyleItemList::DeleteAllItems() {
  list_->Items().Clear();
  imageIndices_.clear();
}

void CStyleItemList::FillItems() {
  filling_ = true;
  galleryClass_ = nullptr;
  LONG count = 0;
  if (gallery_) gallery_->ClassCount(&count);
  // The first class whose name matches wins. Without a match, or without a gallery, galleryClass_
  // stays null and the list stays empty.
  for (LONG i = 0; i < count && !galleryClass_; ++i) {
    com::ComPtr<StyleGalleryClass> candidate;
    com::Bstr name;
    if (SUCCEEDED(gallery_->Class(i, candidate.ReleaseAndGetAddressOf())) && candidate &&
        SUCCEEDED(candidate->Name(&name)) && name.str() == className_)
      galleryClass_ = candidate;
  }
  com::ComPtr<IEnumStyleGalleryItem> items;
  if (galleryClass_)
    gallery_->Items(className_, com::Variant(), category_, items.ReleaseAndGetAddressOf());
  bool first = true;
  com::ComPtr<StyleGalleryItem> item;
  while (items && filling_ && items->Next(item.ReleaseAndGetAddressOf()) == S_OK && item) {
    PumpMessages();
    // Pumped messages may have destroyed the window, so the list must not be touched before this
    // test. The item just fetched is released by its pointer.
    if (!filling_) break;
    // Waits for the first item, so an empty category creates no image list. It must precede the
    // first Add, because drawing needs the thumbnail width.
    if (first) CreateImageList();
    first = false;
    com::Bstr name;
    item->Name(&name);
    ui::ListItem& entry = list_->Items().Add(0, {}, name.str());
    // Makes the control ask for the image through LVN_GETDISPINFO, so an entry that is not
    // displayed costs no drawing.
    entry.SetImageCallback(true);
    // Detach hands the reference to the entry without a Release; the LVN_DELETEITEM handler
    // balances it.
    entry.SetData(reinterpret_cast<intptr_t>(item.Detach()));
  }
  filling_ = false;
}

void CStyleItemList::PumpMessages() {
  win::MSG message;
  // filling_ is tested again for each message, so the pump stops as soon as a dispatched one
  // destroys the window.
  while (filling_ && ui::PeekMessage(&message, 0, 0, 0, win::PM_REMOVE))
    ui::DispatchMessage(message);
}

void CStyleItemList::CreateImageList() {
  // The default gives square thumbnails if the class reports no ratio. A ratio of 2 makes them
  // twice as wide as kThumbnailHeight; fractions of a pixel are cut off.
  double ratio = 1.0;
  galleryClass_->PreviewRatio(&ratio);
  thumbnailWidth_ = static_cast<int>(ratio * kThumbnailHeight);
  if (images_) win::ImageList_Destroy(images_);
  images_ = win::ImageList_Create(thumbnailWidth_, kThumbnailHeight,
                                  win::ILC_COLORDDB | win::ILC_MASK, kInitialImages, kImageGrowth);
  // The list made for this fill replaces the one attached before it.
  AttachImageList();
}

void CStyleItemList::AttachImageList() {
  ui::SendMessage(list_->hWnd(), win::LVM_SETIMAGELIST, win::LVSIL_NORMAL,
                  static_cast<win::LPARAM>(images_));
}

int CStyleItemList::ImageOf(int entry) {
  // The control counts entries from 0, the Items collection from 1: entry 0 reads slot 0 here and
  // Item(1) below.
  if (entry < 0 || static_cast<size_t>(entry) >= imageIndices_.size()) return -1;
  int& index = imageIndices_[static_cast<size_t>(entry)];
  // A thumbnail is drawn once and its index kept. If AddMasked fails the slot stays at -1, and the
  // next request tries again.
  if (index != -1 || !galleryClass_ || !images_) return index;
  StyleGalleryItem* item = ItemOf(list_->Items().Item(entry + 1).Data());
  com::ComPtr<IUnknown> object;
  if (item) item->Item(object.ReleaseAndGetAddressOf());
  // The window colour is both background and mask, so those pixels become transparent and a
  // selected entry's highlight shows through. Parts of the symbol in exactly that colour vanish
  // too.
  const win::COLORREF window = win::GetSysColor(win::COLOR_WINDOW);
  glimra::BitmapDC canvas(thumbnailWidth_, kThumbnailHeight, window);
  galleryClass_->Preview(object.Get(), canvas.DC(),
                         win::RECT{0, 0, thumbnailWidth_, kThumbnailHeight});
  // The bitmap must be out of its DC before the image list can read it. AddMasked copies the
  // pixels, so the original is deleted afterwards.
  const win::HBITMAP bitmap = canvas.Detach();
  index = win::ImageList_AddMasked(images_, bitmap, window);
  win::DeleteObject(bitmap);
  return index;
}

win::LRESULT CStyleItemList::OnEndLabelEdit(const win::NMLVDISPINFO& info) {
  StyleGalleryItem* item = ItemOf(info.item.lParam);
  // The text is null when the user cancels the edit. Returning 0 makes the control keep the old
  // label, 1 accepts the new one.
  if (!info.item.pszText || !item || !gallery_) return 0;
  com::Bstr oldName;
  item->Name(&oldName);
  item->SetName(info.item.pszText);
  if (FAILED(gallery_->UpdateItem(item))) {
    // The item was renamed before the gallery refused the update, so its old name is put back to
    // agree with the label.
    item->SetName(oldName);
    return 0;
  }
  return 1;
}

std::string CStyleItemList::SelectedItemName() const {
  const ui::ListItem* selected = list_ ? list_->SelectedItem() : nullptr;
  return selected ? selected->Text() : std::string();
}

com::ComPtr<IUnknown> CStyleItemList::SelectedSymbolClone() const {
  const ui::ListItem* selected = list_ ? list_->SelectedItem() : nullptr;
  StyleGalleryItem* item = selected ? ItemOf(selected->Data()) : nullptr;
  com::ComPtr<IUnknown> object;
  if (!item || FAILED(item->Item(object.ReleaseAndGetAddressOf()))) return nullptr;
  // The caller gets a clone, so its edits do not reach the object held by the gallery item.
  return SelectorCloneOf(object.Get());
}

bool CStyleItemList::SelectEqual(IUnknown* symbol) {
  com::ComPtr<IClone> given;
  if (!list_ || !symbol || FAILED(com::QueryTo(symbol, &given)) || !given) return false;
  ui::ListItems& entries = list_->Items();
  // Items count from 1. An entry whose object cannot be read or compared is skipped, the first
  // equal one wins, and without a match the selection stays as it was.
  for (int32_t i = 1; i <= entries.Count(); ++i) {
    StyleGalleryItem* item = ItemOf(entries.Item(i).Data());
    com::ComPtr<IUnknown> object;
    com::ComPtr<IClone> listed;
    if (!item || FAILED(item->Item(object.ReleaseAndGetAddressOf())) ||
        FAILED(com::QueryTo(object.Get(), &listed)) || !listed)
      continue;
    VARIANT_BOOL equal = VARIANT_FALSE;
    if (FAILED(listed->IsEqual(given.Get(), &equal)) || !equal) continue;
    entries.Item(i).SetSelected(true);
    entries.Item(i).EnsureVisible();
    return true;
  }
  return false;
}

}  // namespace symbology
