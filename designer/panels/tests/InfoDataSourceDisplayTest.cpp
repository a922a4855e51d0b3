// The data source panel's tab, rows and values, which no policy changes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GridPanelTest.h"
#include "com/Object.h"
#include "panels/InfoDataSource.h"
#include "schematic/ProjectInterfaces.h"
#include "ui/Application.h"
#include "ui/Recorder.h"

namespace designer::testing {
namespace {

using DataSourceRows = std::vector<std::string>;

// A data source that answers what the panel shows, as set.
class ShownDataSource : public com::ComObject<IVxDataSource> {
 public:
  // The two values are what the cases vary; the name and the kind are fixed texts, so the same
  // expectations serve every case.
  ShownDataSource(LONG parameterSupport, bool autoOpen)
      : parameterSupport_(parameterSupport), autoOpen_(autoOpen) {}

  HRESULT KindName(com::Bstr* kindName) override {
    *kindName = com::Bstr("Access Database");
    return S_OK;
  }
  HRESULT Name(com::Bstr* name) override {
    *name = com::Bstr("Roads");
    return S_OK;
  }
  // The setters refuse, so the display cannot depend on writing to the data source.
  HRESULT SetName(const com::Bstr&) override { return E_NOTIMPL; }
  // VARIANT_TRUE is -1 and not 1, so the flag is translated and not merely cast.
  HRESULT AutoOpen(VARIANT_BOOL* autoOpen) override {
    *autoOpen = autoOpen_ ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT SetAutoOpen(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT ParameterSupport(LONG* support) override {
    *support = parameterSupport_;
    return S_OK;
  }
  // Connections and queries answer E_NOTIMPL: the rows must come from the four getters that
  // succeed, without opening the source.
  HRESULT Connection(IUnknown**) override { return E_NOTIMPL; }
  HRESULT SetConnection(IUnknown*) override { return E_NOTIMPL; }
  HRESULT ConnectionString(com::Bstr*) override { return E_NOTIMPL; }
  HRESULT SetConnectionString(const com::Bstr&) override { return E_NOTIMPL; }
  HRESULT Open() override { return E_NOTIMPL; }
  HRESULT PrepareQuery(const com::Bstr&, IVxQueryCursor**) override { return E_NOTIMPL; }

 private:
  LONG parameterSupport_;
  bool autoOpen_;
};

class InfoDataSourceDisplayTest : public GridPanelTest {
 protected:
  static com::ComPtr<IVxDataSource> Source(LONG parameterSupport, bool autoOpen) {
    com::ComPtr<ShownDataSource> made;
    // EXPECT and not ASSERT, since a fatal check returns without a value and cannot stand in a
    // function that returns one.
    EXPECT_EQ(S_OK, com::MakeObject(&made, parameterSupport, autoOpen));
    return made;
  }
  void Show(com::ComPtr<IVxDataSource> dataSource) {
    // The panel is made the current one before Init, so that the rows Init produces go to the grid
    // of the panel on show.
    host->CtrlManager()->SetInfo(panel);
    panel->Init(*host, std::move(dataSource));
  }

  // One panel serves all the Show calls of a test, so a later call must replace the rows an
  // earlier one left. The pointer is shared because the control manager is given the panel as
  // well.
  std::shared_ptr<InfoDataSource> panel = std::make_shared<InfoDataSource>();
};

TEST_F(InfoDataSourceDisplayTest, parameter_support_2_or_3_adds_the_parameter_row) {
  // Yes and No both give a "Parameter" row, with the answer as its value. Unknown leaves the row
  // out, and "Automatically opened" moves up one place.
  const struct {
    LONG parameterSupport;
    bool autoOpen;
    DataSourceRows rows;
    const char* parameter;  // "(no row)" without one
    const char* automaticallyOpened;
  } cases[] = {
      {kVxParameterSupportYes,
       true,
       {"Name", "Type", "Parameter", "Automatically opened"},
       "Yes",
       "Yes"},
      {kVxParameterSupportNo,
       false,
       {"Name", "Type", "Parameter", "Automatically opened"},
       "No",
       "No"},
      {kVxParameterSupportUnknown,
       true,
       {"Name", "Type", "Automatically opened"},
       "(no row)",
       "Yes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parameterSupport);
    Show(Source(c.parameterSupport, c.autoOpen));
    EXPECT_EQ(Tabs(), DataSourceRows{"General"});
    EXPECT_EQ(RowLabels(), c.rows);
    EXPECT_EQ(ValueOf("Name"), "Roads");
    EXPECT_EQ(ValueOf("Type"), "Access Database");
    // For the unknown case this compares with the text "(no row)", so a row that is present but
    // empty would not pass.
    EXPECT_EQ(ValueOf("Parameter"), c.parameter);
    EXPECT_EQ(ValueOf("Automatically opened"), c.automaticallyOpened);
    EXPECT_TRUE(Grid().Visible());
    EXPECT_TRUE(host->m_btnEdit.Visible());
    EXPECT_EQ(host->m_btnEdit.Caption(), "Edit");
  }
}

TEST_F(InfoDataSourceDisplayTest, no_policy_hides_a_row_or_gives_it_an_editor) {
  for (const char* hidden : {"General", "Name", "Parameter"}) {
    SCOPED_TRACE(hidden);
    // Set before Show, because the rows are built there. The three names cover the tab itself, a
    // row that is always there and the row that depends on parameter support.
    vxo->hiddenLabels = {hidden};
    Show(Source(kVxParameterSupportYes, false));
    EXPECT_EQ(Tabs(), DataSourceRows{"General"});
    EXPECT_EQ(RowLabels(), (DataSourceRows{"Name", "Type", "Parameter", "Automatically opened"}));
  }
  for (const std::string& label : RowLabels()) {
    SCOPED_TRACE(label);
    // A fatal failure inside a helper ends just the helper; the wrapper ends the test too, so
    // nothing is typed into the wrong cell.
    ASSERT_NO_FATAL_FAILURE(Enter(label));
    // Typing is what would bring up a text box or a list on an editable cell. Here neither may
    // appear, and the name is checked afterwards to have kept its value.
    ASSERT_TRUE(Grid().UserType("x"));
    EXPECT_FALSE(host->m_infTxtBox.Visible());
    EXPECT_FALSE(host->m_infCombo.Visible());
  }
  EXPECT_EQ(ValueOf("Name"), "Roads");
}

TEST_F(InfoDataSourceDisplayTest, without_a_data_source_the_grid_stays_as_it_was) {
  Show(Source(kVxParameterSupportNo, true));
  const DataSourceRows shown = RowLabels();
  // Init with no data source and an explicit Display both have to leave the grid alone, so the
  // rows saved above are still there.
  Show(nullptr);
  panel->Display();
  EXPECT_EQ(RowLabels(), shown);
  EXPECT_EQ(ValueOf("Name"), "Roads");
}

TEST_F(InfoDataSourceDisplayTest, without_a_project_edit_opens_no_dialog) {
  // This host has no project, and the panel is given no data source either, so Edit has nothing to
  // work on.
  ProjectEditorHost projectless(vxo, nullptr);
  projectless.Show();
  projectless.CtrlManager()->SetInfo(panel);
  panel->Init(projectless, nullptr);
  panel->Edit("Roads", true);
  // Two checks, since a dialog could show up either as a form left unanswered in the records or as
  // a loaded form.
  EXPECT_TRUE(ui::Records().unansweredForms.empty());
  EXPECT_FALSE(ui::App().FindForm("frmVXDataSource"));
}

}  // namespace
}  // namespace designer::testing
