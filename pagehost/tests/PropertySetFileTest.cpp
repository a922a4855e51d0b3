// Reading a property set file and writing it back: what the file held stays as written unless
// a value changed, and the write reaches the file a person named without altering its kind,
// owner or mode.
#include "PropertySetFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "HostFailure.h"
#include "win/testing/NoFileKinds.h"
#include "win/testing/ScopedTempDir.h"

namespace {

class PropertySetFileTest : public ::testing::Test {
 protected:
  void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  std::string Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }
  std::string ValueOf(IPropertySet* set, const std::string& name) {
    com::Variant value;
    EXPECT_EQ(set->GetValue(com::Bstr(name), &value), S_OK) << name;
    return com::ToText(value);
  }
  // Reads `path`, sets `name` to `value` (when given) and writes the set back.
  void ChangeAndWrite(const std::string& path, const std::string& name = {},
                      const std::string& value = {}) {
    com::ComPtr<IPropertySet> set = pagehost::ReadPropertySetFile(path);
    if (!name.empty()) set->SetValue(com::Bstr(name), com::Variant(value));
    pagehost::WritePropertySetFile(path, set.Get());
  }

  win::testing::ScopedTempDir folder_;
  const std::string path_ = folder_.File("wms.txt");
};

TEST_F(PropertySetFileTest,
       an_unchanged_set_writes_nothing_and_unknown_escapes_keep_their_backslash) {
  const std::string text = "# settings\r\nTitle=C:\\temp\\new\\x\r\n  Url = a\\\\b\n";
  Write(path_, text);
  com::ComPtr<IPropertySet> set = pagehost::ReadPropertySetFile(path_);
  EXPECT_EQ(ValueOf(set.Get(), "title"), "C:\\temp\new\\x");
  EXPECT_EQ(ValueOf(set.Get(), "URL"), " a\\b");
  struct stat before {};
  ASSERT_EQ(::stat(path_.c_str(), &before), 0);
  pagehost::WritePropertySetFile(path_, set.Get());
  struct stat after {};
  ASSERT_EQ(::stat(path_.c_str(), &after), 0);
  EXPECT_EQ(Read(path_), text);
  EXPECT_EQ(after.st_ino, before.st_ino) << "not replaced";

  ChangeAndWrite(path_, "Url", "c");
  EXPECT_EQ(Read(path_), "# settings\r\nTitle=C:\\temp\\new\\x\r\n  Url =c\n");
  ChangeAndWrite(path_, "Layers", "1\n2");
  EXPECT_EQ(Read(path_), "# settings\r\nTitle=C:\\temp\\new\\x\r\n  Url =c\nLayers=1\\n2\n");
}

TEST_F(PropertySetFileTest, a_new_key_at_the_value_shown_for_it_is_not_written) {
  Write(path_, "Title=a\n");
  com::ComPtr<IPropertySet> set = pagehost::ReadPropertySetFile(path_);
  set->SetValue(com::Bstr("Keyword"), com::Variant(std::string()));
  set->SetValue(com::Bstr("Name"), com::Variant(std::string("NameByDefault")));
  const pagehost::PropertyTexts shown = pagehost::TextsOf(set.Get());
  set->SetValue(com::Bstr("Fees"), com::Variant(std::string()));
  set->SetValue(com::Bstr("NAME"), com::Variant(std::string("Parcels")));
  pagehost::WritePropertySetFile(path_, set.Get(), shown);
  // Fees was never shown: the set says it, so it is written.
  EXPECT_EQ(Read(path_), "Title=a\nName=Parcels\nFees=\n");
}

TEST_F(PropertySetFileTest, the_written_file_keeps_its_mode_and_a_symlink_stays_a_link) {
  Write(path_, "Title=a\n");
  const struct { mode_t mode; } cases[] = {{0600}, {0640}, {0444}};
  for (const auto& c : cases) {
    if (!(c.mode & S_IWUSR) && ::geteuid() != 0) continue;  // root alone may write it
    ASSERT_EQ(::chmod(path_.c_str(), c.mode), 0);
    ChangeAndWrite(path_, "Title", std::to_string(c.mode));
    struct stat status {};
    ASSERT_EQ(::stat(path_.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, c.mode);
    EXPECT_EQ(Read(path_), "Title=" + std::to_string(c.mode) + "\n");
  }
  ASSERT_EQ(::chmod(path_.c_str(), 0600), 0);

  const std::string link = folder_.File("link.txt");
  std::filesystem::create_symlink(path_, link);
  ChangeAndWrite(link, "Title", "through the link");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(Read(path_), "Title=through the link\n");
}

TEST_F(PropertySetFileTest, a_planted_temporary_name_redirects_nothing) {
  Write(path_, "Title=a\n");
  const std::string victim = folder_.File("victim.txt");
  Write(victim, "kept\n");
  std::filesystem::create_symlink(victim, path_ + ".new");
  ChangeAndWrite(path_, "Title", "b");
  EXPECT_EQ(Read(path_), "Title=b\n");
  EXPECT_EQ(Read(victim), "kept\n");
  EXPECT_TRUE(std::filesystem::is_symlink(path_ + ".new"));
  size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_.Path()))
    ++entries;
  EXPECT_EQ(entries, 3u) << "no temporary left";
}

TEST_F(PropertySetFileTest, a_fifo_or_a_folder_is_refused_without_waiting) {
  const std::string named = folder_.File("named.txt");
  win::testing::ForEachNoFileKind(named, [&](const std::string& reason) {
    try {
      pagehost::ReadPropertySetFile(named);
      ADD_FAILURE() << "read";
    } catch (const pagehost::HostFailure& failure) {
      EXPECT_EQ(std::string(failure.what()),
                "cannot read the property set file " + named + ": " + reason);
    }
  });
}

}  // namespace
