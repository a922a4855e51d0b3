/*
 * Builds the main window and ties its menus, toolbars, rebar and status bar together. The
 * constructor sets up controls and binds events; Form_Load restores the placement, builds the
 * menus and bands and, for a command-line start, arms a timer that opens the project editor.
 * Height changes reported by the rebar set the height of the holder around it. Form_Unload stores
 * the layout and then ends the program through TerminateApplication.
 */
#include "mainwin/frmMain.h"

#include <algorithm>
#include <optional>

#include "com/ComError.h"
#include "foundation/IgnoringFailures.h"
#include "foundation/RegObject.h"
#include "foundation/Start.h"
#include "foundation/StringService.h"
#include "foundation/WindowPlacement.h"
#include "grid/PictureArtwork.h"
#include "mainwin/StartUp.h"
#include "mainwin/frmSplash.h"
#include "schematic/Lists.h"
#include "schematic/ProjectInterfaces.h"
#include "ui/Application.h"
#include "ui/Constants.h"
#include "ui/MessageBox.h"
#include "win/Screen.h"
#include "win/Text.h"

namespace designer {

namespace {

constexpr const char* kPositionValue = "Main Window Position";
constexpr const char* kStateValue = "Main Window State";
constexpr const char* kRebarLayoutValue = "Rebar Layout";

constexpr int32_t kDefaultWidth = 11550;
constexpr int32_t kDefaultHeight = 8505;
// Value the rebar takes as the size of every band.
constexpr int32_t kBandSize = 24;
// Room beside the widest layout task, in pixels.
constexpr int32_t kComboPaddingPixels = 30;
// Gap between the layout task's label and its combo, in twips; also the label's top.
constexpr int32_t kLabelGap = 45;

void ShowLoadFailure(const std::string& description, const std::string& source) {
  ui::App().DefaultInstance<frmSplash>().ImmediateUnload();
  ui::MsgBox(description, ui::vbExclamation, ui::App().Title() + " (" + source + ")");
}

}  // namespace

frmMain::frmMain() : ui::MDIForm("frmMain") {
  Move(0, 0, 7890, 5940);
  RegisterPictureArtwork();
  for (const std::string& key : CommandItems::ImageKeys()) ils16.Add(0, key, key);

  // All three timers work as single shots: they start disabled, and each handler disables its
  // timer first. An interval of 1 merely puts the work off until the current event is over.
  tmrWinStateResizer.SetEnabled(false);
  tmrWinStateResizer.SetInterval(1);
  tmrResetMousePointer.SetEnabled(false);
  tmrResetMousePointer.SetInterval(2000);
  tmrLaunchEditor.SetEnabled(false);
  tmrLaunchEditor.SetInterval(1);

  picToolbarHolder.SetBorderStyle(0);
  picToolbarHolder.Font().name = "Arial";
  picToolbarHolder.Font().size = 9;
  picToolbarHolder.SetAlign(1);
  lblLayoutTask.SetEnabled(false);
  lblLayoutTask.SetBorderStyle(0);
  lblLayoutTask.SetText("Layout Task:");
  cboLayoutTask.SetStyle(ui::vbComboDropDownList);
  cboLayoutTask.SetSorted(true);

  // VXO clears the two coordinate panels by these keys, so a key changed here must change there
  // too.
  for (const char* key : {"Message", "ScreenCoordinates", "UserSpaceCoordinates"})
    sbStatusBar.PanelList().Add(0, key);
  sbStatusBar.PanelList().Add(0, "Date", "", ui::sbrDate);
  sbStatusBar.PanelList().Add(0, "Time", "", ui::sbrTime);
  sbStatusBar.PanelList().Item("Message").SetAutoSize(1);

  OnLoad = [this] { Form_Load(); };
  OnResize = [this] { Form_Resize(); };
  // The argument that could refuse the unload is ignored, so this handler never keeps the window
  // open.
  OnUnload = [this](int16_t&) { Form_Unload(); };
  tmrLaunchEditor.OnTimer = [this] { tmrLaunchEditor_Timer(); };
  tmrResetMousePointer.OnTimer = [this] { tmrResetMousePointer_Timer(); };
  tmrWinStateResizer.OnTimer = [this] { tmrWinStateResizer_Timer(); };
  cReBar.OnHeightChanged = [this](int32_t height) { cReBar_HeightChanged(height); };
  cReBar.OnChevron = [this](int32_t id, int32_t c1, int32_t c2, int32_t c3, int32_t c4) {
    cReBar_ChevronPushed(id, c1, c2, c3, c4);
  };
  BindToolbarEvents();
  cboLayoutTask.OnClick = [this] { RefreshLayoutButtons(); };
}

void frmMain::Form_Load() {
  // A failing step skips the steps up to the closing ones, which always run.
  try {
    SetCaption(ui::App().Title());
    // Set early, so that project events and code that goes through g_frmMain reach the window
    // while it is still loading.
    Start::Program().g_frmMain = this;
    RestoreWindowPlacement();
    com::ThrowIfFailed(StringService()->SetProperFonts(this, VARIANT_FALSE, VARIANT_FALSE));
    BuildMenusAndToolbars();
    if (Start::Program().g_bCommandLine) {
      // Must follow BuildMenusAndToolbars, which creates the menu rows and buttons hidden here.
      HideProjectCommands();
      tmrLaunchEditor.SetEnabled(true);
    }
  } catch (const com::ComError& e) {
    ShowLoadFailure(e.Description(), e.Source());
  } catch (const std::exception& e) {
    ShowLoadFailure(e.what(), "");
  }
  // The dataset was opened before this window existed, so the refresh on opening the project
  // passed it by.
  if (Start::Program().g_bCommandLine) RefreshCmbAlgo();
  RefreshMainButtons();
  ui::App().DefaultInstance<frmSplash>().Unload();
}

// Uses the stored position if there is a usable one, otherwise the default size, centred across
// the screen and a third of the way down. Without a registry object the window stays as the
// constructor placed it.
void frmMain::RestoreWindowPlacement() {
  if (!Start::Program().g_oRegistry) return;
  RegObject& settings = *Start::Program().g_oRegistry;
  settings.SetValueName(kPositionValue);
  settings.SetDefault(com::Variant(""));
  if (const auto stored = WindowPlacement::StoredPlacement(settings.Value())) {
    Move(stored->left, stored->top, stored->width, stored->height);
  } else {
    // The size is set before the move because the move is worked out from it. If the screen is
    // 3000 twips higher than the window's inner height, the top lands at 1000.
    SetHeight(kDefaultHeight);
    SetWidth(kDefaultWidth);
    Move((win::ScreenWidthTwips() - ScaleWidth()) / 2,
         (win::ScreenHeightTwips() - ScaleHeight()) / 3);
    Form_Resize();
  }
  // The state comes after the position, so that the size set above is the one a maximized window
  // returns to. A missing state reads as 0, the normal window.
  settings.SetValueName(kStateValue);
  settings.SetDefault(com::Variant(int32_t{0}));
  SetWindowState(WindowPlacement::StoredWindowState(settings.Value()));
}

void frmMain::BuildMenusAndToolbars() {
  SizeComboDropDown(lblLayoutTask, cboLayoutTask);

  // The menus are made before ShowToolbarBand is called below, since it sets check marks in the
  // File and Diagram menus.
  m_mnuFile = BuildFileMenu();
  m_mnuDiagram = BuildDiagramMenu();
  m_mnuEditor = BuildEditorMenu();
  m_mnuEditorVertexTool = BuildVertexToolMenu();
  BindMenuEvents();

  BuildFileToolbar();
  BuildDiagramToolbar();
  BuildEditorToolbar();

  // The toolbars are built by now because each band takes the window handle of its toolbar.
  cReBar.CreateRebar(picToolbarHolder.hWnd());
  for (const char* band : {kFileBand, kDiagramBand, kEditorBand}) {
    cReBar.AddBand(BandToolbar(band)->hWnd(), "", true, false, band);
    // The rebar numbers its bands from 1: the band just added is the last.
    cReBar.SetBandSize(cReBar.BandCount(), kBandSize);
  }
  // The designer starts with the File toolbar alone; the user's toggles show the others.
  ShowToolbarBand(kEditorBand, false);
  ShowToolbarBand(kDiagramBand, false);
}

// Gives a pointer to a member of this window, so the caller must not delete it; null means that
// the key names no band.
ui::Toolbar* frmMain::BandToolbar(const std::string& key) {
  if (key == kFileBand) return &tbrFile;
  if (key == kDiagramBand) return &tbrDiagram;
  if (key == kEditorBand) return &tbrEditor;
  return nullptr;
}

// Changes a band's visibility and its menu check mark together, so that the two agree. The Diagram
// band is toggled from the File menu and the Editor band from the Diagram menu. An unknown key
// does nothing.
void frmMain::ShowToolbarBand(const std::string& key, bool visible) {
  if (!BandToolbar(key)) return;
  // The toggle row of a band has the band's key; the File toolbar has none.
  ui::PopupMenu* toggleMenu = key == kDiagramBand  ? m_mnuFile.get()
                              : key == kEditorBand ? m_mnuDiagram.get()
                                                   : nullptr;
  cReBar.SetBandVisible(cReBar.BandIndexForKey(key), visible);
  if (toggleMenu) toggleMenu->SetChecked(key, visible);
}

void frmMain::HideProjectCommands() {
  if (m_mnuFile) {
    for (const char* key : {"DiagramToolbarDivider", "ProjectOpen", "ProjectClose"})
      m_mnuFile->SetItemVisible(key, false);
  }
  for (const char* key : {"ProjectOpen", "ProjectClose"})
    tbrFile.Buttons().Item(key).SetVisible(false);
}

// Fits the label, the combo and the picture box around them to their texts. The box measures the
// texts, so a combo in any other container is left alone.
void frmMain::SizeComboDropDown(ui::TextBox& label, ui::ComboBox& combo) {
  auto* box = dynamic_cast<ui::PictureBox*>(combo.Container());
  if (!box) return;
  // Stays empty when the list has no text of any width, and the combo then keeps its present
  // width.
  std::optional<int32_t> widest;
  for (int32_t i = 0; i < combo.ListCount(); ++i) {
    const int32_t width = box->TextWidth(combo.List(i));
    if (width > widest.value_or(0)) widest = width;
  }
  const int32_t labelWidth = box->TextWidth(label.Text());
  label.SetWidth(labelWidth);
  label.Move(0, kLabelGap);
  // At 15 twips per pixel, a widest text of 1800 gives 1800 + 30 * 15 = 2250. With a label 900
  // wide the combo starts at 945 and the box becomes 3195 wide.
  const int32_t comboWidth =
      widest ? *widest + kComboPaddingPixels * win::TwipsPerPixelX() : combo.Width();
  combo.Move(labelWidth + kLabelGap, 0, comboWidth);
  box->SetBorderStyle(0);
  box->Move(box->Left(), box->Top(), combo.Left() + combo.Width(), combo.Height());
}

void frmMain::Form_Resize() {
  cReBar.Relayout();
  // Dragging the border resizes without a change of state, so only minimizing, maximizing or
  // restoring starts the timer.
  if (WindowState() != m_lLastWindowState) {
    m_lLastWindowState = WindowState();
    // Lay the rebar out again once the window has finished changing its state.
    tmrWinStateResizer.SetEnabled(true);
  }
}

void frmMain::tmrWinStateResizer_Timer() {
  tmrWinStateResizer.SetEnabled(false);
  cReBar.Relayout();
}

void frmMain::cReBar_HeightChanged(int32_t heightPixels) {
  cReBar.Relayout();
  // The rebar reports pixels while the holder takes twips: 26 pixels at 15 twips each make 390.
  picToolbarHolder.SetHeight(heightPixels * win::TwipsPerPixelY());
}

void frmMain::cReBar_ChevronPushed(int32_t bandId, int32_t, int32_t c2, int32_t c3, int32_t) {
  const std::string key = cReBar.BandKeyForId(bandId);
  ui::Toolbar* toolbar = BandToolbar(key);
  if (!toolbar) return;
  // Turns twips into pixels: at 15 twips per pixel, a c3 of 3000 gives 201 and a c2 of 450 gives
  // 30.
  toolbar->ShowChevronMenu(c3 / win::TwipsPerPixelX() + 1, c2 / win::TwipsPerPixelY());
}

// Runs after Form_Load has returned, in a command-line start only. Each step ignores its own
// failure, so the editor is still asked for when the splash or the wizard decision fails.
void frmMain::tmrLaunchEditor_Timer() {
  tmrLaunchEditor.SetEnabled(false);
  IgnoringFailures("unloading the splash",
                   [] { ui::App().DefaultInstance<frmSplash>().ImmediateUnload(); });
  IgnoringFailures("deciding on the wizard", [] {
    // Cleared first, so that a missing project or a failing call means no wizard. Only a project
    // with no diagram types at all sets it.
    Start::Program().g_bLaunchWizard = false;
    if (!Start::Program().g_oProject) return;
    com::ComPtr<IVxDiagramTypeSet> diagramTypes;
    com::ThrowIfFailed(
        Start::Program().g_oProject->DiagramTypes(diagramTypes.ReleaseAndGetAddressOf()));
    LONG count = 0;
    com::ThrowIfFailed(diagramTypes->Count(&count));
    Start::Program().g_bLaunchWizard = count == 0;
  });
  // The dispatch opens the project editor when a project is open; the editor starts the
  // diagram type wizard when g_bLaunchWizard is set.
  IgnoringFailures("opening the project editor", [this] {
    if (m_mnuFile) m_mnuFile->RaiseClick("ProjectEdit");
  });
}

void frmMain::tmrResetMousePointer_Timer() {
  tmrResetMousePointer.SetEnabled(false);
  SetMousePointer(ui::vbDefault);
}

// The settings are stored first because TerminateApplication releases the registry object. When
// that function is itself unloading this window, the object is already gone, nothing is stored,
// and the call at the end returns at once.
void frmMain::Form_Unload() {
  if (Start::Program().g_oRegistry) {
    RegObject& settings = *Start::Program().g_oRegistry;
    WindowPlacement::StorePlacement(settings, *this, kPositionValue, kStateValue);
    // Stored at every close; the bands are always built in the order File, Diagram, Editor.
    settings.SetValueName(kRebarLayoutValue);
    settings.SetValue(com::Variant(cReBar.LayoutText()));
  }
  m_mnuFile.reset();
  m_mnuDiagram.reset();
  m_mnuEditor.reset();
  m_mnuEditorVertexTool.reset();
  Start::TerminateApplication();
}

}  // namespace designer
