// The user attribute set and user procedure set panels, one table over both twins.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GridPanelTest.h"
#include "panels/InfoUserAttribute.h"
#include "panels/InfoUserProcedure.h"
#include "schematic/ProjectInterfaces.h"

namespace designer::testing {
namespace {

using UserSetTexts = std::vector<std::string>;

// The two panels take different set types in Init, so `show` hides that call and lets one test
// body serve both.
struct UserSetTwin {
  std::string infoName;
  std::string setName;
  std::shared_ptr<IInformation> panel;
  // Shows the set, or no set.
  std::function<void(bool withSet)> show;
};

class UserSetPanelTest : public GridPanelTest {
 protected:
  void SetUp() override {
    GridPanelTest::SetUp();
    auto edit = project.As<IVxProjectEdit>();
    ASSERT_EQ(S_OK, edit->NewProject());
    // The set names must match those listed in Twins, where they are the expected values of the
    // Name row.
    ASSERT_EQ(S_OK, edit->CreateUserAttributeSet("Widths", attributeSet.ReleaseAndGetAddressOf()));
    ASSERT_EQ(S_OK, edit->CreateUserProcedureSet("Tracing", procedureSet.ReleaseAndGetAddressOf()));
  }

  // The `show` functions capture the fixture and read its sets when called, so the list must be
  // used within the test that made it.
  std::vector<UserSetTwin> Twins() {
    return {
        {"InfoUserAttribute", "Widths", attributePanel,
         [this](bool withSet) {
           // The panel becomes the controller's Info before Init runs, the same order in which the
           // filter panels are shown.
           host->CtrlManager()->SetInfo(attributePanel);
           // The empty pointer is spelled with its type because both branches of the conditional
           // need a common one.
           attributePanel->Init(*host, withSet ? attributeSet : com::ComPtr<IVxUserAttributeSet>());
         }},
        {"InfoUserProcedure", "Tracing", procedurePanel,
         [this](bool withSet) {
           host->CtrlManager()->SetInfo(procedurePanel);
           procedurePanel->Init(*host, withSet ? procedureSet : com::ComPtr<IVxUserProcedureSet>());
         }},
    };
  }

  com::ComPtr<IVxUserAttributeSet> attributeSet;
  com::ComPtr<IVxUserProcedureSet> procedureSet;
  std::shared_ptr<InfoUserAttribute> attributePanel = std::make_shared<InfoUserAttribute>();
  std::shared_ptr<InfoUserProcedure> procedurePanel = std::make_shared<InfoUserProcedure>();
};

TEST_F(UserSetPanelTest, one_left_aligned_name_row_that_opens_no_editor) {
  for (const UserSetTwin& twin : Twins()) {
    SCOPED_TRACE(twin.infoName);
    twin.show(true);
    EXPECT_EQ(twin.panel->InfoName(), twin.infoName);
    EXPECT_EQ(Tabs(), UserSetTexts{"General"});
    EXPECT_EQ(RowLabels(), UserSetTexts{"Name"});
    EXPECT_EQ(ValueOf("Name"), twin.setName);
    {
      // CellAlignment reports on the current cell, so Row and Col have to move to each column
      // first. The guard covers just these moves; its block ends before the click below, which
      // must be handled normally.
      ControlManager::QuietCells quiet(*host->CtrlManager());
      for (int32_t col = 0; col < 2; ++col) {
        Grid().SetRow(0);
        Grid().SetCol(col);
        EXPECT_EQ(Grid().CellAlignment(), ui::flexAlignLeftCenter) << col;
      }
    }

    // The grid accepts both the click and the key, so the text boxes staying hidden is the panel's
    // doing and not a lost input.
    ASSERT_TRUE(Grid().UserClickCell(0, 1));
    ASSERT_TRUE(Grid().UserType("x"));
    EXPECT_FALSE(host->m_infTxtBox.Visible());
    EXPECT_FALSE(host->m_infTxtBoxU.Visible());
    EXPECT_EQ(ValueOf("Name"), twin.setName);
  }
}

TEST_F(UserSetPanelTest, the_policy_hides_the_row_and_no_set_shows_no_tab) {
  for (const UserSetTwin& twin : Twins()) {
    SCOPED_TRACE(twin.infoName);
    vxo->hiddenLabels = {"Name"};
    twin.show(true);
    // A hidden row leaves its tab standing but empty, whereas a panel without a set has no tab at
    // all.
    EXPECT_EQ(Tabs(), UserSetTexts{"General"});
    EXPECT_TRUE(RowLabels().empty());

    twin.show(false);
    EXPECT_TRUE(Tabs().empty());
    vxo->hiddenLabels = {"Hidden"};
  }
}

}  // namespace
}  // namespace designer::testing
