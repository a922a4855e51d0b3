// The query editor: what it shows when opened, the data source choice, OK, Cancel and its
// settings.
#include "editors/frmVXQuery.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QueryEditorTest.h"
#include "com/FailureInjection.h"
#include "dialogs/PlexisUtilEditors.h"
#include "ui/Constants.h"
#include "ui/WindowPlacement.h"
#include "ui/testing/ItemTexts.h"

namespace designer::testing {
namespace {

using ui::act::Click;
using ui::act::Type;

class frmVXQueryTest : public QueryEditorTest {
 protected:
  void TearDown() override {
    com::testing::ClearFailures();
    QueryEditorTest::TearDown();
  }
  // A dash stands for a parent part that is not visible. The first three texts describe the parent
  // and the line below it, the last three the object itself and the instruction.
  static Texts HeaderOf(const frmVXQuery& editor) {
    const ObjectEditorHeader& header = editor.header;
    return {header.imgParentImage.Visible() ? header.imgParentImage.Picture() : "-",
            header.lblParentName.Visible() ? header.lblParentName.Caption() : "-",
            header.imgTreeLine.Visible() ? "line" : "-",
            header.imgObjectImage.Picture(),
            header.lblObjectName.Caption(),
            header.lblInstructions.Caption()};
  }
  // The launcher's answer when the dialog, once looked at, is closed by `button`.
  static bool Launched(IUnknown* object, const std::string& instruction,
                       std::function<void(frmVXQuery&)> look, const char* button) {
    // Both actions are queued before the launcher is called, because EditQuery returns only after
    // the dialog has closed.
    ui::Script().QueueAction("frmVXQuery", Look(look));
    ui::Script().QueueAction("frmVXQuery", Click(button));
    return PlexisUtil::EditQuery(object, "", instruction, true, nullptr);
  }
};

// A type shows no parent, while an attribute shows its type above it with the connecting line. An
// empty instruction is replaced by the standard wording, and a given one is shown as it is.
TEST_F(frmVXQueryTest, the_launcher_shows_the_object_its_data_source_and_the_page_buttons) {
  auto net = DiagramType("Net");
  ASSERT_EQ(net->SetDataSource(roads_.Get()), S_OK);
  auto pipes = QueriedType("Pipes", roads_.Get(), "SELECT * FROM Pipes", {});
  auto owner = Attribute(net.Get(), "Owner", kVxQueryAttribute);
  // The attribute gets a source of its own, since the dialog shows the source of the object it
  // edits and not that of the type owning it.
  ASSERT_EQ(As<IVxQueryAttribute>(owner.Get())->SetDataSource(roads_.Get()), S_OK);
  const struct {
    IUnknown* object;
    const char* instruction;
    Texts header;
    Texts opened;  // the type's own source opened when taken, then when chosen
  } cases[] = {
      {net.Get(),
       "",
       {"-", "-", "-", "DiagramType", "Net", "Edit or verify query for:"},
       {"Roads", "Roads"}},
      {pipes.Get(), "Verify", {"-", "-", "-", "Link", "Pipes", "Verify"}, {"Roads", "Roads"}},
      {owner.Get(),
       "",
       {"DiagramType", "Net", "line", "AttributeQuery", "Owner", "Edit or verify query for:"},
       {"Roads"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header[4]);
    // The list of openings is shared by all sources of the class, so it is emptied to hold just
    // what this case opens.
    OwnDataSource::opened.clear();
    // The launcher answers whether the object was edited, so Cancel gives false. Open, used in the
    // other tests, answers the other way round.
    EXPECT_FALSE(Launched(
        c.object, c.instruction,
        [&](frmVXQuery& editor) {
          EXPECT_EQ(HeaderOf(editor), c.header);
          EXPECT_EQ(editor.m_btnTablesPrev.ToolTipText(), "Previous 50 records");
          EXPECT_EQ(editor.m_btnQueryTablesPrev.ToolTipText(), "Previous 50 records");
          EXPECT_EQ(editor.m_btnTablesNext.ToolTipText(), "Next 50 records");
          EXPECT_EQ(editor.m_btnQueryTablesNext.ToolTipText(), "Next 50 records");
          EXPECT_EQ(ui::testing::ItemTexts(editor.m_comboDataSources),
                    (Texts{"", "Roads", "Streets"}));
          EXPECT_EQ(editor.m_comboDataSources.Text(), "Roads");
          // Compares object identity and not just the name, so a second source called Roads would
          // not pass.
          EXPECT_TRUE(com::IsSameObject(editor.ChosenDataSource(),
                                        static_cast<IVxDataSource*>(roads_.Get())));
          // The source of a type is opened twice, once when it is taken from the type and once
          // when it is chosen in the list. For an attribute just the second opening takes place.
          EXPECT_EQ(OwnDataSource::opened, c.opened);
          EXPECT_EQ(editor.HelpContextID(), frmVXQuery::kHelpContextId);
        },
        "m_btnCancel"));
  }
}

TEST_F(frmVXQueryTest, a_field_attribute_unloads_the_dialog_and_fails_to_the_caller) {
  // A field attribute has no query to edit. The launcher has to pass the error on, and no loaded
  // dialog may stay behind.
  auto field = Attribute(DiagramType("Net").Get(), "Code", kVxFieldAttribute);
  ui::Script().QueueAction("frmVXQuery", Click("m_btnOK"));
  EXPECT_THROW(PlexisUtil::EditQuery(field.Get(), "", "", true, nullptr), com::ComError);
  EXPECT_EQ(ui::App().FindForm("frmVXQuery"), nullptr);
  // The dialog failed before it could use the queued click, which would otherwise wait for the
  // next dialog of that name.
  ui::Script().Clear();
}

TEST_F(frmVXQueryTest, an_unreachable_source_of_a_type_is_shown_and_the_loading_goes_on) {
  auto broken = Added(OwnDataSource::kClsid, "Broken", "unreachable");
  auto pipes = QueriedType("Pipes", broken.Get(), "SELECT 1", {});
  // Open returns true when the dialog was cancelled and false after an OK that went through.
  EXPECT_TRUE(Open(pipes.Get(), {Look([](frmVXQuery& editor) {
                                   EXPECT_EQ(editor.m_comboDataSources.Text(), "Broken");
                                   EXPECT_EQ(editor.m_textQuery.Text(), "SELECT 1");
                                 }),
                                 Click("m_btnCancel")}));
  // The choice's own opening fails quietly.
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].prompt, "The source cannot be reached");
  EXPECT_EQ(Boxes()[0].title, "Plexis Designer");
  EXPECT_EQ(Boxes()[0].icon, ui::vbExclamation);
}

// One dialog goes through the whole sequence: choose Streets, rename it to Main, choose the empty
// entry, create New1 from there and cancel.
TEST_F(frmVXQueryTest, the_edit_button_edits_the_chosen_source_and_comes_back_with_it) {
  auto pipes = QueriedType("Pipes", roads_.Get(), "SELECT 1", {});
  // The actions for the source editor are queued before the click, because the click opens that
  // dialog and comes back after it has closed.
  const auto edit = [](std::vector<ui::FormAction> actions) {
    return Look([actions](frmVXQuery& editor) {
      for (const ui::FormAction& action : actions)
        ui::Script().QueueAction("frmVXDataSource", action);
      editor.m_btnInfoDataSource.UserClick();
    });
  };
  // Wraps a look at the source editor as a general form action. The cast relies on these actions
  // being queued under that dialog's name.
  const auto sourceEditor = [](std::function<void(frmVXDataSource&)> look) -> ui::FormAction {
    return [look](ui::Form& form) { look(static_cast<frmVXDataSource&>(form)); };
  };
  EXPECT_TRUE(Open(
      pipes.Get(),
      {Look([](frmVXQuery& editor) { editor.m_comboDataSources.UserSelect(2); }),
       Look([this](frmVXQuery& editor) {
         EXPECT_TRUE(com::IsSameObject(editor.ChosenDataSource(),
                                       static_cast<IVxDataSource*>(streets_.Get())));
         // Roads was opened twice while the dialog loaded, and choosing Streets added one more
         // opening.
         EXPECT_EQ(OwnDataSource::opened, (Texts{"Roads", "Roads", "Streets"}));
       }),
       edit({sourceEditor([this](frmVXDataSource& dialog) {
               // The source editor receives the source chosen in the list, not the one the type
               // still holds.
               EXPECT_TRUE(com::IsSameObject(dialog.DataSource().Get(),
                                             static_cast<IVxDataSource*>(streets_.Get())));
               EXPECT_FALSE(dialog.SelectInTree());
             }),
             Type("m_textName", "Main"), Type("m_textCLSID", OwnDataSource::kProgId),
             Click("m_btnOK")}),
       Look([](frmVXQuery& editor) {
         // Streets is gone from the list. It now appears as Main, sorted before Roads, and it is
         // still the chosen entry.
         EXPECT_EQ(editor.m_comboDataSources.Text(), "Main");
         EXPECT_EQ(ui::testing::ItemTexts(editor.m_comboDataSources), (Texts{"", "Main", "Roads"}));
         com::Bstr chosen;
         ASSERT_TRUE(editor.ChosenDataSource());
         // The name is also asked from the source itself, as the list could show a new caption
         // over an unchanged source.
         EXPECT_EQ(editor.ChosenDataSource()->Name(&chosen), S_OK);
         EXPECT_EQ(chosen.str(), "Main");
       }),
       // The empty entry names no source: a warning, and no source chosen.
       Look([](frmVXQuery& editor) { editor.m_comboDataSources.UserSelect(0); }),
       Look([](frmVXQuery& editor) { EXPECT_EQ(editor.ChosenDataSource(), nullptr); }),
       edit({sourceEditor([](frmVXDataSource& dialog) { EXPECT_FALSE(dialog.DataSource()); }),
             Type("m_textName", "New1"), Kind(frmVXDataSource::kCustomKind),
             Type("m_textCLSID", OwnDataSource::kProgId), Type("m_textFile", "new"),
             Click("m_btnOK")}),
       Look([](frmVXQuery& editor) { EXPECT_EQ(editor.m_comboDataSources.Text(), "New1"); }),
       Click("m_btnCancel")}));
  // One warning comes from choosing the empty entry and one from New1, whose tables cannot be
  // listed.
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[0].prompt, "Unable to access data source ''");
  EXPECT_EQ(Boxes()[0].title, "Unable to access (VxProject.GetDataSource)");
  // The own class lists no tables.
  EXPECT_EQ(Boxes()[1].prompt, "This data source has no design interface");
  // Changes made in the source editor are stored when that dialog ends with OK. Cancelling the
  // query editor afterwards takes back neither the new source nor the new name.
  EXPECT_TRUE(Source("New1"));
  EXPECT_TRUE(Source("Main"));
  // The choice in the list reaches the type with OK alone, so after Cancel it still has Roads.
  EXPECT_EQ(HeldBy(pipes.Get()).source, "Roads");
  EXPECT_EQ(container_->refreshes, Texts{""});
}

// The entries are taken from the grid rows and not from the question marks in the text: the first
// case types a text without any and still stores two. Equal names and a text that is no query are
// stored as well.
TEST_F(frmVXQueryTest, ok_stores_the_folded_text_and_a_new_list_of_the_rows) {
  const std::string twoParameters = "SELECT * FROM Roads WHERE ID = ? OR NAME = ?";
  const struct {
    std::string initial;
    Texts stored;
    Texts rows;  // name and Text cell, by pairs
    std::string typed;
    Texts expected;
    std::string text;
  } cases[] = {
      {twoParameters,
       {"NAME:T", "CODE:T"},
       {"NAME", "Y", "CODE", "y"},
       "SELECT *\r\nFROM Roads",
       {"NAME:T", "CODE:N"},
       "SELECT * FROM Roads"},
      {twoParameters,
       {"A:N", "B:N"},
       {"NAME", "N", "NAME", "Y"},
       "not a query",
       {"NAME:N", "NAME:T"},
       "not a query"},
      // A lone CR keeps the letter after it.
      {"SELECT 1", {}, {}, "a\rFROM", {}, "a FROM"},
      {"SELECT 1", {}, {}, "", {}, ""},
  };
  int made = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Each case gets a type of its own, so that nothing stored by an earlier case is found again.
    auto pipes = QueriedType("Pipes" + std::to_string(++made), roads_.Get(), c.initial, c.stored);
    // Keeps a reference to the list held before OK, so that it can be compared with the one held
    // afterwards.
    const auto stored = HeldBy(pipes.Get()).parameters;
    // The counters and the flag are reset for every case, so the single display and refresh
    // expected below belong to this OK.
    panel_->displays = 0;
    container_->refreshes.clear();
    Start::Program().g_oVXO->SetModified(false);
    EXPECT_FALSE(Open(pipes.Get(), {Look([&](frmVXQuery& editor) {
                                      // Loading the stored text into the box must not count as
                                      // typing.
                                      EXPECT_FALSE(Start::Program().g_oVXO->Modified());
                                      EXPECT_EQ(editor.m_labelParameters.Visible(),
                                                !c.stored.empty());
                                      // The texts come in pairs: index 0 and 1 are name and flag
                                      // of row 1, index 2 and 3 those of row 2. Row 0 is the
                                      // header.
                                      for (size_t i = 0; i < c.rows.size(); ++i)
                                        editor.m_gridParameters.SetTextMatrix(
                                            int32_t(i / 2 + 1), int32_t(i % 2), c.rows[i]);
                                    }),
                                    Look([&](frmVXQuery& editor) {
                                      editor.m_textQuery.SetText(c.typed);
                                      EXPECT_TRUE(Start::Program().g_oVXO->Modified());
                                      // Cleared once the typing has been seen to set it, so that
                                      // the check after closing shows that OK does not set it
                                      // again.
                                      Start::Program().g_oVXO->SetModified(false);
                                    }),
                                    Click("m_btnOK")}));
    const Held held = HeldBy(pipes.Get());
    EXPECT_EQ(held.source, "Roads");
    // A CR LF pair becomes a single blank, so the two typed lines are stored as one.
    EXPECT_EQ(held.text, c.text);
    EXPECT_EQ(EntriesOf(held.parameters.Get()), c.expected);
    // OK puts a new list in place and does not change the old one, so whoever still holds the old
    // list keeps its entries.
    EXPECT_FALSE(com::IsSameObject(held.parameters.Get(), stored.Get()));
    EXPECT_FALSE(Start::Program().g_oVXO->Modified());
    EXPECT_EQ(container_->refreshes, Texts{""});
    EXPECT_EQ(panel_->displays, 1);
  }
}

// Type and attribute both hold a query here, each with its own text, source and parameters, so a
// write to the wrong one of them would show.
TEST_F(frmVXQueryTest, an_attribute_gets_the_query_and_its_owner_keeps_its_own) {
  auto pipes = QueriedType("Pipes", roads_.Get(), "SELECT 1", {"ID:N"});
  auto owner = Attribute(pipes.Get(), "Owner", kVxQueryAttribute);
  auto query = As<IVxQueryAttribute>(owner.Get());
  ASSERT_EQ(query->SetDataSource(streets_.Get()), S_OK);
  ASSERT_EQ(query->SetQuery("SELECT * FROM Streets WHERE ID = ?"), S_OK);
  ASSERT_EQ(query->SetQueryParameters(ParameterList({"K:T"}).Get()), S_OK);
  EXPECT_FALSE(Open(owner.Get(),
                    {Look([](frmVXQuery& editor) {
                       EXPECT_EQ(editor.m_comboDataSources.Text(), "Streets");
                       EXPECT_EQ(editor.m_gridParameters.TextMatrix(1, 0), "K");
                       // Entry 1 is Roads, after the empty entry. Changing the source leaves the
                       // parameter rows alone, so K:T is stored with the new text.
                       editor.m_comboDataSources.UserSelect(1);
                     }),
                     Type("m_textQuery", "SELECT 3"), Click("m_btnOK")},
                    false));
  const Held held = HeldBy(owner.Get());
  EXPECT_EQ(held.source, "Roads");
  EXPECT_EQ(held.text, "SELECT 3");
  EXPECT_EQ(EntriesOf(held.parameters.Get()), Texts{"K:T"});
  // The type owning the attribute has to come out with the query it had before.
  const Held kept = HeldBy(pipes.Get());
  EXPECT_EQ(kept.text, "SELECT 1");
  EXPECT_EQ(EntriesOf(kept.parameters.Get()), Texts{"ID:N"});
  // Without RefreshInformation: no refresh, no display, typing marks nothing.
  EXPECT_TRUE(container_->refreshes.empty());
  EXPECT_EQ(panel_->displays, 0);
  EXPECT_FALSE(Start::Program().g_oVXO->Modified());
}

// A query typed with no data source was dropped without a word: OK now says why it cannot keep
// it and leaves the dialog open with the typing; with the text as stored OK ends, writing nothing.
TEST_F(frmVXQueryTest, ok_without_a_source_keeps_the_typing_and_says_why_or_writes_nothing) {
  for (bool refresh : {true, false}) {
    SCOPED_TRACE(refresh);
    // The type has a text and a parameter but no source, so nothing is selected in the list. The
    // second name keeps the two rounds apart.
    auto pipes = QueriedType(refresh ? "Pipes" : "Ducts", nullptr, "SELECT 1", {"ID:N"});
    container_->refreshes.clear();
    // The messages add up over both rounds, so they are counted from here.
    const size_t boxes = Boxes().size();
    EXPECT_TRUE(Open(
        pipes.Get(),
        {Look([](frmVXQuery& editor) { EXPECT_EQ(editor.m_comboDataSources.ListIndex(), -1); }),
         Type("m_textQuery", "SELECT 2"), Click("m_btnOK"), Look([](frmVXQuery& editor) {
           EXPECT_TRUE(editor.IsLoaded());
           // Canceled stays true after a refused OK, so closing the dialog next is reported as not
           // edited.
           EXPECT_TRUE(editor.Canceled());
           EXPECT_EQ(editor.m_textQuery.Text(), "SELECT 2");
         }),
         Click("m_btnCancel")},
        refresh));
    ASSERT_EQ(Boxes().size(), boxes + 1);
    EXPECT_EQ(Boxes().back().title, "Unable to update");
    EXPECT_NE(Boxes().back().prompt.find("kept only with the data source it runs on"),
              std::string::npos);
    // The text is opened and confirmed unchanged. This OK goes through, so Open returns false, and
    // no further message appears.
    EXPECT_FALSE(Open(pipes.Get(), {Click("m_btnOK")}, refresh));
    EXPECT_EQ(Boxes().size(), boxes + 1);
    const Held held = HeldBy(pipes.Get());
    EXPECT_EQ(held.source, "");
    EXPECT_EQ(held.text, "SELECT 1");
    EXPECT_EQ(EntriesOf(held.parameters.Get()), Texts{"ID:N"});
    // Cancel and the second OK each ask for one refresh, which makes two when refreshing is wanted
    // and none otherwise.
    EXPECT_EQ(container_->refreshes, refresh ? (Texts{"", ""}) : Texts{});
    // The panel is displayed again after a write, and neither dialog wrote anything.
    EXPECT_EQ(panel_->displays, 0);
  }
}

// Covers two ways for OK to fail: a row the dialog itself refuses and a write the model refuses.
// Both leave the dialog loaded and cause no refresh.
TEST_F(frmVXQueryTest, a_refused_or_failed_ok_keeps_the_dialog_open_and_cancelled) {
  auto pipes = QueriedType("Pipes", roads_.Get(), "SELECT * FROM Roads WHERE ID = ? OR ID = ?",
                           {"A:T", "B:N"});
  // An empty Name in row 2, then the close box: the launcher hears "not edited".
  ui::Script().QueueAction("frmVXQuery", Look([](frmVXQuery& editor) {
                             // The text is changed as well, so that the checks below can tell
                             // whether it was written before the empty name was found.
                             editor.m_gridParameters.SetTextMatrix(2, 0, "");
                             editor.m_textQuery.SetText("SELECT 2");
                           }));
  ui::Script().QueueAction("frmVXQuery", Click("m_btnOK"));
  ui::Script().QueueAction("frmVXQuery", Look([](frmVXQuery& editor) {
                             EXPECT_TRUE(editor.IsLoaded());
                             EXPECT_TRUE(editor.Canceled());
                           }));
  ui::Script().QueueAction("frmVXQuery", ui::act::CloseBox());
  // The launcher gives false although OK was clicked, because that OK was refused and the close
  // box ended the dialog.
  EXPECT_FALSE(PlexisUtil::EditQuery(pipes.Get(), "", "", true, nullptr));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].prompt, "Invalid name for parameter number 2");
  EXPECT_EQ(Boxes()[0].title, "Unable to update");
  // The names are checked before anything is written, so both the old text and the old parameter
  // list are still there.
  EXPECT_EQ(HeldBy(pipes.Get()).text, "SELECT * FROM Roads WHERE ID = ? OR ID = ?");
  EXPECT_EQ(EntriesOf(HeldBy(pipes.Get()).parameters.Get()), (Texts{"A:T", "B:N"}));

  // The model refusing the text.
  com::testing::FailCall("IVxObjectType.SetQuery", E_FAIL, 1, 1, "The text cannot be stored");
  // The rows and the text are valid this time. The error comes from the type's SetQuery, and its
  // own message is shown under the title used for refusals.
  EXPECT_TRUE(Open(pipes.Get(), {Click("m_btnOK"),
                                 Look([](frmVXQuery& editor) { EXPECT_TRUE(editor.IsLoaded()); }),
                                 ui::act::CloseBox()}));
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[1].prompt, "The text cannot be stored");
  EXPECT_EQ(Boxes()[1].title, "Unable to update");
  EXPECT_TRUE(container_->refreshes.empty());
}

TEST_F(frmVXQueryTest, cancel_writes_nothing_and_refreshes_when_asked) {
  // One type serves both rounds, since no dialog here may change what it holds.
  auto pipes = QueriedType("Pipes", roads_.Get(), "SELECT 1", {});
  for (bool refresh : {true, false}) {
    container_->refreshes.clear();
    // Cleared per round, because the round with refresh leaves the flag set.
    Start::Program().g_oVXO->SetModified(false);
    EXPECT_TRUE(
        Open(pipes.Get(), {Type("m_textQuery", "SELECT 2"), Click("m_btnCancel")}, refresh));
    EXPECT_EQ(container_->refreshes, refresh ? Texts{""} : Texts{});
    // Typing marked the project modified only for a dialog that refreshes; Cancel kept it.
    EXPECT_EQ(Start::Program().g_oVXO->Modified(), refresh);
    // The close box refreshes nothing.
    container_->refreshes.clear();
    // Cancel and the close box both count as cancelled, but just Cancel asks for the refresh.
    EXPECT_TRUE(Open(pipes.Get(), {ui::act::CloseBox()}, refresh));
    EXPECT_TRUE(container_->refreshes.empty());
  }
  EXPECT_EQ(HeldBy(pipes.Get()).text, "SELECT 1");
  EXPECT_EQ(panel_->displays, 0);
}

TEST_F(frmVXQueryTest, placement_and_splitter_shares_come_from_the_settings) {
  auto pipes = QueriedType("Pipes", roads_.Get(), "SELECT 1", {});
  // The dialog is placed relative to this window, so its place is fixed to make the expected
  // numbers exact.
  Editor().Move(300, 400, 12000, 9000);
  struct Place {
    int32_t left, top, width, height;
    int16_t state;
    bool operator==(const Place&) const = default;
  };
  const auto placeOf = [](const frmVXQuery& editor) {
    return Place{editor.Left(), editor.Top(), editor.Width(), editor.Height(),
                 editor.WindowState()};
  };
  // Centred over the editor at its size, at no less than the query editor's design height.
  const Place container{300, 400 + (9000 - frmVXQuery::kDesignHeight) / 2, 12000,
                        frmVXQuery::kDesignHeight, ui::vbNormal};
  // One position has three numbers instead of four and the other has no numbers. Neither can be
  // used, so the dialog opens as if none were stored.
  for (const char* position : {"10,20,30", "a,b,c,d"}) {
    SCOPED_TRACE(position);
    // Closing the dialog writes these settings, so the unusable values are stored again for each
    // round.
    Store(frmVXQuery::kPositionValue, com::Variant(position));
    // State 1 is minimised in Visual Basic's numbering. The dialog opens in the normal state
    // instead.
    Store(frmVXQuery::kStateValue, com::Variant("1"));
    Store(frmVXQuery::kSplitterValues[0], com::Variant("x"));
    Place seen{};
    Open(pipes.Get(), {Look([&](frmVXQuery& editor) {
                         seen = placeOf(editor);
                         // The stored x is no number, so the first share falls back to 25. The
                         // second was not stored beforehand and starts at 35.
                         EXPECT_EQ(editor.SplitterPercent(0), 25);
                         EXPECT_EQ(editor.SplitterPercent(1), 35);
                       }),
                       Click("m_btnCancel")});
    EXPECT_EQ(seen, container);
  }
  EXPECT_EQ(Setting(frmVXQuery::kSplitterValues[0]), "25");
  EXPECT_EQ(Setting(frmVXQuery::kSplitterValues[1]), "35");
  // The height of 9795 is more than the caller's 9000, so the top is 400 + (9000 - 9795) / 2 = 3,
  // with the half cut off.
  EXPECT_EQ(Setting(frmVXQuery::kPositionValue), "300,3,12000,9795");
  EXPECT_EQ(Setting(frmVXQuery::kStateValue), "0");

  // The stored size, centred over the editor. Closed maximised: the state is written, the last
  // normal position kept.
  Store(frmVXQuery::kPositionValue, com::Variant("10,20,8000,7000"));
  // The share is stored as a number here, while the dialog writes it as text. Both forms can be
  // read.
  Store(frmVXQuery::kSplitterValues[1], com::Variant(int32_t{40}));
  Open(pipes.Get(), {Look([&](frmVXQuery& editor) {
                       // The stored size is used but not the stored corner: 300 + (12000 - 8000) /
                       // 2 = 2300 and 400 + (9000 - 7000) / 2 = 1400.
                       EXPECT_EQ(placeOf(editor), (Place{2300, 1400, 8000, 7000, ui::vbNormal}));
                       EXPECT_EQ(editor.SplitterPercent(1), 40);
                       editor.SetWindowState(ui::vbMaximized);
                     }),
                     Click("m_btnCancel")});
  EXPECT_EQ(Setting(frmVXQuery::kPositionValue), "10,20,8000,7000");
  EXPECT_EQ(Setting(frmVXQuery::kStateValue), "2");
  Place seen{};
  // The dialog opens maximised from the stored state 2 and still has the normal place it would
  // return to, worked out as before.
  Open(pipes.Get(),
       {Look([&](frmVXQuery& editor) { seen = placeOf(editor); }), Click("m_btnCancel")});
  EXPECT_EQ(seen, (Place{2300, 1400, 8000, 7000, ui::vbMaximized}));
}

// A place stored on a larger screen, or a calling window near the screen's edge, left OK and
// Cancel below the screen: the editor opens over its caller, whole on the screen.
TEST_F(frmVXQueryTest, the_editor_opens_over_its_caller_whole_on_the_screen) {
  auto pipes = QueriedType("Pipes", roads_.Get(), "SELECT 1", {});
  // Taken from the machine the test runs on, so the checks below compare with its edges and not
  // with fixed numbers.
  const win::RECT screen = ui::ScreenTwips();
  const struct {
    const char* what;
    const char* stored;
    int32_t callerLeft, callerTop;
  } cases[] = {
      {"nothing stored, the caller moved to 820,440", "", 820 * 15, 440 * 15},
      {"stored at 1400,900 on a larger screen", "21000,13500,11430,9330", 820 * 15, 440 * 15},
      {"stored larger than the screen", "0,0,30000,20000", 150 * 15, 150 * 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Positions are in twips, 15 to a pixel, so 820,440 becomes 12300,6600. The size of 6000 by
    // 4500 puts the caller's centre 3000 and 2250 from its corner.
    Editor().Move(c.callerLeft, c.callerTop, 6000, 4500);
    Store(frmVXQuery::kPositionValue, com::Variant(c.stored));
    win::RECT placed{};
    Open(pipes.Get(), {Look([&](frmVXQuery& editor) {
                         placed = {editor.Left(), editor.Top(), editor.Left() + editor.Width(),
                                   editor.Top() + editor.Height()};
                       }),
                       Click("m_btnCancel")});
    // All four edges are checked, so a dialog stored as 30000 by 20000 has to be made smaller
    // where the screen is smaller, as moving it alone would not be enough.
    EXPECT_GE(placed.left, screen.left);
    EXPECT_GE(placed.top, screen.top);
    EXPECT_LE(placed.right, screen.right);
    EXPECT_LE(placed.bottom, screen.bottom);
    EXPECT_GE(placed.right - placed.left, 0);
    // Over its caller: the caller's centre inside it.
    EXPECT_LT(placed.left, c.callerLeft + 3000);
    EXPECT_GT(placed.right, c.callerLeft + 3000);
    EXPECT_LT(placed.top, c.callerTop + 2250);
    EXPECT_GT(placed.bottom, c.callerTop + 2250);
  }
}

TEST_F(frmVXQueryTest, without_a_settings_object_nothing_is_read_or_written) {
  auto pipes = QueriedType("Pipes", roads_.Get(), "SELECT 1", {});
  Store(frmVXQuery::kPositionValue, com::Variant("10,20,8000,7000"));
  // This copy keeps the settings object, with the position just stored, while the program has
  // none.
  auto settings = Start::Program().g_oRegistry;
  Start::Program().g_oRegistry.reset();
  bool designPlace = false;
  Open(pipes.Get(), {Look([&](frmVXQuery& editor) {
                       // Without settings the dialog is not centred over its caller either. It
                       // stays at 0,0 in its design size.
                       designPlace = editor.Left() == 0 && editor.Top() == 0 &&
                                     editor.Width() == frmVXQuery::kDesignWidth &&
                                     editor.Height() == frmVXQuery::kDesignHeight;
                     }),
                     Click("m_btnCancel")});
  // Put back before the checks below ask for the stored values. The dialog has closed by then, so
  // it found no settings to write to.
  Start::Program().g_oRegistry = settings;
  EXPECT_TRUE(designPlace);
  // The text none means that no such value is stored: closing wrote neither the state nor the
  // splitter share, and the position is still the one stored above.
  EXPECT_EQ(Setting(frmVXQuery::kStateValue), "none");
  EXPECT_EQ(Setting(frmVXQuery::kSplitterValues[0]), "none");
  EXPECT_EQ(Setting(frmVXQuery::kPositionValue), "10,20,8000,7000");
}

}  // namespace
}  // namespace designer::testing
