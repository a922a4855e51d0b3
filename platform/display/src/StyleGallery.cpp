/*
 * Presents the referenced style files as one gallery of items. Reading calls go through the files
 * in list order and hand the results out as enumerators over lists already filled, so later
 * changes to a file do not show in them. Each item remembers its file and row: AddItem writes to
 * the target file and sets them, UpdateItem writes back to where they point. The list of files
 * lives in the style settings and is fetched anew by each call that needs it, while the target
 * belongs to this object.
 */
#include "display/StyleGallery.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "GalleryClasses.h"
#include "StyleFile.h"
#include "StyleSettings.h"
#include "com/ComError.h"
#include "com/FailureInjection.h"
#include "com/OutParam.h"

namespace display {
namespace {

// Hands out a list it holds, one at a time.
template <class Enumeration, class Element, class Out>
class ListEnumerator : public com::ComObject<Enumeration> {
 public:
  explicit ListEnumerator(std::vector<Element> elements) : elements_(std::move(elements)) {}

  HRESULT Next(Out* out) override {
    if (!out) return E_POINTER;
    // Past the end the position stays put, so further calls keep answering S_FALSE with an empty
    // result until Reset. With two elements, the third call is the first to do so.
    if (next_ >= elements_.size()) {
      *out = Out{};
      return S_FALSE;
    }
    return Hand(elements_[next_++], out);
  }
  HRESULT Reset() override {
    next_ = 0;
    return S_OK;
  }

 private:
  // The element type picks the overload: text is copied, while an object goes out as an interface
  // pointer.
  static HRESULT Hand(const com::Bstr& text, com::Bstr* out) {
    *out = text;
    return S_OK;
  }
  template <class I>
  static HRESULT Hand(const com::ComPtr<I>& object, I** out) {
    *out = nullptr;
    return com::Out(out, object);
  }

  std::vector<Element> elements_;
  size_t next_ = 0;
};

using TextEnumerator = ListEnumerator<IEnumBSTR, com::Bstr, com::Bstr>;
using ItemEnumerator =
    ListEnumerator<IEnumStyleGalleryItem, com::ComPtr<StyleGalleryItem>, StyleGalleryItem*>;

template <class Enumerator, class I, class Element>
HRESULT HandOutList(std::vector<Element> elements, I** out) {
  com::ComPtr<Enumerator> made;
  if (HRESULT hr = com::MakeObject(&made, std::move(elements)); FAILED(hr)) return hr;
  // The caller gets a reference of its own from QueryInterface, so the enumerator outlives the
  // local pointer released on return.
  return made->QueryInterface(I::kIid, reinterpret_cast<void**>(out));
}

// The files an Items call covers.
std::vector<std::string> FilesOf(const com::Variant& styleFile) {
  // Anything but a non-empty text, such as an empty variant, means all the referenced files.
  if (styleFile.vt == VT_BSTR && !styleFile.bstrVal.IsEmpty())
    return {ResolveStylePath(styleFile.bstrVal.str())};
  return ReferencedStyleFiles();
}

// Null for a null item and for another implementation of the interface alike; AddItem and
// UpdateItem look at the pointer again to answer E_POINTER or E_INVALIDARG. The concrete class is
// needed for its file and row, which the interface calls here do not give.
StyleGalleryItemClass* OwnItem(StyleGalleryItem* item) {
  return dynamic_cast<StyleGalleryItemClass*>(item);
}

HRESULT ItemRecord(StyleGalleryItemClass* item, StoredStyleItem* stored) {
  com::Bstr name, category;
  if (HRESULT hr = item->Item(stored->object.ReleaseAndGetAddressOf()); FAILED(hr)) return hr;
  if (HRESULT hr = item->Name(&name); FAILED(hr)) return hr;
  if (HRESULT hr = item->Category(&category); FAILED(hr)) return hr;
  // The gallery class is worked out from the object itself, so an item cannot be filed under a
  // class its object does not belong to.
  const GalleryClassInfo* galleryClass = GalleryClassOf(stored->object.Get());
  if (!galleryClass) return E_INVALIDARG;  // no style holds such an object
  stored->className = galleryClass->name;
  stored->name = name.str();
  stored->category = category.str();
  stored->id = item->Row();
  return S_OK;
}

// E_ACCESSDENIED, with error information naming the file (or saying that none is set).
HRESULT Unwritable(const std::string& file) {
  return com::ComError(E_ACCESSDENIED, file.empty()
                                           ? "No style file is set to take new items."
                                           : "The style file '" + file + "' cannot be written.")
      .Report();
}

}  // namespace

HRESULT StyleGalleryItemClass::Item(IUnknown** object) {
  return com::Out(object, object_);
}
// The setters change the item in memory; its row in a style file follows when the item is given to
// UpdateItem.
HRESULT StyleGalleryItemClass::SetItem(IUnknown* object) {
  object_ = object;
  return S_OK;
}
HRESULT StyleGalleryItemClass::Name(com::Bstr* name) {
  return com::Out(name, name_);
}
HRESULT StyleGalleryItemClass::SetName(const com::Bstr& name) {
  name_ = name;
  return S_OK;
}
HRESULT StyleGalleryItemClass::Category(com::Bstr* category) {
  return com::Out(category, category_);
}
HRESULT StyleGalleryItemClass::SetCategory(const com::Bstr& category) {
  category_ = category;
  return S_OK;
}

HRESULT StyleGalleryObject::ClassCount(LONG* count) {
  return com::Out(count, static_cast<LONG>(GalleryClasses().size()));
}

HRESULT StyleGalleryObject::Class(LONG index, StyleGalleryClass** galleryClass) {
  if (HRESULT hr = com::CheckOut(galleryClass); FAILED(hr)) return hr;
  // Valid indexes run from 0 to ClassCount less 1.
  if (index < 0 || static_cast<size_t>(index) >= GalleryClasses().size()) return E_INVALIDARG;
  return MakeGalleryClass(GalleryClasses()[index], galleryClass);
}

// Lists each category once, in the order first met: files holding Roads and Water, then Water and
// Parks, give Roads, Water, Parks. The categories come from items that could be read, so one whose
// items all fail to load is not listed.
HRESULT StyleGalleryObject::Categories(const com::Bstr& className, IEnumBSTR** categories) {
  if (HRESULT hr = com::CheckOut(categories); FAILED(hr)) return hr;
  std::vector<com::Bstr> found;
  for (const std::string& file : ReferencedStyleFiles()) {
    std::vector<StoredStyleItem> items;
    if (FAILED(ReadStyleItems(file, className.str(), "", &items))) continue;  // unreadable
    for (const StoredStyleItem& item : items)
      if (std::find(found.begin(), found.end(), com::Bstr(item.category)) == found.end())
        found.emplace_back(item.category);
  }
  return HandOutList<TextEnumerator>(std::move(found), categories);
}

HRESULT StyleGalleryObject::Items(const com::Bstr& className, const com::Variant& styleFile,
                                  const com::Bstr& category, IEnumStyleGalleryItem** items) {
  if (HRESULT hr = com::CheckOut(items); FAILED(hr)) return hr;
  std::vector<com::ComPtr<StyleGalleryItem>> found;
  // Must stay the same test as in FilesOf, or errors of a file asked for by name would be treated
  // as those of a referenced one.
  const bool named = styleFile.vt == VT_BSTR && !styleFile.bstrVal.IsEmpty();
  for (const std::string& file : FilesOf(styleFile)) {
    std::vector<StoredStyleItem> stored;
    // A file asked for by name that is there but cannot be read is said (the error information
    // tells why); a missing one holds nothing, and an unreadable referenced one is passed over.
    if (HRESULT hr = ReadStyleItems(file, className.str(), category.str(), &stored); FAILED(hr)) {
      if (named && hr != kStyleFileNotFound) return hr;
      continue;
    }
    for (StoredStyleItem& record : stored) {
      com::ComPtr<StyleGalleryItemClass> item;
      if (HRESULT hr = com::MakeObject(&item); FAILED(hr)) return hr;
      item->SetItem(record.object.Get());
      item->SetName(com::Bstr(record.name));
      item->SetCategory(com::Bstr(record.category));
      // Ties the item to its row, without which UpdateItem would not know where to write it.
      item->SetStored(file, record.id);
      found.emplace_back(item.Get());
    }
  }
  return HandOutList<ItemEnumerator>(std::move(found), items);
}

HRESULT StyleGalleryObject::AddItem(StyleGalleryItem* item) {
  StyleGalleryItemClass* own = OwnItem(item);
  if (!own) return item ? E_INVALIDARG : E_POINTER;
  // Tested before the item is turned into a record, so a missing or read-only target is what the
  // caller hears of first. The empty case has its own message.
  if (target_.empty() || !StyleFileWritable(target_)) return Unwritable(target_);
  StoredStyleItem stored;
  if (HRESULT hr = ItemRecord(own, &stored); FAILED(hr)) return hr;
  if (HRESULT hr = InsertStyleItem(target_, &stored); FAILED(hr)) return hr;
  // From here on UpdateItem works on the new row. An item that came from another file is thereby
  // copied: its old row stays, and the item now belongs to the target.
  own->SetStored(target_, stored.id);
  return S_OK;
}

HRESULT StyleGalleryObject::UpdateItem(StyleGalleryItem* item) {
  StyleGalleryItemClass* own = OwnItem(item);
  if (!own) return item ? E_INVALIDARG : E_POINTER;
  // Lets a forced failure come back before anything is written, but after the item's own type has
  // been checked.
  if (HRESULT hr = com::InjectedResult("StyleGallery.UpdateItem"); FAILED(hr)) return hr;
  if (own->Row() < 0) return E_INVALIDARG;  // not of a style file: AddItem stores it
  // The file the item came from counts here, not the target, which may be unset or another file.
  if (!StyleFileWritable(own->StyleFile())) return Unwritable(own->StyleFile());
  StoredStyleItem stored;
  if (HRESULT hr = ItemRecord(own, &stored); FAILED(hr)) return hr;
  return UpdateStyleItem(own->StyleFile(), stored);
}

HRESULT StyleGalleryObject::FileCount(LONG* count) {
  return com::Out(count, static_cast<LONG>(ReferencedStyleFiles().size()));
}

HRESULT StyleGalleryObject::File(LONG index, com::Bstr* path) {
  if (!path) return E_POINTER;
  // The list may have changed since FileCount was called, so the index is checked against the
  // files referenced now.
  const std::vector<std::string> files = ReferencedStyleFiles();
  if (index < 0 || static_cast<size_t>(index) >= files.size()) return E_INVALIDARG;
  *path = com::Bstr(files[index]);
  return S_OK;
}

// The path need not be among the referenced files. One that is missing, or is a link, gives
// VARIANT_FALSE and not an error.
HRESULT StyleGalleryObject::CanUpdate(const com::Bstr& path, VARIANT_BOOL* canUpdate) {
  return com::Out(canUpdate,
                  StyleFileWritable(ResolveStylePath(path.str())) ? VARIANT_TRUE : VARIANT_FALSE);
}

HRESULT StyleGalleryObject::SetTargetFile(const com::Bstr& path) {
  // Nothing is checked here; whether the file is there and can be written is found out when
  // AddItem uses it.
  target_ = ResolveStylePath(path.str());
  return S_OK;
}

HRESULT StyleGalleryObject::AddFile(const com::Bstr& path) {
  if (path.IsEmpty()) return E_INVALIDARG;
  const std::string file = ResolveStylePath(path.str());
  std::vector<std::string> files = ReferencedStyleFiles();
  // Resolved paths are compared, as those are what the list stores. A file already listed gives
  // S_FALSE and is not opened.
  if (std::find(files.begin(), files.end(), file) != files.end()) return S_FALSE;
  // With an error code, exists answers false where it would otherwise throw, and CreateStyleFile
  // then reports the trouble. A link whose target is gone also counts as missing here and is
  // refused there, since its name is taken.
  std::error_code error;
  std::vector<StoredStyleItem> probe;
  // A missing file is made; one that is there must be a style file.
  if (HRESULT hr = std::filesystem::exists(file, error) ? ReadStyleItems(file, "", "", &probe)
                                                        : CreateStyleFile(file);
      FAILED(hr))
    return hr;
  // The list is changed last, so a file that could be neither made nor read is not referenced.
  files.push_back(file);
  SetReferencedStyleFiles(files);
  return S_OK;
}

// Takes the file off the list and leaves it on disk. A path that is not listed gives S_FALSE and
// changes nothing, the target included.
HRESULT StyleGalleryObject::RemoveFile(const com::Bstr& path) {
  const std::string file = ResolveStylePath(path.str());
  std::vector<std::string> files = ReferencedStyleFiles();
  const auto found = std::find(files.begin(), files.end(), file);
  if (found == files.end()) return S_FALSE;
  files.erase(found);
  SetReferencedStyleFiles(files);
  // Without this AddItem would go on writing to a file the gallery no longer shows; now it reports
  // that no file is set until SetTargetFile is called again.
  if (target_ == file) target_.clear();
  return S_OK;
}

HRESULT StyleGalleryObject::DefaultStylePath(com::Bstr* folder) {
  return com::Out(folder, com::Bstr(DefaultStyleFolder()));
}

}  // namespace display
