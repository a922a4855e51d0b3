// The README's pictures: each page as the README's command opens it on the sample data that
// `corvane-pages sample` writes, grabbed once it has settled, then cancelled. With
// CORVANE_README_IMAGES naming a folder (tools/readme-pictures) the grabs are written there.
#include <gtest/gtest.h>

#include "PagesHostFixture.h"
#include "serverpages/kml/KmlPageIds.h"
#include "serverpages/wms/WmsPageIds.h"
#include "ui/ListView.h"

namespace pagehost {
namespace pages_host_test {
namespace {

TEST_F(PagesHostTest, the_readme_pictures_show_the_sample_as_its_commands_open_it) {
  const std::string sample = dir_.File("sample");
  {
    std::ostringstream out, err;
    ASSERT_EQ(RunPages({"sample", sample}, out, err), 0) << err.str();
  }
  const struct {
    std::vector<std::string> args;
    const char* form;
    const char* picture;
    // What the window shows of the sample.
    std::function<std::string(ui::Form&)> shows;
    const char* expected;
  } cases[] = {
      {{"symbol", sample + "/Sample.style", "Road"},
       kSymbolEditorDialog,
       "palettra",
       [](ui::Form&) {
         return static_cast<ui::TextBox&>(Item(kSimpleLinePage, kSimpleLineWidthEdit)).Text();
       },
       "2.0000"},
      {{"rules", sample + "/Sample.gdb", "Parcels", "ParcelRep"},
       "frmRepresentationRules",
       "rendula",
       [](ui::Form& window) {
         const auto names = static_cast<RulesWindow&>(window).RuleNames();
         return names.empty() ? std::string() : names.front();
       },
       "Parcel"},
      {{"kml", sample + "/kml.txt"},
       "frmPropertyPage",
       "globara",
       [](ui::Form&) {
         return static_cast<ui::TextBox&>(Item("Dialog102", serverpages::kml::kEditFeatureLimit))
             .Text();
       },
       "1000"},
      {{"wms", sample + "/wms.txt"},
       "frmPropertyPage",
       "tilora",
       [](ui::Form&) {
         const auto& list = static_cast<ui::ListView&>(
             Item("Dialog102", serverpages::wms::kListServiceProperties));
         return list.Items().Item(2).Text();
       },
       "Parcels"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    int turns = 0;
    std::string shown;
    const Run run = RunWithPerson(c.args, c.form, [&](ui::Form& window) {
      // The pages fill in as the model's loop wakes: a few turns before the grab.
      if (++turns < 4) return false;
      shown = c.shows(window);
      Grab(window, (std::string("readme-") + c.picture).c_str(), c.picture);
      ui::Control* cancel = window.FindControl("2");
      Click(cancel ? *cancel : *window.FindControl("cmdCancel"));
      return true;
    });
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(shown, c.expected);
  }
}

}  // namespace
}  // namespace pages_host_test
}  // namespace pagehost
