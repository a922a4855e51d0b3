/*
 * Runs a style gallery over real style files in a temporary folder: listing, adding and renaming
 * items, refusing writes and reporting files that cannot be read. The fixture references two
 * files, Shared.style, made read-only once it has its item, and Mine.style, which stays writable.
 * Items go in through the storage interface's target file and the gallery's AddItem, and come back
 * through an enumeration that ItemsOf turns into a vector. Where a test must show what is on disk,
 * it lists again or asks a new gallery, since an item in hand keeps its unsaved changes.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/FailureInjection.h"
#include "display/Lines.h"
#include "display/Markers.h"
#include "display/RgbColor.h"
#include "display/StyleGallery.h"
#include "win/testing/ScopedTempDir.h"

namespace {

// Each call builds a new marker with the same content, so a stored one can be compared with it by
// value. The colour has red in its low byte, as a COLORREF does, which makes 0x0000FF red.
com::ComPtr<IUnknown> RedMarker() {
  com::ComPtr<MarkerSymbol> marker;
  EXPECT_EQ(com::CreateObject(display::SimpleMarkerSymbolClass::kClsid, &marker), S_OK);
  com::ComPtr<IColor> red;
  EXPECT_EQ(com::CreateObject(display::RgbColor::kClsid, &red), S_OK);
  red->SetRGB(0x0000FF);
  marker->SetColor(red.Get());
  marker->SetSize(12.0);
  return marker;
}

com::ComPtr<IUnknown> NewObject(REFCLSID clsid) {
  com::ComPtr<IUnknown> object;
  EXPECT_EQ(com::CreateObject(clsid, &object), S_OK);
  return object;
}

// Keeps the item itself beside its texts, so a test can change it and hand it back to UpdateItem.
struct Found {
  std::string name;
  std::string category;
  com::ComPtr<StyleGalleryItem> item;
};

// An empty Variant for the file lists the items of all referenced files. A failed Items call is
// recorded by EXPECT, which does not stop the function, so the loop also checks the pointer and
// the result is then an empty vector.
std::vector<Found> ItemsOf(StyleGallery* gallery, const char* className, com::Variant file,
                           const char* category) {
  com::ComPtr<IEnumStyleGalleryItem> items;
  EXPECT_EQ(gallery->Items(className, file, category, items.ReleaseAndGetAddressOf()), S_OK);
  std::vector<Found> found;
  com::ComPtr<StyleGalleryItem> item;
  while (items && items->Next(item.ReleaseAndGetAddressOf()) == S_OK) {
    com::Bstr name, itemCategory;
    item->Name(&name);
    item->Category(&itemCategory);
    found.push_back({name.str(), itemCategory.str(), item});
  }
  return found;
}

class StyleGalleryTest : public ::testing::Test {
 protected:
  // The order matters: the folder is set before files are added by bare name, because such names
  // are resolved in it. Shared.style gets its item before chmod takes its write permission away,
  // as AddItem would be refused afterwards.
  void SetUp() override {
    display::SetDefaultStyleFolder(folder_);
    gallery_ = NewGallery();
    storage_ = gallery_.As<StyleGalleryStorage>();
    // The references are the user's: those of an earlier test go.
    com::Bstr earlier;
    while (storage_->File(0, &earlier) == S_OK) ASSERT_EQ(storage_->RemoveFile(earlier), S_OK);
    // Adding a file that does not exist makes it. The order of these calls is the order of the
    // indexes, Shared.style 0 and Mine.style 1, and of items listed across files.
    ASSERT_EQ(storage_->AddFile("Shared.style"), S_OK);
    ASSERT_EQ(storage_->AddFile("Mine.style"), S_OK);
    Add("Shared.style", NewObject(display::SimpleMarkerSymbolClass::kClsid), "Star", "Basic");
    ASSERT_EQ(chmod((folder_ + "/Shared.style").c_str(), 0444), 0);
    Add("Mine.style", RedMarker(), "Red Circle", "Basic");
    Add("Mine.style", NewObject(display::CartographicLineSymbolClass::kClsid), "Road", "Transport");
  }
  void TearDown() override { com::testing::ClearFailures(); }

  static com::ComPtr<StyleGallery> NewGallery() {
    com::ComPtr<StyleGallery> gallery;
    EXPECT_EQ(com::CreateObject(display::StyleGalleryObject::kClsid, &gallery), S_OK);
    return gallery;
  }
  // AddItem takes no file: it writes to the storage's current target, so the target is set anew
  // each time. It stays set afterwards, which a test adding items by itself has to allow for.
  HRESULT Add(const char* file, com::ComPtr<IUnknown> object, const char* name,
              const char* category) {
    EXPECT_EQ(storage_->SetTargetFile(file), S_OK);
    com::ComPtr<StyleGalleryItem> item;
    EXPECT_EQ(com::CreateObject(display::StyleGalleryItemClass::kClsid, &item), S_OK);
    item->SetItem(object.Get());
    item->SetName(name);
    item->SetCategory(category);
    const HRESULT hr = gallery_->AddItem(item.Get());
    EXPECT_EQ(hr, S_OK) << name;
    return hr;
  }

  // Declared before folder_, which is initialised from it. Members are destroyed in reverse, so
  // the gallery is released before the directory is removed.
  win::testing::ScopedTempDir temp_;
  const std::string folder_ = temp_.Path();
  com::ComPtr<StyleGallery> gallery_;
  com::ComPtr<StyleGalleryStorage> storage_;
};

TEST_F(StyleGalleryTest, items_are_listed_by_class_file_and_category) {
  // "Star" comes before "Red Circle" because its file was referenced first; sorting by name would
  // give the opposite order.
  std::vector<Found> markers = ItemsOf(gallery_.Get(), "Marker Symbols", com::Variant(), "");
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_EQ(markers[0].name, "Star");
  EXPECT_EQ(markers[1].name, "Red Circle");
  EXPECT_EQ(ItemsOf(gallery_.Get(), "Marker Symbols", com::Variant("Mine.style"), "").size(), 1u);
  // The only line symbol is "Road" in "Transport", so the class and category conditions must both
  // hold for an item to be listed.
  EXPECT_EQ(ItemsOf(gallery_.Get(), "Line Symbols", com::Variant(), "Basic").size(), 0u);
  std::vector<Found> lines = ItemsOf(gallery_.Get(), "Line Symbols", com::Variant(), "Transport");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].name, "Road");

  com::ComPtr<IEnumBSTR> categories;
  ASSERT_EQ(gallery_->Categories("Marker Symbols", categories.ReleaseAndGetAddressOf()), S_OK);
  com::Bstr category;
  EXPECT_EQ(categories->Next(&category), S_OK);
  EXPECT_EQ(category, "Basic");
  // Both markers are in "Basic", and a category is given once however many items share it.
  EXPECT_EQ(categories->Next(&category), S_FALSE);

  LONG count = 0;
  ASSERT_EQ(storage_->FileCount(&count), S_OK);
  EXPECT_EQ(count, 2);
  com::Bstr path;
  ASSERT_EQ(storage_->File(1, &path), S_OK);
  EXPECT_EQ(path.str(), folder_ + "/Mine.style");
  ASSERT_EQ(storage_->DefaultStylePath(&path), S_OK);
  EXPECT_EQ(path.str(), folder_ + "/");
}

TEST_F(StyleGalleryTest, the_read_only_file_cannot_be_updated) {
  // Starts at the opposite of the expected answer, so a call that succeeds without setting it is
  // caught. It is VARIANT_FALSE again before the second question for the same reason.
  VARIANT_BOOL canUpdate = VARIANT_TRUE;
  ASSERT_EQ(storage_->CanUpdate("Shared.style", &canUpdate), S_OK);
  EXPECT_EQ(canUpdate, VARIANT_FALSE);
  ASSERT_EQ(storage_->CanUpdate("Mine.style", &canUpdate), S_OK);
  EXPECT_EQ(canUpdate, VARIANT_TRUE);

  storage_->SetTargetFile("Shared.style");
  com::ComPtr<StyleGalleryItem> item;
  ASSERT_EQ(com::CreateObject(display::StyleGalleryItemClass::kClsid, &item), S_OK);
  item->SetItem(RedMarker().Get());
  EXPECT_EQ(gallery_->AddItem(item.Get()), E_ACCESSDENIED);

  std::vector<Found> shared =
      ItemsOf(gallery_.Get(), "Marker Symbols", com::Variant("Shared.style"), "");
  ASSERT_EQ(shared.size(), 1u);
  // SetName changes only the item in memory. After the refused update the file is listed again,
  // and "Star" shows that nothing was written.
  shared[0].item->SetName("Renamed");
  EXPECT_EQ(gallery_->UpdateItem(shared[0].item.Get()), E_ACCESSDENIED);
  EXPECT_EQ(ItemsOf(gallery_.Get(), "Marker Symbols", com::Variant("Shared.style"), "")[0].name,
            "Star");
}

TEST_F(StyleGalleryTest, updating_an_items_name_renames_it_and_a_failed_update_keeps_it) {
  Found circle = ItemsOf(gallery_.Get(), "Marker Symbols", com::Variant("Mine.style"), "")[0];
  circle.item->SetName("Red Dot");
  ASSERT_EQ(gallery_->UpdateItem(circle.item.Get()), S_OK);
  // A new gallery reads the name from the file, so the rename cannot come from what the first
  // gallery remembers.
  EXPECT_EQ(ItemsOf(NewGallery().Get(), "Marker Symbols", com::Variant("Mine.style"), "")[0].name,
            "Red Dot");

  // The item in hand is now called "Blue Dot" while the file still says "Red Dot": a failed update
  // does not undo the change in memory.
  com::testing::FailCall("StyleGallery.UpdateItem", E_FAIL);
  circle.item->SetName("Blue Dot");
  EXPECT_EQ(gallery_->UpdateItem(circle.item.Get()), E_FAIL);
  EXPECT_EQ(ItemsOf(NewGallery().Get(), "Marker Symbols", com::Variant("Mine.style"), "")[0].name,
            "Red Dot");
}

// A missing file is made new where its name is free; a link under the name, leading to
// nothing, is refused and makes nothing where it leads.
TEST_F(StyleGalleryTest, a_missing_file_is_made_but_never_through_a_link) {
  ASSERT_EQ(storage_->AddFile("New.style"), S_OK);
  EXPECT_TRUE(std::filesystem::is_regular_file(folder_ + "/New.style"));

  // A directory of its own for the link's target, so a file made through the link would appear
  // outside the style folder.
  const win::testing::ScopedTempDir elsewhere;
  const std::string target = elsewhere.File("Planted.style"), link = folder_ + "/Linked.style";
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  const HRESULT hr = storage_->AddFile(com::Bstr(link));
  EXPECT_EQ(hr, E_ACCESSDENIED);
  EXPECT_NE(com::ComError::FromErrorInfo(hr).Description().find(link), std::string::npos);
  // symlink_status looks at the name itself without following it, so anything made there would
  // count, even another link.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(target)));
  com::Bstr last;
  // Index 2 is the last reference, after the two from SetUp. The refused link must not have taken
  // a place in the list.
  EXPECT_EQ(storage_->File(2, &last), S_OK);
  EXPECT_EQ(last.str(), folder_ + "/New.style");  // the link is not referenced
}

// Items of a file named by its path: a missing one has none (and is not made); one that is not
// a style file fails, its error information naming it and why.
TEST_F(StyleGalleryTest, a_named_file_that_cannot_be_read_is_said_and_a_missing_one_has_no_items) {
  const std::string missing = folder_ + "/Missing.style", broken = folder_ + "/Broken.style";
  EXPECT_TRUE(ItemsOf(gallery_.Get(), "Marker Symbols", com::Variant(missing), "").empty());
  EXPECT_FALSE(std::filesystem::exists(missing));

  std::ofstream(broken, std::ios::binary) << std::string(4096, 'x');
  com::ComPtr<IEnumStyleGalleryItem> items;
  // Called directly because ItemsOf expects S_OK. The error text is fetched before another call
  // can replace it.
  const HRESULT hr = gallery_->Items(com::Bstr("Marker Symbols"), com::Variant(broken),
                                     com::Bstr(""), items.ReleaseAndGetAddressOf());
  ASSERT_TRUE(FAILED(hr));
  const std::string why = com::ComError::FromErrorInfo(hr).Description();
  EXPECT_NE(why.find(broken), std::string::npos) << why;
  EXPECT_NE(why.find("not a database"), std::string::npos) << why;
}

TEST_F(StyleGalleryTest, a_saved_item_is_found_equal_by_a_gallery_in_a_new_process) {
  // With this style the child runs the test binary anew instead of going on from a fork of this
  // process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string mine = folder_ + "/Mine.style";
  // The child starts afresh: its own registry, no file referenced.
  EXPECT_EXIT(
      {
        com::ComPtr<StyleGallery> gallery = NewGallery();
        gallery.As<StyleGalleryStorage>()->AddFile(com::Bstr(mine));
        bool equal = false;
        for (const Found& found : ItemsOf(gallery.Get(), "Marker Symbols", com::Variant(), "")) {
          com::ComPtr<IUnknown> object;
          found.item->Item(object.ReleaseAndGetAddressOf());
          VARIANT_BOOL same = VARIANT_FALSE;
          // Compared by value with a newly built marker, since an object read from a file is never
          // the same object as one made here.
          object.As<IClone>()->IsEqual(RedMarker().As<IClone>().Get(), &same);
          // Name and content must match on the same item; an equal marker under another name does
          // not count.
          equal = equal || (found.name == "Red Circle" && same == VARIANT_TRUE);
        }
        std::exit(equal ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
