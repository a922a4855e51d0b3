/*
 * Keeps image lists in one process-wide table that maps a numeric handle to a cell size and a row
 * of bitmaps. A strip is cut into cells when it is added, and each cell becomes a bitmap of its
 * own that the list holds until ImageList_Destroy deletes it. The table's one mutex guards
 * handles, sizes and images alike. It is not recursive, so a function must not hold it while
 * calling another that locks it.
 */
#include "win/ImageList.h"

#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "win/ResourceImages.h"

namespace win {
namespace {

// An empty `transparent` makes ImageList_Draw copy the whole cell.
struct Image {
  HBITMAP bitmap = 0;
  std::optional<COLORREF> transparent;  // the colour not drawn
};

struct List {
  int cx = 0;
  int cy = 0;
  bool masked = false;
  std::vector<Image> images;
};

struct Lists {
  std::mutex mutex;
  std::map<HIMAGELIST, List> lists;
  // Incremented before use, so the first handle is 0x4001 and 0 stays free to mean failure.
  HIMAGELIST next = 0x4000;
};

Lists& TheLists() {
  static Lists lists;
  return lists;
}

// The caller holds the mutex. The pointer survives other insertions in the map and ends when this
// list is erased.
List* Find(HIMAGELIST list) {
  auto it = TheLists().lists.find(list);
  return it == TheLists().lists.end() ? nullptr : &it->second;
}

// The cell of the source bitmap at column `column`, cx by cy (white outside the source).
BitmapData Cell(const BitmapData& source, int column, int cx, int cy) {
  BitmapData cell;
  cell.width = cx;
  cell.height = cy;
  cell.bitsPerPixel = source.bitsPerPixel;
  cell.pixels.assign(static_cast<size_t>(cx) * static_cast<size_t>(cy), RGB(255, 255, 255));
  // Only rows are clipped to the source, so the caller must pass a column that lies wholly within
  // its width. With a source 48 wide and cx 16, column 2 of row 1 starts at pixel 48 + 32 = 80.
  for (int y = 0; y < std::min<LONG>(cy, source.height); ++y)
    for (int x = 0; x < cx; ++x)
      cell.pixels[static_cast<size_t>(y) * cx + x] =
          source.pixels[static_cast<size_t>(y) * source.width + column * cx + x];
  return cell;
}

}  // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int) {
  // A positive cx is what lets ImageList_AddMasked divide by it.
  if (cx <= 0 || cy <= 0) return 0;
  std::lock_guard lock(TheLists().mutex);
  const HIMAGELIST handle = ++TheLists().next;
  TheLists().lists[handle] = List{cx, cy, (flags & ILC_MASK) != 0, {}};
  return handle;
}

HIMAGELIST ImageList_LoadBitmap(HMODULE module, UINT bitmapId, int cx, int grow, COLORREF mask) {
  const HBITMAP strip = static_cast<HBITMAP>(LoadImage(module, bitmapId, IMAGE_BITMAP, 0, 0, 0));
  const BitmapData* data = GetBitmapData(strip);
  HIMAGELIST list = 0;
  if (data && cx > 0) {
    // The strip's height becomes the cell height, so a strip is one row of images. No lock is held
    // here because both calls take it.
    list = ImageList_Create(cx, data->height, mask == CLR_NONE ? ILC_COLORDDB : ILC_MASK, 0, grow);
    if (list) ImageList_AddMasked(list, strip, mask);
  }
  // The cells are copies, so the strip is no longer needed.
  DeleteObject(strip);
  return list;
}

int ImageList_AddMasked(HIMAGELIST handle, HBITMAP bitmap, COLORREF mask) {
  const BitmapData* source = GetBitmapData(bitmap);
  std::lock_guard lock(TheLists().mutex);
  List* list = Find(handle);
  if (!list || !source || source->width < list->cx) return -1;
  const int first = static_cast<int>(list->images.size());
  std::optional<COLORREF> transparent;
  if (list->masked && mask != CLR_NONE) transparent = mask;
  // The division drops a partial last cell: a source 50 wide with cx 16 gives 3 images.
  for (int column = 0; column < source->width / list->cx; ++column) {
    list->images.push_back(
        {CreateDIBSection(Cell(*source, column, list->cx, list->cy)), transparent});
  }
  return first;
}

bool ImageList_Draw(HIMAGELIST handle, int index, HDC dc, int x, int y, UINT) {
  Image image;
  int cx = 0, cy = 0;
  {
    // The record is copied under the lock, so the drawing itself does not block other callers.
    std::lock_guard lock(TheLists().mutex);
    const List* list = Find(handle);
    if (!list || index < 0 || index >= static_cast<int>(list->images.size())) return false;
    image = list->images[static_cast<size_t>(index)];
    cx = list->cx;
    cy = list->cy;
  }
  // The list's background colour is none, so ILD_NORMAL leaves the masked pixels too.
  const HDC source = CreateCompatibleDC(dc);
  const HGDIOBJ old = SelectObject(source, image.bitmap);
  const bool drawn =
      image.transparent ? TransparentBlt(dc, x, y, cx, cy, source, 0, 0, cx, cy, *image.transparent)
                        : BitBlt(dc, x, y, cx, cy, source, 0, 0, SRCCOPY);
  SelectObject(source, old);
  DeleteDC(source);
  return drawn;
}

bool ImageList_GetImageInfo(HIMAGELIST handle, int index, IMAGEINFO* info) {
  std::lock_guard lock(TheLists().mutex);
  const List* list = Find(handle);
  if (!list || !info || index < 0 || index >= static_cast<int>(list->images.size())) return false;
  // The bitmap still belongs to the list, so the caller must not delete it. Each image fills its
  // own bitmap, hence a rectangle starting at 0, 0.
  info->hbmImage = list->images[static_cast<size_t>(index)].bitmap;
  info->hbmMask = 0;
  info->rcImage = {0, 0, list->cx, list->cy};
  return true;
}

int ImageList_GetImageCount(HIMAGELIST handle) {
  std::lock_guard lock(TheLists().mutex);
  const List* list = Find(handle);
  // An empty list gives 0, an unknown handle -1.
  return list ? static_cast<int>(list->images.size()) : -1;
}

bool ImageList_GetIconSize(HIMAGELIST handle, int* cx, int* cy) {
  std::lock_guard lock(TheLists().mutex);
  const List* list = Find(handle);
  if (!list || !cx || !cy) return false;
  *cx = list->cx;
  *cy = list->cy;
  return true;
}

bool ImageList_Destroy(HIMAGELIST handle) {
  std::lock_guard lock(TheLists().mutex);
  List* list = Find(handle);
  if (!list) return false;
  // Erasing the record would not free the bitmaps, so they go first.
  for (const Image& image : list->images) DeleteObject(image.bitmap);
  TheLists().lists.erase(handle);
  return true;
}

}  // namespace win
