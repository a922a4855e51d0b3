// The main window's life: placement, the rebar and its events, the timers and Load's failure
// path.
#include <gtest/gtest.h>

#include <optional>

#include "MainWindowTest.h"
#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "mainwin/VXO.h"
#include "mainwin/frmSplash.h"
#include "schematic/Classes.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "tree/SchematicObjectMgr.h"
#include "ui/Constants.h"
#include "ui/MessageBox.h"
#include "ui/MessagePump.h"
#include "ui/Recorder.h"
#include "ui/UserScript.h"
#include "win/RegistryKey.h"

namespace designer::testing {
namespace {

// The default placement on the 1024 x 768 pixel screen at 15 twips a pixel: the window's
// inner size is its size less 4-pixel borders and a 23-pixel caption.
constexpr int32_t kDefaultLeft = (1024 * 15 - (11550 - 8 * 15)) / 2;
// Left works out as (15360 - 11430) / 2 = 1965 and top as (11520 - 8040) / 3 = 1160. The window is
// centred across, but only a third of the free height lies above it.
constexpr int32_t kDefaultTop = (768 * 15 - (8505 - 31 * 15)) / 3;

// Drives a whole window from Load to Unload. Settings go through the registry key that the program
// itself uses, and time passes only through Pump.
class LifecycleTest : public MainWindowTest {
 protected:
  // Call it before Show, because Load reads the settings.
  void Store(const char* name, const std::string& value) {
    win::RegistryKey::Create(win::HKEY_CURRENT_USER, Start::kSettingsKey).SetString(name, value);
  }
  // Gives nullopt for a missing value, which differs from a stored empty string.
  std::optional<std::string> Stored(const char* name) {
    win::RegistryKey key = win::RegistryKey::Create(win::HKEY_CURRENT_USER, Start::kSettingsKey);
    return key.GetString(name);
  }
  void ExpectDefaultPlacement() {
    EXPECT_EQ(main_->Left(), kDefaultLeft);
    EXPECT_EQ(main_->Top(), kDefaultTop);
    EXPECT_EQ(main_->Width(), 11550);
    EXPECT_EQ(main_->Height(), 8505);
  }
  // Moves the test clock first and then runs the events, so that timers now due fire inside this
  // call.
  void Pump(double milliseconds = 1) {
    toolkit_.AdvanceClock(milliseconds);
    ui::Pump().DoEvents();
  }
};

TEST_F(LifecycleTest, a_first_start_centres_the_window_at_its_default_size) {
  Show();
  EXPECT_EQ(kDefaultLeft, 1965);
  EXPECT_EQ(kDefaultTop, 1160);
  ExpectDefaultPlacement();
  EXPECT_EQ(main_->WindowState(), ui::vbNormal);
  EXPECT_EQ(main_->Caption(), "Corvane Plexis Designer");
  EXPECT_EQ(Start::Program().g_frmMain, main_.get());
}

// The order is left, top, width, height, in twips.
TEST_F(LifecycleTest, four_stored_numbers_place_the_window) {
  Store("Main Window Position", "300,450,9000,6000");
  Show();
  EXPECT_EQ(main_->Left(), 300);
  EXPECT_EQ(main_->Top(), 450);
  EXPECT_EQ(main_->Width(), 9000);
  EXPECT_EQ(main_->Height(), 6000);
}

// "300,450,9000," has four fields, but the last is empty. A negative width is refused as well, and
// a bad field discards the whole position, even when the others are good.
TEST_F(LifecycleTest, a_position_that_is_not_four_numbers_gives_the_default_and_the_menus) {
  // The last three are not numbers; as written the conversion error skipped the rest of Load.
  for (const char* stored : {"", "300,450,9000", "300,450,9000,6000,1", "300,450,9000,", "a,b,c,d",
                             "300,450,x,6000", "300,450,-9000,6000"}) {
    SCOPED_TRACE(stored);
    // A new window and a new SetUp are needed each round, because Unload at the end of the loop
    // runs the shutdown, which clears g_oRegistry and g_frmMain.
    main_ = std::make_unique<RecordingMain>();
    SetUp();
    Store("Main Window Position", stored);
    Show();
    ExpectDefaultPlacement();
    EXPECT_TRUE(main_->m_mnuFile);
    // The filled toolbar, like the menu above, shows that Load went on past the placement.
    EXPECT_EQ(main_->tbrEditor.Buttons().Count(), 21);
    EXPECT_TRUE(ui::Records().messageBoxes.empty());
    main_->Unload();
  }
}

// Only the exact text "2" restores a state. "1" would start the window minimized and is ignored,
// and "2.5" is not rounded to 2.
TEST_F(LifecycleTest, only_a_stored_maximized_state_is_restored) {
  struct Case {
    std::optional<std::string> stored;
    int16_t state;
  } cases[] = {
      {"2", ui::vbMaximized},       {"1", ui::vbNormal},   {"0", ui::vbNormal},
      {"5", ui::vbNormal},          {"2.5", ui::vbNormal}, {"maximized", ui::vbNormal},
      {std::nullopt, ui::vbNormal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.value_or("(missing)"));
    main_ = std::make_unique<RecordingMain>();
    SetUp();
    // Unload writes the state in every round, so the key is deleted to make the missing value
    // really missing.
    win::RegDeleteTree(win::HKEY_CURRENT_USER, Start::kSettingsKey);
    if (c.stored) Store("Main Window State", *c.stored);
    Show();
    EXPECT_EQ(main_->WindowState(), c.state);
    EXPECT_TRUE(main_->m_mnuFile);
    main_->Unload();
  }
}

// The seeded "1,2,3,4" shows whether Unload wrote the position: it must survive a maximized or
// minimized close. The state itself is stored in all three cases, even the minimized one that the
// next start ignores.
TEST_F(LifecycleTest, unload_stores_the_position_only_in_the_normal_state) {
  struct Case {
    int16_t state;
    const char* position;
  } cases[] = {
      {ui::vbNormal, "300,450,9000,6000"},
      {ui::vbMaximized, "1,2,3,4"},
      {ui::vbMinimized, "1,2,3,4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    main_ = std::make_unique<RecordingMain>();
    SetUp();
    Store("Main Window Position", "1,2,3,4");
    Show();
    // Moved while still normal, so the window has a new position in every case and only the state
    // decides whether it is stored.
    main_->Move(300, 450, 9000, 6000);
    main_->SetWindowState(c.state);
    main_->Unload();
    EXPECT_EQ(Stored("Main Window Position"), c.position);
    EXPECT_EQ(Stored("Main Window State"), std::to_string(c.state));
    EXPECT_EQ(Stored("Rebar Layout"), "FileToolbar:1:0;DiagramToolbar:0:0;EditorToolbar:0:0");
    // Unloading ran the shutdown, which released the menus with everything else.
    EXPECT_FALSE(main_->m_mnuFile);
    EXPECT_FALSE(Start::Program().g_oRegistry);
    EXPECT_FALSE(Start::Program().g_frmMain);
  }
}

// Without g_oRegistry Load skips the placement altogether: the size stays 7890 by 5940 and does
// not become the default 11550 by 8505. The rest of Load still runs.
TEST_F(LifecycleTest, without_settings_the_window_keeps_its_design_placement) {
  Start::Program().g_oRegistry.reset();
  Show();
  EXPECT_EQ(main_->Width(), 7890);
  EXPECT_EQ(main_->Height(), 5940);
  EXPECT_TRUE(main_->m_mnuFile);
}

// The bands stand in the order file, diagram, editor, and other tests address them by the numbers
// 1 to 3.
TEST_F(LifecycleTest, after_load_only_the_file_band_shows_and_the_toggles_are_unticked) {
  Show();
  ui::Rebar& rebar = main_->cReBar;
  ASSERT_EQ(rebar.BandCount(), 3);
  EXPECT_EQ(rebar.Container(), &main_->picToolbarHolder);
  const char* keys[] = {"FileToolbar", "DiagramToolbar", "EditorToolbar"};
  const ui::Toolbar* toolbars[] = {&main_->tbrFile, &main_->tbrDiagram, &main_->tbrEditor};
  for (int32_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(rebar.BandKey(i), keys[i - 1]);
    // Compares addresses: each band must hold the window's own toolbar and not a copy.
    EXPECT_EQ(rebar.Bands().Item(i).Child(), toolbars[i - 1]);
    EXPECT_EQ(rebar.Bands().Item(i).MinHeight(), 24);
    EXPECT_EQ(rebar.BandVisible(i), i == 1);
  }
  EXPECT_FALSE(main_->m_mnuFile->Checked("DiagramToolbar"));
  EXPECT_FALSE(main_->m_mnuDiagram->Checked("EditorToolbar"));
  // One row of bands 24 pixels high, and 4 pixels round it.
  EXPECT_EQ(main_->picToolbarHolder.Height(), 28 * 15);
  EXPECT_EQ(main_->picToolbarHolder.Align(), 1);
  EXPECT_EQ(main_->sbStatusBar.PanelList().Count(), 5);
  EXPECT_EQ(main_->calls, std::vector<std::string>{"RefreshMainButtons"});
  EXPECT_FALSE(main_->tmrLaunchEditor.Enabled());
}

// The toggle of the diagram band is in the file menu and that of the editor band in the diagram
// menu. The file band can be hidden too, but it has no toggle checked here.
TEST_F(LifecycleTest, a_band_shows_with_its_toggle_ticked_and_other_keys_change_nothing) {
  Show();
  main_->ShowToolbarBand("EditorToolbar", true);
  EXPECT_TRUE(main_->cReBar.BandVisible(3));
  EXPECT_TRUE(main_->m_mnuDiagram->Checked("EditorToolbar"));
  main_->ShowToolbarBand("DiagramToolbar", true);
  EXPECT_TRUE(main_->m_mnuFile->Checked("DiagramToolbar"));
  main_->ShowToolbarBand("FileToolbar", false);
  EXPECT_FALSE(main_->cReBar.BandVisible(1));
  // Keys must match exactly, including case, so neither this call nor the next one hides band 2.
  main_->ShowToolbarBand("Toolbar", false);
  main_->ShowToolbarBand("diagramtoolbar", false);
  EXPECT_TRUE(main_->cReBar.BandVisible(2));
  EXPECT_TRUE(main_->m_mnuFile->Checked("DiagramToolbar"));
}

// A change of state only arms tmrWinStateResizer; the layout comes when the pump runs the timer,
// which then switches itself off.
TEST_F(LifecycleTest, a_change_of_window_state_lays_the_rebar_out_again_from_the_pump) {
  Show();
  ui::Rebar& rebar = main_->cReBar;
  main_->SetWindowState(ui::vbMaximized);
  EXPECT_TRUE(main_->tmrWinStateResizer.Enabled());
  // Read after the state change, so the one layout added below is the timer's own.
  const int32_t layouts = rebar.LayoutCount();
  Pump();
  EXPECT_FALSE(main_->tmrWinStateResizer.Enabled());
  EXPECT_EQ(rebar.LayoutCount(), layouts + 1);

  // A resize in the same state lays out at once and arms nothing.
  main_->Move(0, 0, 12000, 9000);
  EXPECT_EQ(rebar.LayoutCount(), layouts + 2);
  EXPECT_EQ(rebar.Width(), main_->picToolbarHolder.Width());
  EXPECT_FALSE(main_->tmrWinStateResizer.Enabled());
}

TEST_F(LifecycleTest, the_holder_follows_the_rebar_height_in_twips) {
  Show();
  // The band becomes 40 pixels high, and with the 4 pixels round it the holder is 44 * 15 = 660
  // twips.
  main_->cReBar.SetBandSize(1, 40);
  EXPECT_EQ(main_->picToolbarHolder.Height(), (40 + 4) * 15);
}

TEST_F(LifecycleTest, the_chevron_shows_the_overflow_of_that_bands_toolbar) {
  Show();
  ui::Rebar& rebar = main_->cReBar;
  // 6000 twips are 400 pixels, too narrow for the file toolbar, so its band gets a chevron to
  // press.
  rebar.SetWidth(6000);
  ASSERT_TRUE(rebar.UserPressChevron(1));
  ASSERT_EQ(ui::Records().popups.size(), 1u);
  EXPECT_EQ(ui::Records().popups[0].menu, "tbrFile");
  // x from the chevron's right edge, y from its top, in pixels.
  EXPECT_EQ(ui::Records().popups[0].x, 6000 / 15 + 1);
  EXPECT_EQ(ui::Records().popups[0].y, 0);

  // Each coordinate is divided by 15 twips a pixel, the remainder dropped; c1 and c4 unused.
  rebar.OnChevron(rebar.Bands().Item(1).Id(), 10, 47, 6013, 99);
  ASSERT_EQ(ui::Records().popups.size(), 2u);
  // 6013 / 15 gives 400 with the remainder dropped, and one pixel is added to make 401. In the
  // same way 47 / 15 gives 3 for y, to which nothing is added.
  EXPECT_EQ(ui::Records().popups[1].x, 401);
  EXPECT_EQ(ui::Records().popups[1].y, 3);

  // No band has the id 99, so no popup is added.
  rebar.OnChevron(99, 0, 30, 600, 40);
  EXPECT_EQ(ui::Records().popups.size(), 2u);
}

TEST_F(LifecycleTest, the_layout_task_combo_is_as_wide_as_its_widest_entry) {
  Show();
  ui::ComboBox& combo = main_->cboLayoutTask;
  ui::PictureBox& box = main_->picLayoutTask;
  const int32_t labelWidth = box.TextWidth("Layout Task:");
  const int32_t designWidth = combo.Width();

  // With an empty list the combo keeps its design width, but the label is still placed and sized
  // to its text.
  main_->SizeComboDropDown(main_->lblLayoutTask, combo);
  EXPECT_EQ(combo.Width(), designWidth);
  EXPECT_EQ(main_->lblLayoutTask.Left(), 0);
  EXPECT_EQ(main_->lblLayoutTask.Top(), 45);
  EXPECT_EQ(main_->lblLayoutTask.Width(), labelWidth);

  // Long enough to be wider than the design width, so the new width can only come from this entry
  // and not from "Tree" or the old size.
  const std::string wide(designWidth / 80 + 5, 'W');
  combo.AddItem("Tree");
  combo.AddItem(wide);
  main_->SizeComboDropDown(main_->lblLayoutTask, combo);
  // The widest text plus 30 pixels, or 450 twips.
  EXPECT_EQ(combo.Width(), box.TextWidth(wide) + 30 * 15);
  EXPECT_EQ(combo.Left(), labelWidth + 45);
  EXPECT_EQ(combo.Top(), 0);
  // The box ends exactly at the combo's right edge, so it has to be sized after the combo.
  EXPECT_EQ(box.Width(), combo.Left() + combo.Width());
  EXPECT_EQ(box.Height(), combo.Height());
  EXPECT_EQ(box.BorderStyle(), 0);
}

// The project is new and has no diagram types, which is why the timer also sets g_bLaunchWizard.
// Load only arms the timer; the editor is launched from the pump, after the window is up.
TEST_F(LifecycleTest, a_command_line_start_hides_the_project_commands_and_launches_the_editor) {
  Start::Program().g_bCommandLine = true;
  ASSERT_EQ(com::CreateObject(schematic::kClsidVxProject, &Start::Program().g_oProject), S_OK);
  ASSERT_EQ(Start::Program().g_oProject.As<IVxProjectEdit>()->NewProject(), S_OK);
  frmSplash& splash = ui::App().DefaultInstance<frmSplash>();
  splash.Show();
  Show();
  // A command-line start refreshes the layout list before the buttons; an ordinary start does only
  // the second.
  EXPECT_EQ(main_->calls, (std::vector<std::string>{"RefreshCmbAlgo", "RefreshMainButtons"}));
  for (const char* key : {"DiagramToolbarDivider", "ProjectOpen", "ProjectClose"})
    EXPECT_FALSE(main_->m_mnuFile->ItemVisible(main_->m_mnuFile->IndexForKey(key))) << key;
  EXPECT_TRUE(main_->m_mnuFile->ItemVisible(main_->m_mnuFile->IndexForKey("DiagramToolbar")));
  for (const char* key : {"ProjectOpen", "ProjectClose"})
    EXPECT_FALSE(main_->tbrFile.Buttons().Item(key).Visible()) << key;
  EXPECT_TRUE(main_->tbrFile.Buttons().Item("ProjectEdit").Visible());
  EXPECT_TRUE(main_->tmrLaunchEditor.Enabled());

  std::vector<std::string> clicked;
  // Can be set only after Show, since Load creates the menu. It notes the key of the clicked row.
  main_->m_mnuFile->OnItemClick = [&](int32_t index) {
    clicked.push_back(main_->m_mnuFile->ItemKey(index));
  };
  // Shown again so that the splash is certainly loaded when the timer runs, and its closing can be
  // put down to the timer.
  splash.Show();
  Pump();
  EXPECT_FALSE(main_->tmrLaunchEditor.Enabled());
  EXPECT_FALSE(splash.IsLoaded());
  EXPECT_TRUE(Start::Program().g_bLaunchWizard);
  EXPECT_EQ(clicked, std::vector<std::string>{"ProjectEdit"});
  // More time brings no second click: the timer fires once and stays off.
  Pump(100);
  EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(LifecycleTest, the_wizard_is_launched_only_for_a_project_without_diagram_types) {
  Start::Program().g_bCommandLine = true;
  // The project editor that the timer opens stands on the dataset manager and the application
  // object, which makes the project.
  Start::Program().g_oSchematicObjectMgr = std::make_shared<SchematicObjectMgr>();
  Start::Program().g_oVXO = std::make_shared<VXO>();
  auto edit = Start::Program().g_oProject.As<IVxProjectEdit>();
  ASSERT_EQ(edit->NewProject(), S_OK);
  com::ComPtr<IVxDiagramType> feeders;
  ASSERT_EQ(edit->CreateDiagramType("Feeders", nullptr, feeders.ReleaseAndGetAddressOf()), S_OK);
  // Preset to true, so the false found after the pump is the timer's own decision, made because
  // the project has the type "Feeders".
  Start::Program().g_bLaunchWizard = true;
  Show();
  Pump();
  EXPECT_FALSE(Start::Program().g_bLaunchWizard);

  // Without a project there is no wizard to launch, and nothing is reported.
  main_ = std::make_unique<RecordingMain>();
  Start::Program().g_oProject.Reset();
  Start::Program().g_bLaunchWizard = true;
  Show();
  Pump();
  EXPECT_FALSE(Start::Program().g_bLaunchWizard);
  EXPECT_TRUE(ui::Records().messageBoxes.empty());
}

// A string service whose font step fails, as a Load step may.
class FailingFonts : public Resource {
 public:
  // Report hands the failure back as an HRESULT, while its text and source still reach the message
  // box.
  HRESULT SetProperFonts(ui::Control*, VARIANT_BOOL, VARIANT_BOOL) override {
    return com::ComError(E_FAIL, "No fonts for this code page", "Resource.SetProperFonts").Report();
  }
};

// Both kinds of start are tried, as the closing steps differ. The splash must go before the
// message appears, and the window stays loaded afterwards.
TEST_F(LifecycleTest, a_failing_load_step_closes_the_splash_first_and_the_closing_steps_run) {
  for (bool commandLine : {false, true}) {
    SCOPED_TRACE(commandLine);
    main_ = std::make_unique<RecordingMain>();
    SetUp();
    ui::Records().messageBoxes.clear();
    com::ComPtr<FailingFonts> resource;
    ASSERT_EQ(com::MakeObject(&resource), S_OK);
    // Set after SetUp and before Show, so that Load meets the failing step.
    Start::Program().g_oResource = resource;
    Start::Program().g_bCommandLine = commandLine;
    frmSplash& splash = ui::App().DefaultInstance<frmSplash>();
    splash.Show();
    std::optional<size_t> boxesWhenSplashWent;
    // Notes how many messages had been shown when the splash first unloaded. A 0 means it closed
    // before the message; the value stays empty, and the check fails, if it never closes.
    splash.OnUnload = [&](int16_t&) {
      if (!boxesWhenSplashWent) boxesWhenSplashWent = ui::Records().messageBoxes.size();
    };
    Show();
    EXPECT_EQ(boxesWhenSplashWent, 0u);
    ASSERT_EQ(ui::Records().messageBoxes.size(), 1u);
    const ui::MessageBoxRecord& box = ui::Records().messageBoxes[0];
    EXPECT_EQ(box.prompt, "No fonts for this code page");
    // The title is the application's name with the error's source in brackets.
    EXPECT_EQ(box.title, "Corvane Plexis Designer (Resource.SetProperFonts)");
    EXPECT_EQ(box.icon, ui::vbExclamation);
    // The steps after the failing one were skipped, the closing ones ran.
    EXPECT_FALSE(main_->m_mnuFile);
    // Not armed even on a command-line start, so no editor opens after a failed Load.
    EXPECT_FALSE(main_->tmrLaunchEditor.Enabled());
    const std::vector<std::string> closing =
        commandLine ? std::vector<std::string>{"RefreshCmbAlgo", "RefreshMainButtons"}
                    : std::vector<std::string>{"RefreshMainButtons"};
    EXPECT_EQ(main_->calls, closing);
    EXPECT_FALSE(splash.IsLoaded());
    EXPECT_TRUE(main_->IsLoaded());
    // The handler refers to a local of this round, while the splash is a shared default instance
    // that outlives it. Left in place, it would use a dead variable at the next unload.
    splash.OnUnload = nullptr;
    main_->Unload();
  }
}

TEST_F(LifecycleTest, the_mouse_pointer_timer_puts_the_default_pointer_back) {
  Show();
  main_->SetMousePointer(ui::vbHourglass);
  main_->tmrResetMousePointer.SetEnabled(true);
  // One millisecond short of the two-second interval the pointer must not change; the next
  // millisecond sets it back and switches the timer off.
  Pump(1999);
  EXPECT_EQ(main_->MousePointer(), ui::vbHourglass);
  Pump(1);
  EXPECT_EQ(main_->MousePointer(), ui::vbDefault);
  EXPECT_FALSE(main_->tmrResetMousePointer.Enabled());
}

}  // namespace
}  // namespace designer::testing
