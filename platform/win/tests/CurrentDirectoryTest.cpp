// CurrentDirectory: recorded in Services for tests, the process's own otherwise.
#include "win/CurrentDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "win/testing/ScopedServices.h"

namespace win {
namespace {

TEST(CurrentDirectoryTest, a_recorded_directory_is_read_and_set_without_moving_the_process) {
  testing::ScopedServices services;
  // Noted before anything is set, to show at the end that only the record changed.
  const auto processDirectory = std::filesystem::current_path();
  services->currentDirectory = "C:\\start";
  EXPECT_EQ(GetCurrentDirectory(), "C:\\start");
  // A recorded path is accepted without having to exist on the machine running the test.
  EXPECT_TRUE(SetCurrentDirectory("C:\\p"));
  EXPECT_EQ(GetCurrentDirectory(), "C:\\p");
  EXPECT_FALSE(SetCurrentDirectory("")) << "an empty path is refused";
  EXPECT_EQ(GetCurrentDirectory(), "C:\\p");
  EXPECT_EQ(std::filesystem::current_path(), processDirectory);
}

// With nothing recorded, calls reach the real process, so the folder asked for must be one that
// does not exist; the refusal has to leave the process where it was.
TEST(CurrentDirectoryTest,
     without_a_record_the_process_directory_is_read_and_a_missing_one_refused) {
  testing::ScopedServices services;
  EXPECT_EQ(GetCurrentDirectory(), std::filesystem::current_path().string());
  EXPECT_FALSE(SetCurrentDirectory("/no/such/folder/anywhere"));
  EXPECT_EQ(GetCurrentDirectory(), std::filesystem::current_path().string());
}

TEST(CurrentDirectoryTest, the_drive_is_kept_as_a_letter) {
  testing::ScopedServices services;
  // Zero stands for no drive set yet.
  EXPECT_EQ(GetCurrentDrive(), 0);
  SetCurrentDrive('C');
  EXPECT_EQ(GetCurrentDrive(), 'C');
}

}  // namespace
}  // namespace win
