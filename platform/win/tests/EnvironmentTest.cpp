// Environment: overrides, %NAME% expansion and the names of user, machine and temporary folder.
#include "win/Environment.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "win/testing/ScopedServices.h"

namespace win {
namespace {

// `services_` is built before SetUp runs, so the overrides are laid over services at their
// defaults.
class EnvironmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetEnvironmentOverride("Root", "/opt/corvane");
    SetEnvironmentOverride("EMPTY", "");
    // Unsetting hides the variable even when the process has one; it does not let the process's
    // value show through.
    UnsetEnvironmentOverride("PATH");
  }
  testing::ScopedServices services_;
};

TEST_F(EnvironmentTest, overrides_come_before_the_process_environment) {
  EXPECT_EQ(GetEnvironmentVariable("ROOT"), "/opt/corvane") << "names ignore case";
  EXPECT_EQ(GetEnvironmentVariable("PATH"), std::nullopt) << "unset for this test";
  // The reader takes the place of the process environment, so HOME is not found even where the
  // process has it.
  services_->readEnvironment = [](const std::string& name) -> std::optional<std::string> {
    return name == "FROM_READER" ? std::optional<std::string>("yes") : std::nullopt;
  };
  EXPECT_EQ(GetEnvironmentVariable("FROM_READER"), "yes");
  EXPECT_EQ(GetEnvironmentVariable("HOME"), std::nullopt);
}

// Stands outside the fixture because that one hides PATH, which this test reads from the real
// environment.
TEST(EnvironmentDefaultTest, process_environment_names_ignore_case) {
  testing::ScopedServices services;
  const char* path = std::getenv("PATH");
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(GetEnvironmentVariable("pAtH"), path);
}

TEST_F(EnvironmentTest, buffer_form_reports_the_size_needed) {
  // Exactly the 12 characters of the value and its NUL. Success returns the length without the
  // NUL, 12; a buffer of 12 is one short and returns the size needed, 13.
  char buffer[13];
  EXPECT_EQ(GetEnvironmentVariable("Root", buffer, sizeof buffer), 12u);
  EXPECT_EQ(std::string(buffer), "/opt/corvane");
  EXPECT_EQ(GetEnvironmentVariable("Root", buffer, 12), 13u) << "with room for the NUL";
  // An empty variable and an unset one both return 0, so this form cannot tell them apart.
  EXPECT_EQ(GetEnvironmentVariable("EMPTY", buffer, sizeof buffer), 0u);
  EXPECT_EQ(GetEnvironmentVariable("PATH", buffer, sizeof buffer), 0u);
}

TEST_F(EnvironmentTest, expansion) {
  // A name that is unknown or unset stays in the text with its percent signs, while one set to
  // nothing disappears: "[%EMPTY%]" becomes "[]".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"%ROOT%\\bin", "/opt/corvane\\bin"},
      {"%UNKNOWN%\\bin", "%UNKNOWN%\\bin"},
      {"a%UNKNOWN%b%root%", "a%UNKNOWN%b/opt/corvane"},
      {"100%", "100%"},
      {"%%", "%%"},
      {"[%EMPTY%]", "[]"},
      {"%PATH%", "%PATH%"},
      {"%ROOT%%ROOT%", "/opt/corvane/opt/corvane"},
      {"", ""},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ExpandEnvironmentStrings(text), expected);
}

TEST_F(EnvironmentTest, expansion_measures_then_fills) {
  const DWORD needed = ExpandEnvironmentStrings("%ROOT%/x", nullptr, 0);
  // The 14 characters of "/opt/corvane/x" and the NUL.
  EXPECT_EQ(needed, 15u);
  // One short: the text would fit but not its NUL, so the call must return the size again and
  // leave every '#' in place.
  std::string buffer(needed - 1, '#');
  EXPECT_EQ(ExpandEnvironmentStrings("%ROOT%/x", buffer.data(), needed - 1), needed);
  EXPECT_EQ(buffer, std::string(needed - 1, '#')) << "a short buffer is not written";
  buffer.assign(needed, '#');
  EXPECT_EQ(ExpandEnvironmentStrings("%ROOT%/x", buffer.data(), needed), needed);
  // Going through c_str ends the text at the NUL written into the buffer.
  EXPECT_EQ(std::string(buffer.c_str()), "/opt/corvane/x");
}

TEST_F(EnvironmentTest, user_computer_and_temporary_folder) {
  SetEnvironmentOverride("USERNAME", "surveyor");
  SetEnvironmentOverride("COMPUTERNAME", "FIELD-PC");
  EXPECT_EQ(GetUserName(), "surveyor");
  EXPECT_EQ(GetComputerName(), "FIELD-PC");
  // A name set in the services wins over the environment variable.
  services_->userName = "set";
  services_->computerName = "SET-PC";
  EXPECT_EQ(GetUserName(), "set");
  EXPECT_EQ(GetComputerName(), "SET-PC");

  services_->tempPath = "/var/tmp/corvane";
  // A missing final slash is added; "/scratch/" below already has one and gets no second.
  EXPECT_EQ(GetTempPath(), "/var/tmp/corvane/");
  // The service's path comes before TMP, so it must be cleared for TMP to be used.
  services_->tempPath.reset();
  SetEnvironmentOverride("TMP", "/scratch/");
  EXPECT_EQ(GetTempPath(), "/scratch/");
}

// Only an absolute XDG_DATA_HOME counts; a relative or empty one is passed over, as if unset, for
// .local/share under HOME. The result ends in a slash either way.
TEST_F(EnvironmentTest, the_users_data_folder_is_xdg_data_home_else_under_home) {
  SetEnvironmentOverride("HOME", "/home/ann");
  const struct {
    const char* dataHome;  // null: unset
    const char* folder;
  } cases[] = {
      {"/data/ann", "/data/ann/"},
      {"relative/data", "/home/ann/.local/share/"},
      {"", "/home/ann/.local/share/"},
      {nullptr, "/home/ann/.local/share/"},
  };
  for (const auto& c : cases) {
    // The null case needs an explicit unset, or the value of the case before it would still be in
    // force.
    if (c.dataHome)
      SetEnvironmentOverride("XDG_DATA_HOME", c.dataHome);
    else
      UnsetEnvironmentOverride("XDG_DATA_HOME");
    EXPECT_EQ(GetUserDataFolder(), c.folder) << (c.dataHome ? c.dataHome : "unset");
  }
}

}  // namespace
}  // namespace win
