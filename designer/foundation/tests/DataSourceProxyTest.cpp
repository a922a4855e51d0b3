/*
 * Tests how data source entries and the dataset manager's list stay in step when entries are
 * created, renamed and removed. Names act as keys that ignore case, and a rename moves the entry
 * to the end of the list. The manager is a fake placed in the shared program state, which is reset
 * around each test.
 */
#include "foundation/DataSourceProxy.h"

#include <gtest/gtest.h>

#include "com/ComError.h"
#include "foundation/Resource.h"
#include "foundation/Start.h"
#include "testing/FakeDatasetManager.h"

namespace designer {
namespace {

class DataSourceProxyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The program state is global, so it is reset before and after each test to keep entries from
    // leaking into the next.
    Start::Reset();
    com::ComPtr<Resource> resource;
    ASSERT_EQ(com::MakeObject(&resource), S_OK);
    // The resource object is set up along with the manager; one test below checks the exact text
    // of an error.
    Start::Program().g_oResource = resource;
    Start::Program().g_oSchematicObjectMgr = std::make_shared<testing::FakeDatasetManager>();
    // A borrowed pointer: the program state owns the manager, so this is valid only until TearDown
    // resets it.
    manager_ = Start::Program().g_oSchematicObjectMgr.get();
  }
  void TearDown() override { Start::Reset(); }

  // Returns the names in list order, which the tests use to see where a rename puts an entry.
  std::vector<std::string> Listed() {
    std::vector<std::string> names;
    for (const auto& entry : manager_->DataSourceEntries()) names.push_back(entry->Name());
    return names;
  }

  DatasetManager* manager_ = nullptr;
};

TEST_F(DataSourceProxyTest, a_created_entry_is_listed_under_its_name_found_in_any_case) {
  auto entry = manager_->CreateDataSource("Network");
  EXPECT_EQ(entry->Name(), "Network");
  EXPECT_EQ(entry->InitialName(), "Network");
  EXPECT_EQ(manager_->DataSource("NETWORK").Get(), entry.Get());
  EXPECT_FALSE(manager_->DataSource("Other"));  // a missing key is no error
}

TEST_F(DataSourceProxyTest, the_first_name_adds_the_entry_and_a_rename_moves_it) {
  com::ComPtr<DataSourceProxy> entry;
  // Made directly rather than through the manager, so the entry starts without a name and outside
  // the list.
  ASSERT_EQ(com::MakeObject(&entry, Start::Program()), S_OK);
  EXPECT_EQ(entry->Name(), "");
  entry->SetName("Pipes");
  manager_->CreateDataSource("Valves");
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Pipes", "Valves"}));

  // The old key must be gone and the new one must find the same object. Pipes was first, and as
  // Mains it comes after Valves.
  entry->SetName("Mains");
  EXPECT_FALSE(manager_->DataSource("Pipes"));
  EXPECT_EQ(manager_->DataSource("mains").Get(), entry.Get());
  EXPECT_EQ(entry->InitialName(), "");  // only the Name changes
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Valves", "Mains"}));
}

// Even an unchanged name takes the entry out and adds it again. Its own key must not count as
// taken, whatever the case of the letters.
TEST_F(DataSourceProxyTest, its_own_name_again_or_in_other_letters_moves_it_to_the_end) {
  auto first = manager_->CreateDataSource("Pipes");
  manager_->CreateDataSource("Valves");
  first->SetName("Pipes");
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Valves", "Pipes"}));
  manager_->DataSource("valves")->SetName("VALVES");
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Pipes", "VALVES"}));
}

// A taken name used to drop the entry out of the list, so its rename never reached the dataset.
TEST_F(DataSourceProxyTest, a_taken_name_fails_with_11585_and_keeps_the_entry) {
  auto pipes = manager_->CreateDataSource("Pipes");
  manager_->CreateDataSource("Valves");
  try {
    pipes->SetName("valves");
    // Reached only if no exception was thrown; it fails the test and leaves it.
    FAIL() << "the taken name was accepted";
  } catch (const com::ComError& e) {
    EXPECT_EQ(e.Description(), "Data source 'valves' already exists");
    EXPECT_EQ(e.Source(), "DataSourceProxy.Name");
  }
  // After the refusal the entry keeps its old name, its key and its first place in the list.
  EXPECT_EQ(pipes->Name(), "Pipes");
  EXPECT_EQ(manager_->DataSource("Pipes").Get(), pipes.Get());
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Pipes", "Valves"}));
  // Creating an entry is held to the same rule as renaming: "PIPES" collides with "Pipes".
  EXPECT_THROW(manager_->CreateDataSource("PIPES"), com::ComError);
  EXPECT_EQ(Listed().size(), 2u);
}

TEST_F(DataSourceProxyTest, the_list_adds_each_key_once_and_removes_by_key_or_entry) {
  auto pipes = manager_->CreateDataSource("Pipes");
  auto valves = manager_->CreateDataSource("Valves");
  // The key decides, not the entry: valves is offered under a key that pipes already holds, so
  // pipes stays.
  manager_->AddDataSource(valves.Get(), "PIPES");  // key present: nothing changes
  EXPECT_EQ(manager_->DataSource("Pipes").Get(), pipes.Get());
  // Removing an absent key is silently accepted.
  manager_->RemoveDataSource("absent");
  manager_->RemoveDataSource("pipes");
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Valves"}));
  manager_->DeleteDataSource(pipes.Get());  // not listed: ignored
  manager_->DeleteDataSource(valves.Get());
  EXPECT_TRUE(Listed().empty());
}

}  // namespace
}  // namespace designer
