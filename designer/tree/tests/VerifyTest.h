// VerifyTest: the verification checklist over a new project of the application object.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "VerifyProject.h"
#include "com/FailureInjection.h"
#include "grid/PlexisUtilBuilders.h"
#include "schematic/Components.h"
#include "tree/frmVerify.h"
#include "tree/testing/ProjectEditorTest.h"
#include "ui/MessageBox.h"
#include "ui/Recorder.h"
#include "ui/UserScript.h"

namespace designer::testing {

// Joins the editor's project with the helpers that fill it: both names refer to one project, so
// whatever a helper creates is what the checklist verifies.
class VerifyTest : public ProjectEditorTest, protected VerifyProject {
 protected:
  void SetUp() override {
    ProjectEditorTest::SetUp();
    // The helpers write through project_, so it has to be set before a test calls one of them.
    project_ = edit_;
    schematic::RegisterComponents();
    // The builder lists belong to PlexisUtil, not to the fixture. They are reset at both ends so
    // that one test's lists do not reach the next.
    PlexisUtil::ResetBuilderLists();
  }
  void TearDown() override {
    // Injected failures go first, so that the cleanup below does not run into them, and the
    // checklist goes before the base fixture is torn down.
    com::testing::ClearFailures();
    checklist_.reset();
    PlexisUtil::ResetBuilderLists();
    ProjectEditorTest::TearDown();
  }

  // A checklist loaded in `style` that has verified the project.
  frmVerify& Verified(int32_t style = frmVerify::kStyleOnSave) {
    // Calling this again replaces the checklist, so a reference returned earlier must not be used
    // afterwards.
    if (checklist_) checklist_->Unload();
    checklist_ = std::make_unique<frmVerify>();
    checklist_->Load();
    checklist_->SetStyle(style);
    result_ = checklist_->Verify();
    return *checklist_;
  }

  // A text as typed with "|" for each line break.
  static std::string Lines(std::string text) {
    // The search resumes 2 further on, past the inserted break. In "a||b" the first bar at 1
    // becomes a break, and the second is then found at 3.
    for (size_t at = text.find('|'); at != std::string::npos; at = text.find('|', at + 2))
      text.replace(at, 1, "\r\n");
    return text;
  }
  static std::string AutoCreationNote() {
    return Lines(
        "||--- AUTOMATIC ELEMENT TYPE CREATION ---||This project contains diagram types for "
        "which 'Automatic element type creation' has been selected in its schematic builder "
        "properties.  This is not an error for these diagram types and they do not appear in "
        "the list on the Diagram Type Associations tab.  Element types are created and "
        "associated as needed for a diagram type with auto-creation enabled in its builder "
        "properties.||If this tab has a yellow caution light, proceed with caution because "
        "users who create diagrams based on a diagram type for which 'Automatic element type "
        "creation' has been enabled need to have table-creation privileges in the schematic "
        "dataset that contains the diagram type when they create diagrams.  After diagrams "
        "have been created, users can view them without requiring table-creation "
        "privileges.||If this tab has a red stop light, please take appropriate actions to "
        "correct any items listed below or on other tabs.");
  }

  static const std::vector<ui::MessageBoxRecord>& Boxes() { return ui::Records().messageBoxes; }
  static std::vector<std::string> Rows(const ui::ListView& list) {
    std::vector<std::string> rows;
    // List items count from 1. A row reads as its text, a colon and its icon name.
    for (int32_t i = 1; i <= list.Items().Count(); ++i) {
      const ui::ListItem& item = list.Items().Item(i);
      rows.push_back(item.Text() + ":" + item.SmallIcon());
    }
    return rows;
  }

  std::unique_ptr<frmVerify> checklist_;
  int32_t result_ = 0;
};

}  // namespace designer::testing
