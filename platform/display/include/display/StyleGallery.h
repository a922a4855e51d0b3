// The style gallery over SQLite style files (the interfaces carry the plain names; the classes
// are StyleGalleryObject and StyleGalleryItemClass). The referenced files and the default style
// folder are per-user settings, in the current user's registry.
#pragma once

#include <string>

#include "com/ComPtr.h"
#include "com/Object.h"
#include "display/ClassIds.h"
#include "display/GalleryInterfaces.h"

namespace display {

// The default style folder setting (a host's installation sets it; tests point it at a
// temporary folder). Unset, it is the "Styles" folder beside the running program.
void SetDefaultStyleFolder(const std::string& folder);

// An item: made by callers to add to a gallery, or handed out by a gallery for an item of a
// style file (which UpdateItem writes back to).
class StyleGalleryItemClass : public com::ComObject<StyleGalleryItem> {
 public:
  static constexpr GUID kClsid = kClsidStyleGalleryItem;
  static constexpr const char* kDescription = "StyleGalleryItem Class";

  HRESULT Item(IUnknown** object) override;
  HRESULT SetItem(IUnknown* object) override;
  HRESULT Name(com::Bstr* name) override;
  HRESULT SetName(const com::Bstr& name) override;
  HRESULT Category(com::Bstr* category) override;
  HRESULT SetCategory(const com::Bstr& category) override;

  // Where the item is stored: its style file and row (none for a new item).
  const std::string& StyleFile() const { return file_; }
  int64_t Row() const { return row_; }
  void SetStored(std::string file, int64_t row) {
    file_ = std::move(file);
    row_ = row;
  }

 private:
  com::ComPtr<IUnknown> object_;
  com::Bstr name_{""};
  com::Bstr category_{""};
  std::string file_;
  int64_t row_ = -1;
};

class StyleGalleryObject : public com::ComObject<StyleGallery, StyleGalleryStorage> {
 public:
  static constexpr GUID kClsid = kClsidStyleGalleryObject;
  static constexpr const char* kDescription = "StyleGallery Class";

  HRESULT ClassCount(LONG* count) override;
  HRESULT Class(LONG index, StyleGalleryClass** galleryClass) override;
  HRESULT Categories(const com::Bstr& className, IEnumBSTR** categories) override;
  HRESULT Items(const com::Bstr& className, const com::Variant& styleFile,
                const com::Bstr& category, IEnumStyleGalleryItem** items) override;
  HRESULT AddItem(StyleGalleryItem* item) override;
  HRESULT UpdateItem(StyleGalleryItem* item) override;

  HRESULT FileCount(LONG* count) override;
  HRESULT File(LONG index, com::Bstr* path) override;
  HRESULT CanUpdate(const com::Bstr& path, VARIANT_BOOL* canUpdate) override;
  HRESULT SetTargetFile(const com::Bstr& path) override;
  HRESULT AddFile(const com::Bstr& path) override;
  HRESULT RemoveFile(const com::Bstr& path) override;
  HRESULT DefaultStylePath(com::Bstr* folder) override;

 private:
  std::string target_;
};

}  // namespace display
