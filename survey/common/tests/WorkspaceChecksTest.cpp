/*
 * Exercises the workspace edit check and the connection comparison from outside, through their
 * results and side effects. The edit check runs against the base fixture's workspace, whose calls
 * are logged and can be made to fail, and against a fake that refuses without a reason. Message
 * boxes are read back from the UI recorder, and COM error information from the calling thread.
 * Both outlive a single check, so they are cleared around each fixture test. The comparison runs
 * on fakes holding nothing but connection properties, then on real geodatabase directories.
 */
#include "survey/common/WorkspaceChecks.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "com/ComPtr.h"
#include "com/ErrorInfo.h"
#include "com/Object.h"
#include "com/PropertySet.h"
#include "gdb/ResultCodes.h"
#include "gdb/WorkspaceInterfaces.h"
#include "gdb/Workspaces.h"
#include "gdb/testing/EditableWorkspaceTest.h"
#include "survey/common/ErrorInformation.h"
#include "ui/Application.h"
#include "ui/Recorder.h"
#include "win/testing/ScopedTempDir.h"

namespace {

using com::ComPtr;

// Must equal the text of string 8102 in the module passed to the check, since the tests compare
// box titles with it.
constexpr const char* kTitle = "Unable to check the workspace";  // string 8102
constexpr win::UINT kTitleId = 8102;

// A workspace whose data source refuses editing without saying why: no error information.
class SilentlyRefusingWorkspace : public com::ComObject<IWorkspaceEdit>,
                                  public IVersionedWorkspace {
 public:
  explicit SilentlyRefusingWorkspace(bool versioned) : versioned_(versioned) {}
  // Both bases bring in IUnknown, so these three forwards give either interface pointer the same
  // identity and one shared reference count.
  HRESULT QueryInterface(REFIID iid, void** ppv) override {
    return ComObject::QueryInterface(iid, ppv);
  }
  ULONG AddRef() override { return ComObject::AddRef(); }
  ULONG Release() override { return ComObject::Release(); }

  // Fails without calling SetErrorInfo, so the caller finds only the HRESULT and has to compose
  // its own explanation.
  HRESULT StartEditing(VARIANT_BOOL) override { return E_ACCESSDENIED; }
  HRESULT StopEditing(VARIANT_BOOL) override { return gdb::kNotEditing; }
  HRESULT IsBeingEdited(VARIANT_BOOL* beingEdited) override {
    *beingEdited = VARIANT_FALSE;
    return S_OK;
  }
  HRESULT StartEditOperation() override { return gdb::kNotEditing; }
  HRESULT StopEditOperation() override { return gdb::kNotEditing; }
  HRESULT AbortEditOperation() override { return gdb::kNotEditing; }
  HRESULT DefaultVersionName(com::Bstr* name) override {
    *name = com::Bstr("SDE.DEFAULT");
    return S_OK;
  }

 protected:
  HRESULT QueryFallback(REFIID iid, void** ppv) override {
    // The class derives from IVersionedWorkspace in either case; the flag decides whether a query
    // admits it. The cast matters because the second base lies at another address, which a plain
    // `this` stored through void** would miss.
    if (versioned_ && iid == IVersionedWorkspace::kIid) {
      *ppv = static_cast<IVersionedWorkspace*>(this);
      // The pointer handed out carries a reference that the caller releases.
      AddRef();
      return S_OK;
    }
    return ComObject::QueryFallback(iid, ppv);
  }

 private:
  bool versioned_;
};

// A workspace reached through a connection with the given properties.
class ConnectedWorkspace : public com::ComObject<IDataWorkspace> {
 public:
  explicit ConnectedWorkspace(std::vector<std::pair<std::string, com::Variant>> properties)
      : properties_(std::move(properties)) {}
  HRESULT ConnectionProperties(IPropertySet** properties) override {
    // Every call builds a fresh set. The local reference ends on return, leaving the caller with
    // the one from QueryInterface.
    ComPtr<com::PropertySet> set;
    com::MakeObject(&set);
    for (const auto& [name, value] : properties_) set->SetValue(com::Bstr(name), value);
    return set->QueryInterface(IPropertySet::kIid, reinterpret_cast<void**>(properties));
  }
  // These members fail, so a comparison of two such workspaces can rest only on their connection
  // properties.
  HRESULT Type(int32_t*) override { return E_NOTIMPL; }
  HRESULT PathName(com::Bstr*) override { return E_NOTIMPL; }
  HRESULT DatasetNames(int32_t, IEnumDatasetNames**) override { return E_NOTIMPL; }
  HRESULT Datasets(int32_t, IEnumDataset**) override { return E_NOTIMPL; }

 private:
  std::vector<std::pair<std::string, com::Variant>> properties_;
};

class CheckWorkspaceEditableTest : public gdb::testing::EditableWorkspaceTest {
 protected:
  void SetUp() override {
    EditableWorkspaceTest::SetUp();
    // Comes after the base set-up, so that boxes or errors left by it are not counted against the
    // test.
    ui::App().Reset();
    SetErrorInfo(0, nullptr);
  }
  void TearDown() override {
    ui::App().Reset();
    SetErrorInfo(0, nullptr);
  }

  HRESULT Check(IUnknown* workspace, bool showMessage = true) {
    return survey::CheckWorkspaceEditable(workspace, &editable_, module_, kTitleId, showMessage);
  }

  // GetErrorInfo takes the error object off the thread, so it is put back; asking twice gives the
  // same answer.
  bool ThreadHasError() {
    ComPtr<IErrorInfo> error;
    GetErrorInfo(0, error.ReleaseAndGetAddressOf());
    if (error) SetErrorInfo(0, error.Get());
    return static_cast<bool>(error);
  }

  win::HMODULE module_ = win::GetModuleHandle("SurveyCommonTest");
  // Starts at -1, which is neither answer (0 or 1), so an expectation also proves that the check
  // wrote its output.
  int32_t editable_ = -1;
};

// Covers both starting states: with no session open, the check opens and closes a trial one; with
// a session already open, that session must survive.
TEST_F(CheckWorkspaceEditableTest, editable_workspace_is_left_as_it_was) {
  EXPECT_EQ(Check(workspace_.Get()), S_OK);
  EXPECT_EQ(editable_, 1);
  // Preset to the opposite of the expected value, so a call that wrote nothing would fail the
  // test.
  VARIANT_BOOL editing = VARIANT_TRUE;
  edit_->IsBeingEdited(&editing);
  EXPECT_EQ(editing, VARIANT_FALSE);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"StartEditing(false)", "StopEditing(false)"}));

  edit_->StartEditing(VARIANT_TRUE);
  editable_ = -1;
  EXPECT_EQ(Check(workspace_.Get()), S_OK);
  EXPECT_EQ(editable_, 1);
  edit_->IsBeingEdited(&editing);
  EXPECT_EQ(editing, VARIANT_TRUE);
  EXPECT_TRUE(ui::Records().messageBoxes.empty());
}

// The prompt is the fixed sentence, a blank line, then the description that came with the refusal.
TEST_F(CheckWorkspaceEditableTest, refusal_with_error_information_shows_its_description) {
  testing_->QueueResult("StartEditing", E_ACCESSDENIED);
  EXPECT_EQ(Check(workspace_.Get()), E_ACCESSDENIED);
  EXPECT_EQ(editable_, 0);
  const auto& boxes = ui::Records().messageBoxes;
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].prompt, "Unable to edit Workspace.\n\nStartEditing was refused");
  EXPECT_EQ(boxes[0].title, kTitle);
  // Showing the message uses up the thread's error; the silent variant below leaves it for the
  // caller.
  EXPECT_FALSE(ThreadHasError());
}

TEST_F(CheckWorkspaceEditableTest, refusal_without_error_information_shows_a_hint) {
  struct Case {
    bool versioned;
    const char* prompt;
  };
  const Case cases[] = {
      {true,
       "Unable to edit Workspace.\n\nCheck to see that the data is registered as versioned \n"
       "and that you have update permissions."},
      {false,
       "Unable to edit Workspace.\n\nCheck to see that you have appropriate permissions \n"
       "and in case of a personal database that the file is \nnot write protected."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.versioned ? "versioned" : "plain");
    // Clears the previous case's box; otherwise the second case would count two.
    ui::App().Reset();
    ComPtr<SilentlyRefusingWorkspace> refusing;
    ASSERT_EQ(com::MakeObject(&refusing, c.versioned), S_OK);
    // A direct conversion to IUnknown would be ambiguous between the two bases, so one path is
    // chosen.
    EXPECT_EQ(Check(static_cast<IWorkspaceEdit*>(refusing.Get())), E_ACCESSDENIED);
    EXPECT_EQ(editable_, 0);
    const auto& boxes = ui::Records().messageBoxes;
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, c.prompt);
    EXPECT_EQ(boxes[0].title, kTitle);
  }
}

TEST_F(CheckWorkspaceEditableTest, refusal_without_message_keeps_the_error) {
  testing_->QueueResult("StartEditing", E_ACCESSDENIED);
  EXPECT_EQ(Check(workspace_.Get(), false), E_ACCESSDENIED);
  EXPECT_EQ(editable_, 0);
  EXPECT_TRUE(ui::Records().messageBoxes.empty());
  EXPECT_TRUE(ThreadHasError());
}

TEST_F(CheckWorkspaceEditableTest, no_workspace_edit_interface) {
  ComPtr<com::PropertySet> notAWorkspace;
  com::MakeObject(&notAWorkspace);
  EXPECT_EQ(Check(static_cast<IPropertySet*>(notAWorkspace.Get())), E_FAIL);
  EXPECT_EQ(editable_, 0);
  // The preceding check left 0, which would hide a null workspace that skipped the output.
  editable_ = -1;
  EXPECT_EQ(Check(nullptr), E_FAIL);
  EXPECT_EQ(editable_, 0);
  EXPECT_EQ(survey::CheckWorkspaceEditable(workspace_.Get(), nullptr, module_, kTitleId, true),
            E_POINTER);
}

ComPtr<IDataWorkspace> Connected(std::vector<std::pair<std::string, com::Variant>> properties) {
  ComPtr<ConnectedWorkspace> workspace;
  com::MakeObject(&workspace, std::move(properties));
  return ComPtr<IDataWorkspace>(workspace.Get());
}

TEST(SameConnectionProperties, compares_every_name_but_the_password) {
  using Properties = std::vector<std::pair<std::string, com::Variant>>;
  struct Case {
    const char* name;
    Properties first, second;
    bool same;
  };
  // The last three rows fix the limits of the password exemption. In both password/user rows the
  // counts agree at two and SERVER matches, so only USER, missing from one side, tells them apart;
  // the mirrored rows require lookups in both directions. The exemption needs the exact spelling
  // PASSWORD: "Password" compares as an ordinary property, so "a" against "b" differs.
  const Case cases[] = {
      {"passwords differ",
       {{"SERVER", "gis1"}, {"PASSWORD", "a"}},
       {{"SERVER", "gis1"}, {"PASSWORD", "b"}},
       true},
      {"order and letter case of names",
       {{"SERVER", "gis1"}, {"USER", "sam"}},
       {{"user", "sam"}, {"server", "gis1"}},
       true},
      {"numbers across types", {{"INSTANCE", int32_t{5151}}}, {{"INSTANCE", 5151.0}}, true},
      {"both null", {{"VERSION", com::Variant::Null()}}, {{"VERSION", com::Variant::Null()}}, true},
      {"one null", {{"VERSION", com::Variant::Null()}}, {{"VERSION", "SDE.DEFAULT"}}, false},
      {"values differ", {{"SERVER", "gis1"}}, {{"SERVER", "gis2"}}, false},
      {"counts differ", {{"SERVER", "gis1"}}, {{"SERVER", "gis1"}, {"USER", "sam"}}, false},
      // As written only the first set's names were looked up, which called these one.
      {"password against user",
       {{"SERVER", "gis1"}, {"PASSWORD", "a"}},
       {{"SERVER", "gis1"}, {"USER", "sam"}},
       false},
      {"user against password",
       {{"SERVER", "gis1"}, {"USER", "sam"}},
       {{"SERVER", "gis1"}, {"PASSWORD", "a"}},
       false},
      {"password case counts",
       {{"SERVER", "gis1"}, {"Password", "a"}},
       {{"SERVER", "gis1"}, {"Password", "b"}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The temporary pointers live until the end of the full expression, which keeps the raw ones
    // valid during the call.
    EXPECT_EQ(survey::SameConnectionProperties(Connected(c.first).Get(), Connected(c.second).Get()),
              c.same);
  }
  ComPtr<IDataWorkspace> one = Connected({{"SERVER", "gis1"}});
  EXPECT_FALSE(survey::SameConnectionProperties(one.Get(), nullptr));
  EXPECT_FALSE(survey::SameConnectionProperties(nullptr, one.Get()));
}

TEST(SameConnectionProperties, geodatabase_files) {
  // Declared first, hence destroyed last: the workspaces are released before their directory goes.
  win::testing::ScopedTempDir dir;
  ComPtr<IDataWorkspace> a = gdb::CreateWorkspace(dir.Path() + "/a.gdb");
  ComPtr<IDataWorkspace> b = gdb::CreateWorkspace(dir.Path() + "/b.gdb");
  EXPECT_TRUE(
      survey::SameConnectionProperties(a.Get(), gdb::OpenWorkspace(dir.Path() + "/a.gdb").Get()));
  EXPECT_FALSE(survey::SameConnectionProperties(a.Get(), b.Get()));
}

}  // namespace
