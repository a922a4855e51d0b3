// The template page: what it shows of a template's note storage mode, what a click and Apply do,
// and what the next import makes of the mode.
#include <filesystem>
#include <optional>

#include "QuellonImport.h"
#include "TDSRawTemplatePP.h"
#include "TdsImport.h"
#include "com/ClassRegistry.h"
#include "surveycore/DataSetKind.h"
#include "ui/OptionButton.h"
#include "ui/testing/RecordingPageSite.h"
#include "ui/testing/ScopedToolkit.h"
#include "win/Services.h"
#include "win/testing/ScopedServices.h"

namespace {

using survey::tds::testing::kFieldBook;
using survey::tds::testing::QuellonImportTest;

using RecordingSite = ui::testing::RecordingPageSite;

// Shows the template page for the converter's own import template, clicks its option buttons and
// follows the mode into an import. Because page and converter share that template, what Apply
// writes is what the next import reads. Show hands over the objects and activates the page, Checks
// reads the two buttons, and FeatureSets runs an import and counts the feature sets that come out.
// The toolkit has to exist for as long as the page does, which fixes the order in SetUp and
// TearDown.
class TDSRawTemplatePageTest : public QuellonImportTest {
 protected:
  void SetUp() override {
    QuellonImportTest::SetUp();
    toolkit_.emplace();
    ASSERT_EQ(com::MakeObject(&page_), S_OK);
    ASSERT_EQ(com::MakeObject(&site_), S_OK);
    ASSERT_EQ(page_->SetPageSite(site_.Get()), S_OK);
    com::ComPtr<ISurveyFormat> format;
    ASSERT_EQ(converter_->Format(format.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<ISurveyFormatTemplate> importDefault;
    ASSERT_EQ(format.As<ISurveyFormatTemplates>()->DefaultTemplate(
                  survey::kImportDirection, importDefault.ReleaseAndGetAddressOf()),
              S_OK);
    template_ = importDefault.As<ITDSRawTemplate>();
  }
  // Runs in the reverse order of SetUp, with the page going before the toolkit it was shown with.
  // Left to the member destructors, both would outlive the base fixture's TearDown.
  void TearDown() override {
    page_.Reset();
    toolkit_.reset();
    QuellonImportTest::TearDown();
  }

  // Shows the page for `objects`.
  void Show(std::vector<IUnknown*> objects) {
    // The objects are set before the page is activated, so it knows its template by the time its
    // buttons are shown.
    ASSERT_EQ(page_->SetObjects(static_cast<ULONG>(objects.size()), objects.data()), S_OK);
    const win::RECT area{0, 0, 300, 120};
    ASSERT_EQ(page_->Activate(0, &area, 1), S_OK);
  }
  ui::OptionButton& Radio(int id) { return page_->Page()->ItemAs<ui::OptionButton>(id); }
  // "<13052> <13054>" as 0 or 1.
  std::string Checks() {
    // Button 13052 stands for mode 0 and 13054 for feature codes, so "0 1" means that feature
    // codes are stored.
    return std::to_string(Radio(13052).Value()) + " " + std::to_string(Radio(13054).Value());
  }
  // Runs a whole import of kFieldBook, so the result depends on the mode the template has at that
  // moment. Any answer but S_OK to the query for sets counts as 0.
  size_t FeatureSets() {
    RecordMerger();
    EXPECT_EQ(Import(kFieldBook), S_OK);
    com::ComPtr<IEnumDataObjectSet> sets;
    size_t count = 0;
    if (calls_.container->DataSetsOfKind(survey::kDataSetKindSurveyFeature,
                                         sets.ReleaseAndGetAddressOf()) == S_OK)
      for (com::ComPtr<IDataObjectSet> set; sets->Next(set.ReleaseAndGetAddressOf()) == S_OK;)
        ++count;
    return count;
  }

  win::testing::ScopedServices services_;
  std::optional<ui::testing::ScopedToolkit> toolkit_;
  com::ComPtr<survey::tds::TDSRawTemplatePP> page_;
  com::ComPtr<RecordingSite> site_;
  com::ComPtr<ITDSRawTemplate> template_;
};

TEST_F(TDSRawTemplatePageTest, page_info_is_the_title_with_no_help) {
  PROPPAGEINFO info;
  ASSERT_EQ(page_->GetPageInfo(&info), S_OK);
  EXPECT_EQ(info.pszTitle.str(), "Title");
  EXPECT_EQ(info.pszDocString.str(), "");
  EXPECT_EQ(info.pszHelpFile.str(), "");
}

TEST_F(TDSRawTemplatePageTest, any_mode_but_0_shows_feature_code_and_imports_feature_codes) {
  struct Case {
    int32_t mode;
    const char* checks;
    size_t featureSets;
  };
  // Mode 5 belongs to neither button and has to behave exactly like 1: the mode is tested for
  // zero, not for particular values.
  for (const Case& c : {Case{1, "0 1", 1}, Case{5, "0 1", 1}, Case{0, "1 0", 0}}) {
    SCOPED_TRACE(c.mode);
    // A new page for each mode, so buttons set for the previous case cannot carry over. It gets no
    // site; showing it has to work without one.
    ASSERT_EQ(com::MakeObject(&page_), S_OK);
    ASSERT_EQ(template_->SetNoteStorageMode(c.mode), S_OK);
    Show({template_.Get()});
    EXPECT_EQ(Checks(), c.checks);
    EXPECT_EQ(FeatureSets(), c.featureSets);
  }
}

TEST_F(TDSRawTemplatePageTest, a_click_makes_the_page_dirty_and_apply_writes_the_mode) {
  Show({template_.Get()});
  EXPECT_EQ(page_->IsPageDirty(), S_FALSE);
  ASSERT_TRUE(Radio(13052).UserClick());
  EXPECT_EQ(Checks(), "1 0");
  EXPECT_EQ(page_->IsPageDirty(), S_OK);
  // The click does not notify the site, so a host learns of the change only by asking IsPageDirty.
  EXPECT_TRUE(site_->changes.empty());
  int32_t mode = -1;
  ASSERT_EQ(template_->NoteStorageMode(&mode), S_OK);
  EXPECT_EQ(mode, 1);  // not before Apply

  EXPECT_EQ(page_->Apply(), S_OK);
  EXPECT_EQ(page_->IsPageDirty(), S_FALSE);
  ASSERT_EQ(template_->NoteStorageMode(&mode), S_OK);
  EXPECT_EQ(mode, 0);
  EXPECT_EQ(FeatureSets(), 0u);
}

TEST_F(TDSRawTemplatePageTest, a_page_without_a_template_shows_nothing_and_cannot_apply) {
  // Two live objects that are not templates, so the page finds nothing to edit among what it was
  // given.
  Show({log_->ControllingUnknown(), tracker_->ControllingUnknown()});
  EXPECT_EQ(Checks(), "0 0");
  ASSERT_TRUE(Radio(13054).UserClick());
  EXPECT_EQ(page_->Apply(), E_UNEXPECTED);
  // A failed Apply leaves the page dirty, so the pending change is not reported as saved.
  EXPECT_EQ(page_->IsPageDirty(), S_OK);
}

TEST_F(TDSRawTemplatePageTest, the_title_comes_from_the_satellite_of_the_ui_language) {
  // The page's copy of the server looks for its satellite beside the test program.
  const std::filesystem::path satellite =
      std::filesystem::read_symlink("/proc/self/exe").parent_path() / "ResQuellon.so";
  // Has to be in place before the first page below asks for its title. Overwriting lets the test
  // run again after a run that left its copy behind.
  std::filesystem::copy_file(QUELLON_TEST_SATELLITE_PATH, satellite,
                             std::filesystem::copy_options::overwrite_existing);
  struct Case {
    win::LANGID language;
    const char* title;
  };
  // The first three are the languages the satellite has dialogs for. The last two are not among
  // them and fall back to "Title".
  for (const Case& c : {Case{1031, "Titel"}, Case{1036, "Titre"},
                        Case{1041, "\xe3\x82\xbf\xe3\x82\xa4\xe3\x83\x88\xe3\x83\xab"},
                        Case{2057, "Title"}, Case{1040, "Title"}}) {
    SCOPED_TRACE(c.language);
    (*services_).uiLanguage = c.language;
    // Made after the language is switched, so this page looks up its resources under the language
    // of the current case.
    ASSERT_EQ(com::MakeObject(&page_), S_OK);
    PROPPAGEINFO info;
    ASSERT_EQ(page_->GetPageInfo(&info), S_OK);
    EXPECT_EQ(info.pszTitle.str(), c.title);
    // The dialog comes from the same module.
    Show({template_.Get()});
    // The mode is never changed in this test, so each language has to show the default, feature
    // codes.
    EXPECT_EQ(Checks(), "0 1");
  }
  // A copy left beside the program could be picked up by pages made later.
  std::filesystem::remove(satellite);
}

}  // namespace
