// A style file is written only under its own name: a link renamed into its place in a shared
// folder is refused at the write's own open, however late it came; and a name no opening could
// take (a FIFO) is said at once.
#include "StyleFile.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "display/Markers.h"
#include "win/testing/ScopedTempDir.h"

namespace display {
namespace {

namespace fs = std::filesystem;

StoredStyleItem MarkerItem(const std::string& name) {
  com::ComPtr<IUnknown> marker;
  EXPECT_EQ(com::CreateObject(SimpleMarkerSymbolClass::kClsid, &marker), S_OK);
  return {-1, "Marker Symbols", name, "Basic", marker};
}

size_t ItemCount(const std::string& path) {
  std::vector<StoredStyleItem> items;
  EXPECT_EQ(ReadStyleItems(path, "", "", &items), S_OK);
  return items.size();
}

TEST(StyleFileTest, a_write_never_goes_through_a_link_at_the_files_name) {
  win::testing::ScopedTempDir dir;
  const std::string style = dir.File("Symbols.style"), other = dir.File("Other.style");
  const std::string moved = dir.File("Moved.style");
  ASSERT_EQ(CreateStyleFile(style), S_OK);
  ASSERT_EQ(CreateStyleFile(other), S_OK);
  StoredStyleItem kept = MarkerItem("Dot");
  ASSERT_EQ(InsertStyleItem(style, &kept), S_OK);

  // Another user's move, after any look at the name: the file goes, a link takes its name.
  fs::rename(style, moved);
  fs::create_symlink(other, style);
  StoredStyleItem added = MarkerItem("Square");
  const HRESULT inserted = InsertStyleItem(style, &added);
  EXPECT_TRUE(FAILED(inserted));
  EXPECT_EQ(com::ComError::FromErrorInfo(inserted).Description(),
            "Cannot open the geodatabase '" + style + "': it is a link, which is not followed");
  EXPECT_TRUE(FAILED(UpdateStyleItem(style, kept)));
  EXPECT_EQ(ItemCount(other), 0u);

  // A folder reached through a link is the person's own choice: written as any other.
  fs::create_directory_symlink(dir.Path(), dir.File("linked"));
  EXPECT_EQ(InsertStyleItem(dir.File("linked/Moved.style"), &added), S_OK);
  EXPECT_EQ(ItemCount(moved), 2u);
}

TEST(StyleFileTest, a_fifo_named_as_a_style_file_is_said_at_once) {
  win::testing::ScopedTempDir dir;
  const std::string fifo = dir.File("Symbols.style");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  std::vector<StoredStyleItem> items;
  const HRESULT read = ReadStyleItems(fifo, "", "", &items);
  EXPECT_TRUE(FAILED(read));
  EXPECT_EQ(com::ComError::FromErrorInfo(read).Description(),
            "Cannot open the geodatabase '" + fifo + "': it is a FIFO, not a file");
  EXPECT_FALSE(StyleFileWritable(fifo));
}

}  // namespace
}  // namespace display
