// ControlManager: the controller of a property sheet, a tab strip over a grid of label and
// value rows. Every window that hosts a property panel makes one in its load handler and hands
// it its controls, the project and the application object; the panel shown is its Info.
//
// The panel lays the grid out through the controller (ResetGrid, SetSectionRow, cell texts),
// finds its rows again by the exact text of their label (GetRow) and asks which rows to show
// (IsVisible, IsEditable). The controller turns the user's actions on the grid, the floating
// editors and the tab strip into calls on the panel: entering a row asks the panel for the
// row's editor and floats it over the value cell; a commit hides it, trims it and calls the
// panel's Save, then marks the project modified and raises Changed when the flag turns on.
//
// Positions are twips in the host window. The controls belong to the host and must outlive the
// controller, which disconnects their events when it goes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "com/ComPtr.h"
#include "com/EventConnection.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/UserInterfaces.h"

namespace ui {
class ComboBox;
class CommandButton;
class Control;
class Form;
class Frame;
class HFlexGrid;
class ListView;
class PictureBox;
class TabStrip;
class TextBox;
class UnicodeTextBox;
}  // namespace ui

namespace designer {

class IInformation;
class IVxObjApp;
class VXConst;

class ControlManager {
 public:
  // The grid always has this many rows.
  static constexpr int32_t kGridRows = 70;

  // Creates the symbol browser, the colour dialog (set up) and the font list ("Arial" added
  // when it holds no font) of the schematic user-interface library, and a label dictionary.
  ControlManager();
  ~ControlManager();
  ControlManager(const ControlManager&) = delete;
  ControlManager& operator=(const ControlManager&) = delete;

  // Objects the controller owns.
  const com::ComPtr<IVxSymbolBrowser>& VxBrowser() const { return vxBrowser_; }
  const com::ComPtr<IVxColorDialog>& VxColor() const { return vxColor_; }
  const com::ComPtr<IVxFontList>& VxFont() const { return vxFont_; }
  const std::shared_ptr<VXConst>& Dictionary() const { return dictionary_; }
  // The symbol editor of the last use of the symbol edit button, null before.
  const com::ComPtr<IVxSymbolEditor>& VxSymbol() const { return vxSymbol_; }

  // What the host sets.
  const com::ComPtr<IVxSymbolPreview>& VxPreview() const { return vxPreview_; }
  void SetVxPreview(com::ComPtr<IVxSymbolPreview> preview) { vxPreview_ = std::move(preview); }
  const com::ComPtr<IVxProject>& VxProject() const { return vxProject_; }
  void SetVxProject(com::ComPtr<IVxProject> project) { vxProject_ = std::move(project); }
  const std::shared_ptr<IVxObjApp>& VxVxo() const { return vxVxo_; }
  void SetVxVxo(std::shared_ptr<IVxObjApp> vxo) { vxVxo_ = std::move(vxo); }
  const std::shared_ptr<IInformation>& Info() const { return info_; }
  void SetInfo(std::shared_ptr<IInformation> info) { info_ = std::move(info); }

  // The host's controls. Setting the grid, the tab strip, a button or an editor connects its
  // events to the controller and disconnects the previous control's.
  ui::HFlexGrid* Grid() const { return grid_; }
  void SetGrid(ui::HFlexGrid* grid);
  ui::ListView* ListView() const { return listView_; }
  void SetListView(ui::ListView* listView) { listView_ = listView; }
  ui::TabStrip* TabStrip() const { return tabStrip_; }
  void SetTabStrip(ui::TabStrip* tabStrip);
  ui::Frame* Frame() const { return frame_; }
  void SetFrame(ui::Frame* frame) { frame_ = frame; }
  ui::PictureBox* PicturePreview() const { return picturePreview_; }
  void SetPicturePreview(ui::PictureBox* picture) { picturePreview_ = picture; }
  ui::CommandButton* BtnExt() const { return btnExt_; }
  void SetBtnExt(ui::CommandButton* button);
  ui::CommandButton* BtnEdt() const { return btnEdt_; }
  void SetBtnEdt(ui::CommandButton* button);
  ui::CommandButton* BtnBrw() const { return btnBrw_; }
  void SetBtnBrw(ui::CommandButton* button);
  ui::ComboBox* cmbList() const { return cmbList_; }
  void SetCmbList(ui::ComboBox* list);
  ui::ComboBox* CmbEdit() const { return cmbEdit_; }
  void SetCmbEdit(ui::ComboBox* combo);
  ui::TextBox* TxtAscii() const { return txtAscii_; }
  void SetTxtAscii(ui::TextBox* text);
  ui::UnicodeTextBox* TxtUnicode() const { return txtUnicode_; }
  void SetTxtUnicode(ui::UnicodeTextBox* text);
  ui::CommandButton* PicColor() const { return picColor_; }
  void SetPicColor(ui::CommandButton* button);
  ui::Form* CurrentForm() const { return currentForm_; }
  void SetCurrentForm(ui::Form* form) { currentForm_ = form; }

  // The application's policy for a panel (its InfoName) and a row or tab label.
  bool IsVisible(const std::string& infoClass, const std::string& infoLabel);
  bool IsEditable(const std::string& infoClass, const std::string& infoLabel);

  // The first row whose label (column 0) equals `label` exactly, or -1.
  int32_t GetRow(const std::string& label) const;
  // A colour of -1 stands for the grid's own colour.
  void SetCellForeColor(int32_t row, int32_t col, int32_t color);
  void SetCellBackColor(int32_t row, int32_t col, int32_t color);
  // Formats the label cell of `row` as a section heading (bold, left) or a value row (right);
  // the current cell is left on it.
  void SetSectionRow(int32_t row);
  void SetNormalRow(int32_t row);
  // Fills `combo` with the project's data source names, then one empty entry.
  void InitCmbDataSource(ui::ComboBox& combo);

  // Float a control over the grid's selected row (made the current row first) and show it.
  void MoveTxtAscii();
  void MoveTxtUnicode();
  void MoveCmbList();
  void MoveCmbEdit();
  void MoveBtnExt();
  void MoveBtnEdt();
  void MoveBtnBrw();
  // The colour button on the selected row, beside the extension button's place.
  void MoveBtnClr();

  // Opens the editor of the selected cell of `row` as a click on the cell does (on a row just
  // added, say), so that what the person picks in it is stored; the editor, or null.
  ui::Control* OpenEditor(int32_t row);

  // The row editor table: places and fills the editors and buttons of `row` by its label and
  // returns the editor the panel names for it.
  ui::Control* SetEdtControl(int32_t row);
  // The editor that holds the value of `row`, by its label; null for none.
  ui::Control* GetEdtControl(int32_t row);

  // Repaints the shown colour button from the selected row's value (or the row's default).
  void SavePictureColor();
  // Paints the colour button's face with the colour object's current colour.
  void PaintColorButton();
  // Lets the font list choose a font for the current row and shows it selected in the list.
  void EditFont();

  // Hides every floating control and the list view (those the host set).
  void HideInformation();
  // 70 rows, the given counts, every cell cleared and formatted, column widths as shares of
  // the grid's width for 1 to 4 columns. `allTab`: every label left aligned. Leaves the grid
  // hidden for the caller to fill and show.
  void ResetGrid(bool allTab, int32_t cols, int32_t fixedCols, int32_t fixedRows);
  // The shares of the grid's width its 1 to 4 columns take (others keep their widths); a list
  // of more than two columns leaves the row's right end, where the buttons sit, to them.
  void SizeColumns();

  // Sets the application's modified flag as a commit does, raising Changed when it turns on;
  // for a panel that stores a value outside a commit.
  void SetModified(bool modified);
  // Raised when a committed edit turns the project's modified flag on.
  std::function<void()> Changed;

  // Formatting moves the grid's current cell; that is no user entering a cell. The controller
  // and the panels that format their own cells hold one while they do.
  class QuietCells {
   public:
    explicit QuietCells(ControlManager& owner) : owner_(owner), saved_(owner.cellsQuiet_) {
      owner_.cellsQuiet_ = true;
    }
    ~QuietCells() { owner_.cellsQuiet_ = saved_; }
    QuietCells(const QuietCells&) = delete;
    QuietCells& operator=(const QuietCells&) = delete;

   private:
    ControlManager& owner_;
    bool saved_;
  };

 private:
  struct CellRect {
    int16_t left = 0;
    int16_t top = 0;
    int16_t width = 0;
    int16_t height = 0;
  };
  static void ShowPicture(ui::CommandButton& button, const char* picture);
  ui::HFlexGrid& RequireGrid() const;
  std::shared_ptr<IInformation> RequireInfo() const;
  bool ScrollBarPresent() const;
  bool ExtensionButtonShown() const;
  // Shown, and over the current cell (a value cell reaching the row's right end).
  bool ExtensionButtonOverCell() const;
  CellRect GetEditorCellRect() const;
  CellRect GetComboCellRect() const;
  CellRect GetButtonCellRect() const;
  void SelectRowSel();
  void SelectCell(int32_t row, int32_t col);

  // Editing.
  void ShowEditor(ui::Control& editor, int32_t keyCode);
  void HandleEditorKey(ui::Control& editor, int16_t keyCode);
  void CommitEdit();
  void FocusGrid();
  void HideCellButtons();
  void LeaveCell();
  ui::Control* AskEditor(int32_t row);
  std::string CellText() const;
  void SelectCellEntry(ui::ComboBox& list);
  void CommitWhenChanged(ui::Control& editor, bool onlyWhenShown);
  void NoteTypedText();
  void CommitTypedText();
  void TakeSymbolPicker(ui::CommandButton& button);
  static void ForgetSymbolPicker(ui::CommandButton* button);

  // Event handlers.
  void m_Grid_EnterCell();
  void m_Grid_LeaveCell();
  void m_Grid_MouseUp();
  void m_Grid_KeyPress(int32_t keyAscii);
  void m_Grid_DblClick();
  void m_Grid_Scroll();
  void m_ts_Click();
  void m_btnExt_Click();
  void m_cmbList_Click();
  void m_btnClr_Click();
  void m_btnBrw_Click();
  void m_btnEdt_Click();
  void m_vxSymbol_OnOpenEditor();
  void m_vxSymbol_OnCloseEditor();
  void m_vxSymbol_OnSaveSymbol(const std::string& name);

  // Rows and pickers.
  std::string SelectedTabKey() const;
  bool IsRow(int32_t row, const std::string& label) const;
  void FillFonts(ui::ComboBox& list);
  void FillPatternModels(ui::ComboBox& list);
  void FillFlagModels(ui::ComboBox& list);
  void UpdateDataSourceToolTip();
  int32_t DefaultColor(const std::string& label) const;
  std::string ProjectFolder() const;

  void ConnectEditor(ui::Control* editor, bool swallowEnter);
  void DisconnectEditor(ui::Control* editor);
  void DisconnectGrid();

  com::ComPtr<IVxSymbolBrowser> vxBrowser_;
  com::ComPtr<IVxColorDialog> vxColor_;
  com::ComPtr<IVxFontList> vxFont_;
  com::ComPtr<IVxSymbolPreview> vxPreview_;
  com::ComPtr<IVxSymbolEditor> vxSymbol_;
  com::ComPtr<IVxSymbolEditorEvents> vxSymbolSink_;
  com::EventConnection vxSymbolEvents_;
  com::ComPtr<IVxProject> vxProject_;
  std::shared_ptr<IInformation> info_;
  std::shared_ptr<VXConst> dictionary_;
  std::shared_ptr<IVxObjApp> vxVxo_;

  ui::HFlexGrid* grid_ = nullptr;
  ui::ListView* listView_ = nullptr;
  ui::TabStrip* tabStrip_ = nullptr;
  ui::Frame* frame_ = nullptr;
  ui::PictureBox* picturePreview_ = nullptr;
  ui::CommandButton* btnExt_ = nullptr;
  ui::CommandButton* btnEdt_ = nullptr;
  ui::CommandButton* btnBrw_ = nullptr;
  ui::ComboBox* cmbList_ = nullptr;
  ui::ComboBox* cmbEdit_ = nullptr;
  ui::TextBox* txtAscii_ = nullptr;
  ui::UnicodeTextBox* txtUnicode_ = nullptr;
  ui::CommandButton* picColor_ = nullptr;
  ui::Form* currentForm_ = nullptr;

  ui::Control* activeEditor_ = nullptr;
  int16_t editedRow_ = -1;
  bool cellsQuiet_ = false;
  // The editor shown over the cells the grid holds now; none once the grid is refilled (another
  // object or tab shown). A text box hidden before then may keep the focus, but its text belongs
  // to the cells it was opened on: its validate rule stores nothing into the new ones.
  ui::Control* openOnCells_ = nullptr;
  // A name typed in the cell when a symbol picker took the focus, which its click commits.
  bool typedTextPending_ = false;
  // The editor whose validate rule runs now: moving the focus from inside it must not
  // validate it again.
  ui::Control* validating_ = nullptr;
};

}  // namespace designer
