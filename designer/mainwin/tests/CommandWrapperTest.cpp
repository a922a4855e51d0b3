/*
 * Tests how command texts become command objects, how those objects are cached, and what callers
 * get when no object can be made. Each test works on its own wrapper and a new project held in the
 * global program state. Creation failures are injected for the command class, to tell the method
 * that throws from those that answer with a default or an error text. The last test covers
 * CreateCommandWrapper, which replaces the global cache.
 */
#include "mainwin/CommandWrapper.h"

#include <gtest/gtest.h>

#include <memory>

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/FailureInjection.h"
#include "foundation/Start.h"
#include "mainwin/VXO.h"
#include "schematic/Classes.h"

namespace designer {
namespace {

// The program state and the injected failures outlive a test, so both are cleared at its end;
// otherwise a failure set in one test would reach the next.
class CommandWrapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Start::Reset();
    ASSERT_EQ(com::CreateObject(schematic::kClsidVxProject, &Start::Program().g_oProject), S_OK);
  }
  void TearDown() override {
    com::testing::ResetCreationFailures();
    com::testing::ClearFailures();
    Start::Reset();
  }
  static std::string Text(const com::ComPtr<IVxCommand>& command,
                          HRESULT (IVxCommand::*member)(com::Bstr*)) {
    com::Bstr text;
    EXPECT_EQ((command.Get()->*member)(&text), S_OK);
    return text.str();
  }

  CommandWrapper wrapper_;
};

TEST_F(CommandWrapperTest, a_command_text_splits_at_its_first_hash) {
  // Only the first hash separates: "A#b#c" keeps "b#c" whole as its parameter. A trailing hash and
  // no hash at all both give an empty parameter.
  const struct {
    const char* text;
    const char* name;
    const char* parameter;
  } cases[] = {
      {"CommandSymmetry#ovraVxNoSymmetry", "CommandSymmetry", "ovraVxNoSymmetry"},
      {"A#b#c", "A", "b#c"},
      {"A#", "A", ""},
      {"#x", "", "x"},
      {"CommandFitAll", "CommandFitAll", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto command = wrapper_.GetCommandVXG(c.text);
    ASSERT_TRUE(command);
    EXPECT_EQ(Text(command, &IVxCommand::Name), c.name);
    EXPECT_EQ(Text(command, &IVxCommand::Parameter), c.parameter);
  }
}

TEST_F(CommandWrapperTest, texts_differing_in_case_share_one_object_until_a_new_cache) {
  auto first = wrapper_.GetCommand("CommandFitAll");
  EXPECT_EQ(wrapper_.GetCommand("COMMANDFITALL").Get(), first.Get());
  EXPECT_EQ(wrapper_.Count(), 1u);
  CommandWrapper renewed;
  // The first object is still held here, so the new one cannot have been given the same address by
  // chance.
  EXPECT_NE(renewed.GetCommand("CommandFitAll").Get(), first.Get());
}

TEST_F(CommandWrapperTest, reserved_texts_the_empty_text_and_no_project_have_no_object) {
  for (const char* text : {"Undo", "Redo", "LayoutExecute", "LayoutEditParams", ""}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(wrapper_.GetCommand(text));
    EXPECT_FALSE(wrapper_.IsCommandEnabled(text));
    EXPECT_FALSE(wrapper_.IsCommandChecked(text));
    EXPECT_EQ(wrapper_.GetCommandStatus(text), text);
    EXPECT_EQ(wrapper_.GetCommandToolTip(text), text);
    // There is nothing to compare: the call passes by returning, since an exception would fail the
    // test.
    wrapper_.ExecuteCommand(text);
  }
  auto lower = wrapper_.GetCommand("undo");  // compared with case: a command of that name
  ASSERT_TRUE(lower);
  EXPECT_EQ(Text(lower, &IVxCommand::Name), "undo");
  Start::Program().g_oProject.Reset();
  EXPECT_FALSE(CommandWrapper().GetCommand("CommandFitAll"));
}

TEST_F(CommandWrapperTest, a_failed_creation_is_reported_retried_and_never_cached) {
  // The failure stays in force until the same class is set to S_OK below, so all calls in between
  // meet it.
  com::testing::FailCreation(schematic::kClsidVxCommand, E_OUTOFMEMORY);
  try {
    wrapper_.GetCommandVXG("CommandFitAll");
    FAIL() << "no failure";
  } catch (const com::ComError& e) {
    EXPECT_EQ(e.Number(), E_OUTOFMEMORY);
    EXPECT_EQ(e.Source(), "CommandWrapper.GetCommandVXG");
    EXPECT_NE(e.Description().find(": CommandFitAll"), std::string::npos) << e.Description();
  }
  // Unlike GetCommandVXG, these methods do not throw: the two queries answer false, and the status
  // and tooltip return the error text behind the method's name in parentheses.
  EXPECT_FALSE(wrapper_.IsCommandEnabled("CommandFitAll"));
  EXPECT_FALSE(wrapper_.IsCommandChecked("CommandFitAll"));
  const std::string status = wrapper_.GetCommandStatus("CommandFitAll");
  // A backward search from position 0 can match only at the start, so this checks the prefix.
  EXPECT_EQ(status.rfind("(GetCommandStatus) ", 0), 0u) << status;
  EXPECT_NE(status.find(": CommandFitAll"), std::string::npos);
  EXPECT_EQ(wrapper_.GetCommandToolTip("CommandFitAll").rfind("(GetCommandToolTip) ", 0), 0u);
  wrapper_.ExecuteCommand("CommandFitAll");  // nothing to execute
  // A cached failure would count here and would keep the last call from succeeding once creation
  // works again.
  EXPECT_EQ(wrapper_.Count(), 0u);
  com::testing::FailCreation(schematic::kClsidVxCommand, S_OK);
  EXPECT_TRUE(wrapper_.GetCommand("CommandFitAll"));
}

TEST_F(CommandWrapperTest, the_command_cache_is_renewed_only_while_a_project_exists) {
  Start::Program().g_oProject.Reset();  // from no project until the application object makes one
  CreateCommandWrapper();
  EXPECT_FALSE(Start::Program().g_oCommandWrapper);

  // With neither a project nor an application object, an existing cache is left in place, neither
  // cleared nor replaced.
  auto kept = std::make_shared<CommandWrapper>();
  Start::Program().g_oCommandWrapper = kept;
  CreateCommandWrapper();
  EXPECT_EQ(Start::Program().g_oCommandWrapper, kept);

  Start::Program().g_oVXO = std::make_shared<VXO>();
  CreateCommandWrapper();
  // Holding the earlier caches in first and kept keeps their addresses taken, so the inequalities
  // below prove a new object.
  auto first = Start::Program().g_oCommandWrapper;
  CreateCommandWrapper();
  EXPECT_NE(Start::Program().g_oCommandWrapper, first);
  EXPECT_NE(Start::Program().g_oCommandWrapper, kept);
  EXPECT_EQ(Start::Program().g_oCommandWrapper->Count(), 0u);
}

}  // namespace
}  // namespace designer
