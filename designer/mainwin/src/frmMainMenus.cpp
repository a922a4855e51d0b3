// The main window's popup menus, built once by Load from the catalogues.
#include <map>

#include "com/ComError.h"
#include "foundation/StringService.h"
#include "mainwin/WebLinks.h"
#include "mainwin/frmMain.h"
#include "ui/Application.h"

namespace designer {

namespace {

using CommandItems::MenuRow;
using CommandItems::RowKind;

// Used alone as the caption of a separator, and in front of the title in a group heading.
constexpr const char* kSeparatorCaption = "-";

std::string CleanTitle(const std::string& text) {
  com::Bstr clean;
  com::ThrowIfFailed(StringService()->RemoveSpecialCharacters(text, VARIANT_FALSE, &clean));
  return clean.str();
}

// Only with withTitle is #1 replaced by the application's title; otherwise the resource text is
// returned as it stands.
std::string TextWithTitle(int32_t id, bool withTitle) {
  if (!withTitle) return GetResString(id);
  return ResolveResString(id, {com::Variant("#1"), com::Variant(ui::App().Title())});
}

}  // namespace

// The image list counts from 1 and the menus from 0, so the image at index 5 gives 4. An empty key
// gives -1, the value also passed for rows without an icon. The key must not be null.
int32_t frmMain::ImagePosition(const char* imageKey) const {
  return *imageKey == '\0' ? -1 : ils16.IndexOfKey(imageKey) - 1;
}

// Adds the rows in catalogue order. A submenu parent has to come before its children, since
// parents.at throws for a key that has not been added yet. A HelpSection row is replaced by the
// whole block of web links and the help item.
std::unique_ptr<ui::PopupMenu> frmMain::BuildMenu(std::span<const MenuRow> rows,
                                                  const char* menuName) {
  auto menu = std::make_unique<ui::PopupMenu>(*this, std::string());
  menu->SetOwner(hWnd());
  menu->SetImageList(&ils16);
  menu->SetAlternateDrawStyle(false);
  menu->Clear();
  // The index each submenu parent was added at, by its key.
  std::map<std::string, int32_t> parents;
  for (const MenuRow& row : rows) {
    if (row.kind == RowKind::HelpSection) {
      BuildHelpMenu(*menu);
      continue;
    }
    // Parent 0 puts the row at the top level.
    const int32_t parent = *row.parentKey == '\0' ? 0 : parents.at(row.parentKey);
    AddMenuRow(*menu, row, parent);
    // Read right after the row is added, when the count equals the index of that last row: if it
    // is the seventh, its children get parent 7.
    if (row.kind == RowKind::SubmenuParent) parents[row.key] = menu->Count();
  }
  menu->SetName(menuName);
  return menu;
}

// Separators, headings and submenu parents get no icon, status text or item data. An ordinary row
// has item data only if the catalogue gives it a command text, and without it ExecuteItemData does
// nothing for the row.
void frmMain::AddMenuRow(ui::PopupMenu& menu, const MenuRow& row, int32_t parent) {
  const com::Variant nothing = com::Variant::Missing();
  switch (row.kind) {
    case RowKind::Separator:
      menu.AddItem(kSeparatorCaption, "", 0, parent, -1, false, true, nothing, "", row.key);
      break;
    case RowKind::GroupHeading:
      menu.AddItem(kSeparatorCaption + CleanTitle(GetResString(row.captionId)), "", 0, parent, -1,
                   false, true, nothing, "", row.key);
      break;
    case RowKind::SubmenuParent:
      menu.AddItem(GetResString(row.captionId), "", 0, parent, -1, false, true, nothing, "",
                   row.key);
      break;
    default: {
      std::string caption = TextWithTitle(row.captionId, row.captionWithTitle);
      // The shortcut follows a tab in the caption, so Undo with Ctrl+Z becomes "Undo", a tab and
      // "Ctrl+Z".
      if (*row.shortcut != '\0') caption += std::string("\t") + row.shortcut;
      // The status text's resource id is the caption's plus one: caption 1200 goes with status
      // 1201. A new row needs both strings next to each other.
      menu.AddItem(caption, "", 0, parent, ImagePosition(row.imageKey), false, true,
                   row.commandText ? com::Variant(row.commandText) : nothing,
                   TextWithTitle(row.captionId + 1, row.statusWithTitle), row.key);
      break;
    }
  }
}

// Adds a heading, the web links in catalogue order and the help item last. Links with a parent key
// share one submenu.
void frmMain::BuildHelpMenu(ui::PopupMenu& menu) {
  AddMenuRow(menu, {RowKind::GroupHeading, "", WebLinks::kHeadingId}, 0);
  int32_t trainingTop = 0;
  for (const WebLinks::WebLink& link : WebLinks::All()) {
    int32_t parent = 0;
    if (*link.parentKey != '\0') {
      if (trainingTop == 0) {
        // The submenu is made when the first link that needs it turns up, so it stands at that
        // link's place and is left out if no link asks for it. Its index is kept for the links
        // that follow.
        AddMenuRow(menu, {RowKind::SubmenuParent, link.parentKey, WebLinks::kTrainingTopCaptionId},
                   0);
        trainingTop = menu.Count();
      }
      parent = trainingTop;
    }
    const std::string caption = GetResString(link.captionId);
    const std::string status = ResolveResString(
        WebLinks::kStatusTemplateId, {com::Variant("#1"), com::Variant(CleanTitle(caption)),
                                      com::Variant("#2"), com::Variant(*link.url)});
    // The address is stored as item data, from which OpenWebLink fetches it by the link's key.
    menu.AddItem(caption, "", 0, parent, ImagePosition(WebLinks::kImageKey), false, true,
                 com::Variant(*link.url), status, link.key);
  }
  AddMenuRow(menu, CommandItems::HelpItemRow(), 0);
}

// The four builders differ only in the rows and the menu name they pass on.
std::unique_ptr<ui::PopupMenu> frmMain::BuildFileMenu() {
  return BuildMenu(CommandItems::FileMenuRows(), CommandItems::kFileMenuName);
}

std::unique_ptr<ui::PopupMenu> frmMain::BuildDiagramMenu() {
  return BuildMenu(CommandItems::DiagramMenuRows(), CommandItems::kDiagramMenuName);
}

std::unique_ptr<ui::PopupMenu> frmMain::BuildEditorMenu() {
  return BuildMenu(CommandItems::EditorMenuRows(), CommandItems::kEditorMenuName);
}

std::unique_ptr<ui::PopupMenu> frmMain::BuildVertexToolMenu() {
  return BuildMenu(CommandItems::VertexToolMenuRows(), CommandItems::kVertexToolMenuName);
}

}  // namespace designer
