/*
 * Registers and unregisters a test COM server through RunRegsvr, then checks the outcome from this
 * process: by creating the widget, by reading the registry keys and by the exit status. Each test
 * first sets up a registry root of its own and hands its path to RunRegsvr, so that both sides
 * work on the same registry. The remaining tests pass arguments that must fail or only print the
 * usage.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestWidget.h"
#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/ComponentCategories.h"
#include "hosts/testing/ServerRegistration.h"
#include "win/RegistryKey.h"
#include "win/testing/NoFileKinds.h"
#include "win/testing/ScopedRegistryRoot.h"
#include "win/testing/ScopedTempDir.h"
#include "win/testing/ScopedWorkingDirectory.h"

namespace {

using hosts::testing::RunRegsvr;

bool ClassKeyExists(const std::string& path) {
  return win::RegistryKeyExists(win::HKEY_CLASSES_ROOT, path);
}

TEST(Regsvr, server_registered_elsewhere_is_created_here_and_unregistered) {
  win::testing::ScopedRegistryRoot root;
  ASSERT_EQ(RunRegsvr(root.Path(), {"/s", HOSTS_TEST_SERVER_PATH}), 0);

  // Created by ProgID (through CurVer) and by CLSID from the persisted registry.
  com::ComPtr<ITestWidget> byProgId, byClsid;
  ASSERT_EQ(com::CreateObject("ovraTest.Widget", &byProgId), S_OK);
  // The CLSID path needs no ProgID keys, so the two creations check separate parts of the
  // registration.
  ASSERT_EQ(com::CreateObject(CLSID_TestWidget, &byClsid), S_OK);
  LONG twice = 0;
  EXPECT_EQ(byClsid->Twice(21, &twice), S_OK);
  EXPECT_EQ(twice, 42);
  com::Bstr progId;
  EXPECT_EQ(ProgIDFromCLSID(CLSID_TestWidget, &progId), S_OK);
  EXPECT_EQ(progId, "ovraTest.Widget.1");

  // The chained error raised in the server is read by the host.
  EXPECT_EQ(byProgId->Fail(), E_FAIL);
  // COM keeps the error info per thread and a later call may replace it, so it is read straight
  // after the failing call.
  com::ComError error = com::ComError::FromErrorInfo(E_FAIL);
  EXPECT_EQ(error.Description(), "Twice failed: The value is out of range.");
  EXPECT_EQ(error.Source(), "ovraTest.Widget.1");

  EXPECT_EQ(com::ClassesOfCategory(CATID_TestWidgets), std::vector<CLSID>{CLSID_TestWidget});
  win::RegistryKey server = win::RegistryKey::Open(
      win::HKEY_CLASSES_ROOT, "CLSID\\{6A0C1E53-3B7D-4E0A-9C51-2B8E7F0D4A11}\\InprocServer32");
  EXPECT_EQ(server.GetString(""), std::optional<std::string>(HOSTS_TEST_SERVER_PATH));
  EXPECT_EQ(server.GetString("ThreadingModel"), std::optional<std::string>("Apartment"));
  server.Close();

  ASSERT_EQ(RunRegsvr(root.Path(), {"/u", "/s", HOSTS_TEST_SERVER_PATH}), 0);
  EXPECT_FALSE(ClassKeyExists("ovraTest.Widget.1"));
  EXPECT_FALSE(ClassKeyExists("ovraTest.Widget"));
  EXPECT_FALSE(ClassKeyExists("CLSID\\{6A0C1E53-3B7D-4E0A-9C51-2B8E7F0D4A11}"));
  EXPECT_FALSE(ClassKeyExists("Component Categories\\{6A0C1E54-3B7D-4E0A-9C51-2B8E7F0D4A11}"));
  EXPECT_TRUE(ClassKeyExists("CLSID"));  // NoRemove
  EXPECT_TRUE(com::ClassesOfCategory(CATID_TestWidgets).empty());
}

TEST(Regsvr, relative_path_registers_for_any_directory_and_unregistering_ends_creation) {
  win::testing::ScopedRegistryRoot root;
  // The relative path is worked out from the first folder, where the registration runs; the second
  // is only where the host later works.
  win::testing::ScopedTempDir registeredFrom, hostDirectory;
  const std::string relative =
      std::filesystem::relative(HOSTS_TEST_SERVER_PATH, registeredFrom.Path()).string();
  ASSERT_EQ(RunRegsvr(root.Path(), {"/s", relative}, registeredFrom.Path()), 0);
  win::RegistryKey server = win::RegistryKey::Open(
      win::HKEY_CLASSES_ROOT, "CLSID\\{6A0C1E53-3B7D-4E0A-9C51-2B8E7F0D4A11}\\InprocServer32");
  // The registry must hold the full path, since a relative one would be resolved against the
  // directory of whichever process creates the class.
  EXPECT_EQ(
      server.GetString(""),
      std::optional<std::string>(std::filesystem::path(HOSTS_TEST_SERVER_PATH).lexically_normal()));
  server.Close();

  win::testing::ScopedWorkingDirectory host(hostDirectory.Path());
  com::ComPtr<ITestWidget> widget;
  ASSERT_EQ(com::CreateObject("ovraTest.Widget", &widget), S_OK);
  widget.Reset();

  // Loading the server made its class known in this process only through the registry.
  ASSERT_EQ(RunRegsvr(root.Path(), {"/u", "/s", relative}, registeredFrom.Path()), 0);
  // The two results differ by the lookup that fails: the ProgID no longer leads to a CLSID, while
  // a CLSID given directly is a class that is not registered.
  EXPECT_EQ(com::CreateObject("ovraTest.Widget", &widget), CO_E_CLASSSTRING);
  EXPECT_EQ(com::CreateObject(CLSID_TestWidget, &widget), REGDB_E_CLASSNOTREG);
}

// A FIFO named as the library held the loader until someone wrote to it.
TEST(Regsvr, a_library_name_that_is_no_file_fails_to_load_at_once) {
  win::testing::ScopedRegistryRoot root;
  win::testing::ScopedTempDir dir;
  const std::string library = dir.File("server.so");
  win::testing::ForEachNoFileKind(library, [&](const std::string&) {
    // Status 3 tells a library that would not load from arguments that were refused, which give 2
    // below.
    EXPECT_EQ(RunRegsvr(root.Path(), {"/s", library}), 3);
  });
}

TEST(Regsvr, bad_arguments_and_missing_library_fail) {
  win::testing::ScopedRegistryRoot root;
  EXPECT_NE(RunRegsvr(root.Path(), {}), 0);
  EXPECT_NE(RunRegsvr(root.Path(), {"/s", "/nonexistent/library.so"}), 0);
}

// An option is never taken for a library to load: --help gives the usage, others refuse.
TEST(Regsvr, help_gives_the_usage_and_an_unknown_option_is_refused_without_loading) {
  win::testing::ScopedRegistryRoot root;
  const struct {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{"--help"}, 0},
      {{"/u", "--help"}, 0},
      {{"--version"}, 2},
      {{"/s", "--unregister", HOSTS_TEST_SERVER_PATH}, 2},
      {{HOSTS_TEST_SERVER_PATH, HOSTS_TEST_SERVER_PATH}, 2},
  };
  // Help wins even after /u and without a library, while an unknown option is refused although a
  // loadable library follows it. Two libraries in one call are refused as well.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front());
    EXPECT_EQ(RunRegsvr(root.Path(), c.args), c.status);
  }
  // Two of the cases name the real server, so a run that loaded and registered it before refusing
  // would leave this key behind.
  EXPECT_FALSE(ClassKeyExists("ovraTest.Widget"));
}

}  // namespace
