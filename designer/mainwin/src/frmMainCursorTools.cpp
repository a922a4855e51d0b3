// frmMain: the cursor tools. One tool is current at a time: its command switches the views
// into a mode, its button (and for a vertex tool its row) is marked, and every view window
// shows its cursor.
#include <exception>

#include "com/VbError.h"
#include "foundation/CursorPicture.h"
#include "foundation/IgnoringFailures.h"
#include "foundation/Start.h"
#include "foundation/StringService.h"
#include "mainwin/CommandWrapper.h"
#include "mainwin/VXO.h"
#include "mainwin/frmMain.h"
#include "mainwin/frmVXView.h"
#include "ui/Constants.h"
#include "win/Text.h"

namespace designer {

namespace {

constexpr const char* kTitle = "frmMain.SetCursorTool";
constexpr const char* kVertexToolButton = "VertexTool";
constexpr int16_t kCursorResource = 2;
constexpr int16_t kCustomPointer = 99;

struct CursorTool {
  const char* key;  // lower case
  const char* command;
};

// The keys are in lower case because MarkCursorTool looks them up with a lowered key. "reset" and
// "vertextool" have no entry: the first runs no command, and the second is turned into one of the
// three vertex tools before the lookup.
constexpr CursorTool kTools[] = {
    {"zoomin", "CommandSetZoomInMode"},
    {"zoomout", "CommandSetZoomOutMode"},
    {"pan", "CommandSetPanMode"},
    {"selectelements", "CommandSetSelectMode"},
    {"selectedit", "CommandSetMoveGraphicOrLabelMode"},
    {"vertexadd", "CommandSetAddLinkPointMode"},
    {"vertexmove", "CommandSetMoveLinkPointMode"},
    {"vertexremove", "CommandSetRemoveLinkPointMode"},
};

// Compares exactly, so the caller lowers the key first. A key without an entry gives nullptr,
// which MarkCursorTool takes as no command to run and an empty status text.
const char* CommandOf(const std::string& tool) {
  for (const CursorTool& entry : kTools) {
    if (tool == entry.key) return entry.command;
  }
  return nullptr;
}

bool IsOneOf(const std::string& tool, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    if (tool == key) return true;
  }
  return false;
}

// Throws when there is no command wrapper, so that SetCursorTool reports this like a failed
// command.
CommandWrapper& Commands() {
  if (!Start::Program().g_oCommandWrapper) throw com::VbError(com::kVbObjectNotSet);
  return *Start::Program().g_oCommandWrapper;
}

}  // namespace

// MarkCursorTool runs the command and marks the buttons. Only when it returns true do the views
// get the cursor and does the key become the current tool, so m_sCursorTool names the last tool
// whose command and marks succeeded.
void frmMain::SetCursorTool(const std::string& key) {
  try {
    if (!MarkCursorTool(key)) return;
  } catch (const std::exception& failure) {
    ShowCommandFailure(key, failure.what(), kTitle);
    if (!cursorToolFallingBack_) {
      // The flag limits the recursion to one level. If the fallback tool fails too, the inner call
      // reports that and returns here instead of falling back again. With no tool set so far, the
      // fallback is SelectElements.
      cursorToolFallingBack_ = true;
      SetCursorTool(m_sCursorTool.empty() ? "SelectElements" : m_sCursorTool);
      cursorToolFallingBack_ = false;
    }
    IgnoringFailures("refreshing the buttons", [this] { RefreshMainButtons(); });
    return;
  }
  GiveViewsCursor(key);
  m_sCursorTool = key;
  IgnoringFailures("refreshing the buttons", [this] { RefreshMainButtons(); });
}

// Returns true when the key itself became the tool. It returns false after "VertexTool", where a
// nested SetCursorTool has done the whole job, and after "Reset", which leaves no tool marked;
// SetCursorTool then stops without changing the cursor or m_sCursorTool.
bool frmMain::MarkCursorTool(const std::string& key) {
  const std::string tool = win::ToLower(key);
  if (tool == "vertextool") {
    // The button's image tells which vertex tool it stands for, since MarkVertexTool copies it
    // from the chosen row. Button images count from 0 and the image list from 1, so image 4 is
    // looked up as 5.
    const int32_t image = tbrEditor.Buttons().Item(kVertexToolButton).ImageIndex();
    // The tool keeps the image list's key as given; only the choice ignores case.
    const std::string vertexTool = ils16.KeyOfIndex(image + 1);
    if (IsOneOf(win::ToLower(vertexTool), {"vertexadd", "vertexmove", "vertexremove"})) {
      SetCursorTool(vertexTool);
    }
    return false;
  }
  const char* command = CommandOf(tool);
  ShowMessage(command ? Commands().GetCommandStatus(command) : std::string());
  if (command) Commands().ExecuteCommand(command);
  // Runs after the command, so a command that throws leaves the former tool's marks in place. It
  // must come before the new marks, because setting them overwrites the remembered indexes.
  ClearCursorToolMarks();
  if (tool == "reset") return false;
  if (IsOneOf(tool, {"zoomin", "zoomout", "pan"})) {
    m_lDiagramToolButton = tbrDiagram.ButtonIndex(key);
    tbrDiagram.Buttons().Item(m_lDiagramToolButton).SetChecked(true);
  } else if (IsOneOf(tool, {"selectelements", "selectedit"})) {
    m_lEditorToolButton = tbrEditor.ButtonIndex(key);
    tbrEditor.Buttons().Item(m_lEditorToolButton).SetChecked(true);
  } else if (IsOneOf(tool, {"vertexadd", "vertexmove", "vertexremove"})) {
    MarkVertexTool(key);
  }
  return true;
}

// Makes the VertexTool button take on the chosen row's icon, caption and status text. The icon
// matters beyond looks: a later click on the button reads the tool back from it.
void frmMain::MarkVertexTool(const std::string& key) {
  ui::PopupMenu& menu = *m_mnuEditorVertexTool;
  m_lVertexToolItem = menu.IndexForKey(key);
  menu.SetChecked(m_lVertexToolItem, true);
  ui::ToolbarButton& button = tbrEditor.Buttons().Item(kVertexToolButton);
  button.SetImageIndex(menu.ItemIcon(m_lVertexToolItem));
  button.SetToolTipText(menu.ItemCaption(m_lVertexToolItem));
  button.SetDescription(menu.ItemStatusText(m_lVertexToolItem));
  m_lEditorToolButton = tbrEditor.ButtonIndex(kVertexToolButton);
  button.SetChecked(true);
}

// An index of 0 means that nothing is marked. Each index is set back to 0 after its mark is
// removed, so a second call does nothing.
void frmMain::ClearCursorToolMarks() {
  if (m_lDiagramToolButton != 0) {
    tbrDiagram.Buttons().Item(m_lDiagramToolButton).SetChecked(false);
    m_lDiagramToolButton = 0;
  }
  if (m_lEditorToolButton != 0) {
    tbrEditor.Buttons().Item(m_lEditorToolButton).SetChecked(false);
    m_lEditorToolButton = 0;
  }
  if (m_lVertexToolItem != 0) {
    m_mnuEditorVertexTool->SetChecked(m_lVertexToolItem, false);
    m_lVertexToolItem = 0;
  }
}

void frmMain::GiveViewsCursor(const std::string& key) {
  if (!Start::Program().g_oVXO) return;
  for (int32_t i = 1; i <= ApplicationObject()->mcolViews.Count(); ++i) {
    IgnoringFailures("giving a view the cursor", [&] {
      const auto& window = ApplicationObject()->mcolViews.Item(i).window;
      // Guarded apart from the pointer below, so a tool without a usable picture still gets the
      // custom pointer. The outer guard keeps a failure in one view from stopping the loop over
      // the others.
      IgnoringFailures("setting the cursor picture", [&] {
        com::ComPtr<IUnknown> picture;
        com::ThrowIfFailed(StringService()->GetResPicture(com::Variant(key), kCursorResource,
                                                          picture.ReleaseAndGetAddressOf()));
        auto cursor = picture.As<ICursorPicture>();
        if (!cursor) throw com::VbError(com::kVbTypeMismatch);
        com::Bstr name;
        com::ThrowIfFailed(cursor->Name(&name));
        window->SetMouseIcon(name.str());
      });
      window->SetMousePointer(kCustomPointer);
    });
  }
}

}  // namespace designer
