// What the catalog browser hears from the catalog's own lister when a person enters a Location
// it cannot list: the reason, at once, and a server's login asked for again when entered again;
// and which Locations are files, by the engines' rule.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "com/testing/CreateForTest.h"
#include "gdb/Catalog.h"
#include "gdb/ServerConnection.h"
#include "gdb/ServerPassword.h"
#include "gdb/Workspaces.h"
#include "gdb/testing/ScopedEnvironment.h"
#include "gdb/testing/ServerCluster.h"
#include "ui/Display.h"
#include "ui/EditorListing.h"
#include "ui/Recorder.h"
#include "ui/UserScript.h"
#include "win/testing/ScopedTempDir.h"

namespace catalog_browse_listing {

using com::testing::Create;
using gdb::testing::ScopedEnvironment;

// What the browser shows for one Location entered: the datasets listed, or why none.
struct Shown {
  std::vector<ui::ListedItem> listed;
  std::string failure;
};

// A person who enters each Location in turn in the browser, then cancels it.
class EnteringDisplay : public ui::Display {
 public:
  explicit EnteringDisplay(std::vector<std::string> locations) : locations_(std::move(locations)) {}
  void Sync() override {}
  bool Wait(const ui::WaitPoint&) override { return false; }
  std::optional<ui::EditorAnswer> AskEditor(const std::string&, const std::string&,
                                            ui::WindowHandle) override {
    for (const std::string& location : locations_) {
      Shown one;
      one.listed = ui::ListEditorItems(location, one.failure);
      shown.push_back(std::move(one));
    }
    return ui::EditorAnswer{};
  }
  std::vector<Shown> shown;

 private:
  std::vector<std::string> locations_;
};

// A person who types each Location in turn in the browser, New dataset ticked, then cancels:
// whether the browser may take each for a file yet to be made.
class TypingDisplay : public ui::Display {
 public:
  explicit TypingDisplay(std::vector<std::string> locations) : locations_(std::move(locations)) {}
  void Sync() override {}
  bool Wait(const ui::WaitPoint&) override { return false; }
  std::optional<ui::EditorAnswer> AskEditor(const std::string&, const std::string&,
                                            ui::WindowHandle) override {
    for (const std::string& location : locations_)
      namesFile.push_back(ui::EditorPlaceNamesFile(location));
    return ui::EditorAnswer{};
  }
  std::vector<bool> namesFile;

 private:
  std::vector<std::string> locations_;
};

// The browser took any Location holding "=" for a server's, so a new file named "./a=b.gpkg"
// was said not to exist: it asks the engines' rule.
TEST(CatalogBrowseLocations, a_location_is_a_file_by_the_engines_rule) {
  ui::Script().Clear();
  ui::Records().Clear();
  const struct {
    std::string location;
    bool file;
  } cases[] = {
      {"./a=b.gpkg", true},
      {"new.gpkg", true},
      {"/d/my password=x.gpkg", true},
      {"HOST=db;DATABASE=gis", false},
      {"postgresql://db/gis", false},
  };
  std::vector<std::string> locations;
  for (const auto& c : cases) locations.push_back(c.location);
  auto dialog = Create<ICatalogBrowseDialog>(gdb::kClsidCatalogBrowseDialog);
  TypingDisplay person(locations);
  ui::ScopedDisplay shown(&person);
  com::ComPtr<IEnumGxObject> chosen;
  VARIANT_BOOL ok = VARIANT_TRUE;
  EXPECT_EQ(dialog->DoModal(0, chosen.ReleaseAndGetAddressOf(), &ok), S_OK);
  ASSERT_EQ(person.namesFile.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(person.namesFile[i], cases[i].file) << cases[i].location;
}

class CatalogBrowseListingTest : public gdb::testing::ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    if (!cluster_) return;
    ui::Script().Clear();
    ui::Records().Clear();
  }
  void TearDown() override { gdb::SetServerPasswordSource({}); }

  // Browses, as the designer's File > Open does: one round of asking for passwords, the person
  // entering `locations`; `answers` are the person's at each password prompt, in turn (then
  // Cancel).
  std::vector<Shown> Browse(const std::vector<std::string>& locations,
                            const std::vector<std::optional<std::string>>& answers) {
    asks_ = 0;
    gdb::SetServerPasswordSource([this, answers](const std::string&, const std::string&) {
      const size_t ask = static_cast<size_t>(asks_++);
      return ask < answers.size() ? answers[ask] : std::nullopt;
    });
    const gdb::ServerPasswordRound round;
    auto dialog = Create<ICatalogBrowseDialog>(gdb::kClsidCatalogBrowseDialog);
    EnteringDisplay person(locations);
    ui::ScopedDisplay shown(&person);
    com::ComPtr<IEnumGxObject> chosen;
    VARIANT_BOOL ok = VARIANT_TRUE;
    EXPECT_EQ(dialog->DoModal(0, chosen.ReleaseAndGetAddressOf(), &ok), S_OK);
    return person.shown;
  }

  int asks_ = 0;
  win::testing::ScopedTempDir dir_;
};

TEST_F(CatalogBrowseListingTest, a_location_that_lists_nothing_says_why) {
  gdb::testing::ServerSchema schema(*cluster_);
  const std::string server = gdb::ServerConnectionText(schema.Connection());
  // No password where the client library looks: the person is asked.
  ScopedEnvironment password("PGPASSWORD", std::nullopt);
  ScopedEnvironment file("PGPASSFILE", cluster_->Folder() + "/no-password-file");
  const std::string book = dir_.Path() + "/book.raw";
  std::ofstream(book) << "JOB    NM SURVEY   \n";
  const std::string wrong = "wrong-" + cluster_->Password();
  const struct {
    const char* what;
    std::string location;
    std::vector<std::optional<std::string>> answers;
    int asks;
    std::string reason;  // what the reason says, after "Could not log in ..." for a login
  } cases[] = {
      {"cancelled at the prompt", server, {std::nullopt}, 1, "no password supplied"},
      {"three wrong passwords", server, {wrong, wrong, wrong}, 3, "password authentication failed"},
      {"a field book", book, {}, 0, "'" + book + "': file is not a database"},
      {"not found", dir_.Path() + "/none.gpkg", {}, 0, "does not exist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Shown> shown = Browse({c.location}, c.answers);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].listed.empty());
    EXPECT_NE(shown[0].failure.find(c.reason), std::string::npos) << shown[0].failure;
    EXPECT_EQ(shown[0].failure.find(wrong), std::string::npos) << shown[0].failure;
    EXPECT_EQ(asks_, c.asks);
  }
}

// The open keeps one round of asking, yet the Location entered again is asked for again, and
// the password then given lists the geodatabase.
TEST_F(CatalogBrowseListingTest, a_server_location_entered_again_after_a_cancel_asks_again) {
  gdb::testing::ServerSchema schema(*cluster_);
  const std::string server = gdb::ServerConnectionText(schema.Connection());
  gdb::CreateWorkspace(server);
  ScopedEnvironment password("PGPASSWORD", std::nullopt);
  ScopedEnvironment file("PGPASSFILE", cluster_->Folder() + "/no-password-file");
  const std::vector<Shown> shown = Browse({server, server}, {std::nullopt, cluster_->Password()});
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[0].failure.find("no password supplied"), std::string::npos) << shown[0].failure;
  EXPECT_EQ(shown[1].failure, "");
  EXPECT_EQ(asks_, 2);
}

}  // namespace catalog_browse_listing
