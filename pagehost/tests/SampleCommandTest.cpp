// The sample data keeps to the folder named: nothing there is overwritten or followed out of it,
// and a write that fails leaves nothing behind for the next try to stumble on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "pagehost/PagesHost.h"
#include "win/testing/FileSizeLimit.h"
#include "win/testing/FileText.h"
#include "win/testing/PlantedNames.h"
#include "win/testing/ScopedTempDir.h"

namespace pagehost {
namespace {

namespace fs = std::filesystem;
using win::testing::FileText;

class SampleCommandTest : public ::testing::Test {
 protected:
  struct Said {
    int status;
    std::string err;
  };
  Said Sample() const {
    std::ostringstream out, err;
    const int status = RunPages({"sample", folder_}, out, err);
    return {status, err.str()};
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  win::testing::ScopedTempDir dir_;
  const std::string folder_ = dir_.File("sample");
  const std::string outside_ = dir_.File("outside.txt");
};

TEST_F(SampleCommandTest, a_present_file_or_link_is_refused_by_name_and_never_followed) {
  using win::testing::PlantedName;
  win::testing::ExpectPlantedNamesRefused(
      folder_, outside_,
      {{"Sample.style", PlantedName::kLinkToNowhere},
       {"kml.txt", PlantedName::kLinkToFile},
       {"wms.txt", PlantedName::kFile},
       {"Sample.gdb", PlantedName::kFile}},
      [](const std::string& refusal) { return "corvane-pages: " + refusal + "\n"; },
      [this] {
        const Said said = Sample();
        EXPECT_EQ(said.status, kExitFailure);
        return said.err;
      });
}

TEST_F(SampleCommandTest, a_write_that_fails_leaves_nothing_and_the_next_try_writes_all) {
  const std::string whole = dir_.File("whole");
  std::ostringstream out, err;
  ASSERT_EQ(RunPages({"sample", whole}, out, err), 0) << err.str();
  const uintmax_t styleSize = fs::file_size(whole + "/Sample.style");
  const uintmax_t geodatabaseSize = fs::file_size(whole + "/Sample.gdb");
  ASSERT_GT(geodatabaseSize, 4 * styleSize);
  // The style cut short, and the geodatabase after the style was written whole (its journal
  // needs room beside it); files may not grow past the limit, as on a full disk.
  const struct {
    uintmax_t limit;
    const char* cut;
  } cases[] = {{64, "/Sample.style"}, {geodatabaseSize / 2, "/Sample.gdb"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    fs::remove_all(folder_);
    Said said{};
    {
      win::testing::FileSizeLimit limit(c.limit);
      said = Sample();
    }
    EXPECT_EQ(said.status, kExitFailure);
    EXPECT_EQ(said.err.rfind("corvane-pages: cannot write " + folder_ + c.cut, 0), 0u) << said.err;
    EXPECT_EQ(Entries(), std::vector<std::string>{});
  }
  const Said said = Sample();
  EXPECT_EQ(said.status, 0) << said.err;
  EXPECT_EQ(Entries(),
            (std::vector<std::string>{"Sample.gdb", "Sample.style", "kml.txt", "wms.txt"}));
  EXPECT_EQ(FileText(folder_ + "/kml.txt"), FileText(whole + "/kml.txt"));
}

}  // namespace
}  // namespace pagehost
