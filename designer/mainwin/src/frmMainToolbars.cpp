// The main window's toolbars, prepared and filled once by Load from the catalogues.
#include "foundation/StringService.h"
#include "mainwin/frmMain.h"

namespace designer {

namespace {

using CommandItems::ButtonKind;
using CommandItems::ToolbarItem;

// The layout-task box's label and its combo's tooltip.
constexpr int32_t kLayoutTaskLabelId = 1290;
constexpr int32_t kLayoutTaskComboTipId = 1292;

}  // namespace

// Fills one toolbar in a single pass over its catalogue, in catalogue order. An item's textId
// stands for two resource strings: the id itself and the one right after it, so textId 500 also
// uses 501, and both must exist for a button.
void frmMain::BuildToolbar(ui::Toolbar& toolbar, std::span<const ToolbarItem> items) {
  // An outside image list, without standard bitmaps, in the plain drawing style.
  toolbar.SetImageSource(2);
  toolbar.SetImageList(&ils16);
  toolbar.SetImageStandardBitmapType(0);
  toolbar.SetDrawStyle(0);
  toolbar.CreateToolbar(16, true, true, true);

  const com::Variant missing = com::Variant::Missing();
  for (const ToolbarItem& item : items) {
    // The position is narrowed to 16 bits, so an image list position has to stay below 32768.
    const auto image = static_cast<int16_t>(ImagePosition(item.imageKey));
    // An item without command text passes a missing argument, which differs from an empty string.
    const com::Variant itemData = item.commandText ? com::Variant(item.commandText) : missing;
    switch (item.kind) {
      case ButtonKind::Separator:
        toolbar.AddButton("", -1, missing, 0, "", item.style, missing, "", "");
        break;
      case ButtonKind::MenuButton:
        // A menu button leaves the first text empty and passes its string in the fifth place; a
        // plain button does the reverse.
        toolbar.AddButton("", image, missing, 0, GetResString(item.textId), item.style, itemData,
                          GetResString(item.textId + 1), item.key);
        break;
      case ButtonKind::Control:
        // Every Control item places the same layout-task box, whatever its key.
        toolbar.AddControl(picLayoutTask, GetResString(item.textId), item.key);
        lblLayoutTask.SetText(GetResString(kLayoutTaskLabelId));
        cboLayoutTask.SetToolTipText(GetResString(kLayoutTaskComboTipId));
        break;
      case ButtonKind::Button:
        toolbar.AddButton(GetResString(item.textId), image, missing, 0, "", item.style, itemData,
                          GetResString(item.textId + 1), item.key);
        break;
    }
  }
}

void frmMain::BuildFileToolbar() {
  BuildToolbar(tbrFile, CommandItems::FileToolbarItems());
}

void frmMain::BuildDiagramToolbar() {
  BuildToolbar(tbrDiagram, CommandItems::DiagramToolbarItems());
}

void frmMain::BuildEditorToolbar() {
  BuildToolbar(tbrEditor, CommandItems::EditorToolbarItems());
}

}  // namespace designer
