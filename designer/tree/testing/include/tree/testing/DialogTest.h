// DialogTest: an object dialog opened as the project editor opens it: the editor loaded over a
// new project, the dialog's default instance with the editor as container, shown modally over
// the editor while the queued user actions run.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/FailureInjection.h"
#include "com/Variant.h"
#include "schematic/UserDataKey.h"
#include "tree/testing/ProjectEditorTest.h"
#include "ui/Application.h"
#include "ui/Constants.h"
#include "ui/MessageBox.h"
#include "ui/Recorder.h"
#include "ui/ScriptedActions.h"
#include "ui/UserScript.h"

namespace designer::testing {

template <class Dialog>
class DialogTest : public ProjectEditorTest {
 protected:
  void SetUp() override {
    ProjectEditorTest::SetUp();
    Loaded();
    Start::Program().g_oVXO->SetModified(false);
  }
  void TearDown() override {
    com::testing::ClearFailures();
    ProjectEditorTest::TearDown();
  }

  Dialog& Instance() { return ui::App().template DefaultInstance<Dialog>(); }

  // Queues the user's actions, then opens the dialog over the editor.
  Dialog& Open(const std::vector<ui::FormAction>& actions) {
    Dialog& dialog = Instance();
    for (const ui::FormAction& action : actions) ui::Script().QueueAction(dialog.Name(), action);
    dialog.SetContainer(&Editor());
    dialog.Show(ui::vbModal, &Editor());
    return dialog;
  }

  static const std::vector<ui::MessageBoxRecord>& Boxes() { return ui::Records().messageBoxes; }

  static com::Variant NamedValue(IUnknown* object, const char* name) {
    com::ComPtr<IVxUserDataValues> values;
    EXPECT_EQ(object->QueryInterface(IVxUserDataValues::kIid, values.ReleaseAndGetVoidAddress()),
              S_OK);
    com::Variant value;
    EXPECT_TRUE(SUCCEEDED(values->GetValue(schematic::UserDataKey(name).Get(), &value)));
    return value;
  }
  static void SetNamedValue(IUnknown* object, const char* name, const com::Variant& value) {
    com::ComPtr<IVxUserDataValues> values;
    ASSERT_EQ(object->QueryInterface(IVxUserDataValues::kIid, values.ReleaseAndGetVoidAddress()),
              S_OK);
    ASSERT_EQ(values->SetValue(schematic::UserDataKey(name).Get(), value), S_OK);
  }
};

}  // namespace designer::testing
