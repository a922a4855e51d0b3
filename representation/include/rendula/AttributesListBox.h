// CAttributesListBox: the owner-drawn list of the attributes of the current rule part (its
// effects, its symbol layer with placement, stroke or fill pattern) or of the class attributes.
// Value rows show a label and a value drawn by the attribute's own type; header rows open a
// section per effect, layer, placement or pattern; thin rows separate sections; insertion rows
// are where an effect may be added. CAttributeEdit is the class of its in-place edit box.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "display/RepresentationRuleInterfaces.h"
#include "rendula/Export.h"
#include "rendula/ItemData.h"
#include "rendula/RuleEditContext.h"
#include "ui/ComboBox.h"
#include "ui/ListBox.h"
#include "ui/TextBox.h"
#include "win/Gdi.h"
#include "win/ImageList.h"
#include "win/Resources.h"

namespace representation {

// Enter and Escape go to the parent list as EditCommitMessage and EditCancelMessage (wParam
// the control id, lParam this object).
class RENDULA_EXPORT CAttributeEdit : public ui::TextBox {
 public:
  CAttributeEdit(ui::Control& container, std::string name);
  ~CAttributeEdit() override;

  win::LRESULT OnGetDlgCode();
  void OnChar(win::UINT character, win::UINT repeat, win::UINT flags);

 protected:
  void DefaultCharAction(int32_t keyAscii) override;
  win::LRESULT DefaultMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override;
};

class RENDULA_EXPORT CAttributesListBox : public ui::ListBox {
 public:
  static constexpr int kValueComboId = 10005;
  static constexpr int kValueEditId = 10006;
  static constexpr int kPrintEditId = 555;

  // `frameColour` draws section frames and header rows.
  CAttributesListBox(ui::Control& container, std::string name, bool reserveIconColumn,
                     win::COLORREF frameColour);
  ~CAttributesListBox() override;

  // Places the list as its owner's child (WS_VSCROLL, LBS_OWNERDRAWVARIABLE and
  // LBS_WANTKEYBOARDINPUT with `style`), then OnCreate.
  void Create(win::DWORD style, const win::RECT& rect, int id);

  // Keeps the context (not owned; it must outlive the list), then FillList.
  void Init(RuleEditContext* context);
  void FillList();
  void ResetContent();
  // Pixels of all rows, separators and insertion rows included; kept until the next fill.
  int GetHeight();
  void SetReadOnly(bool readOnly);
  // Takes effect at the next fill.
  void SetCanModifyStructure(bool canModify);
  void SetDisplayClassAttributes(bool display);
  void SetDisplayFields(bool display);
  void SetInputGeometryType(ovraGeometryType type) { inputGeometryType_ = type; }
  // display::DisplayUnits of sizes.
  void SetUnits(LONG units);
  void SetFont(const ui::StdFont& font, bool redraw);
  // Closes the open in-place editor, storing its value unless `cancel`.
  void EndEdit(bool cancel);

  // The row's record; null outside the list.
  representation::ItemData* Row(int index) const;
  // The right icon's rectangle of a row in the client area, where a click acts on the row's
  // part; empty for no row.
  win::RECT GetRightIconRect(int item) const;

  void DrawItem(const win::DRAWITEMSTRUCT& item) override;
  void MeasureItem(win::MEASUREITEMSTRUCT& item) override;
  void DeleteItem(const win::DELETEITEMSTRUCT& item) override;
  // Space edits the value row; the arrows move between value rows.
  int VKeyToItem(win::UINT key, win::UINT index) override;

  int OnCreate();
  void OnLButtonDown(win::UINT flags, win::POINT point) override;
  void OnLButtonUp(win::UINT flags, win::POINT point);
  void OnMouseMove(win::UINT flags, win::POINT point);
  bool OnSetCursor();
  bool OnEraseBkgnd(win::HDC dc) override;
  void OnSize(win::UINT type, int cx, int cy);
  // The list never closes itself.
  void OnClose() {}
  // Each stores the open edit box's text.
  void OnMaxtextEdit();
  void OnKillfocusEdit();
  // Stores the combo's choice: a value, or the field an attribute is mapped to.
  void OnCloseupCombo();

  ui::ComboBox& ValueCombo() { return *valueCombo_; }
  CAttributeEdit& ValueEdit() { return *valueEdit_; }
  ui::TextBox& PrintEdit() { return *printEdit_; }

 protected:
  void ItemRemoving(int32_t index) override;
  win::LRESULT DefaultMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override;

  void CreateBkgroundBrushAndPen();
  void CreateHeaderFont();
  void DrawTextInCombo(win::HDC dc, const win::RECT& zone, const std::string& text);
  void DrawTextInEdit(win::HDC dc, const win::RECT& zone, const std::string& text);
  void MoveCombo(const win::RECT& zone);
  void HideCombo();
  void MoveEdit(const win::RECT& zone);
  void HideEdit();
  // The row of the open editor, which is closed from then on; null for none.
  representation::ItemData* TakeEditedItem();
  // The drop-down list as wide as the widest item text.
  void SetComboListWidth();
  // The value zone of a row drawn in `rect`: the value column, computed once per fill and size.
  win::RECT ValueRect(win::HDC dc, const win::RECT& rect);
  // Sends RuleModifiedMessage to the parent window.
  void DirtyParent();

  // The value rows of an attribute list, with a closing separator when asked.
  void Fill_(IGraphicAttributes* attributes, LONG level, bool separator);
  // A section: its header, its value rows, a nested section for `subAttributes`, a separator.
  // Effects change `type` to what they make of it.
  void Fill(IGraphicAttributes* attributes, LONG level, LONG height,
            IGraphicAttributes* subAttributes, LONG& type, LONG index);
  // Effects with insertion rows around them.
  void Fill(IGeometricEffects* effects, LONG& type);
  // A symbol layer: its effects, then its attributes, placement, stroke or fill pattern.
  void Fill(IBasicSymbol* layer);
  // The class attributes' value rows at level -1, without frame lines or separator.
  void Fill(IRepresentationClass* repClass);

  void CompleteItemData(representation::ItemData* item);
  void DrawItemValue(representation::ItemData* item, win::HDC dc, const win::RECT& zone);
  // The right icon's 16 x 16 rectangle in a row's indented rectangle.
  static win::RECT GetRightIconRect(const win::RECT& indented);
  // Draws the hover image over the rectangle, or over a row's right icon.
  void HighlightRect(const win::RECT& rect);
  void HighlightRect(int item);
  // Repaints the hover highlight away.
  void ClearHover();
  void SetCursorOnRightIcon() {}

  // A press or release (not `press`) at a point of the client area: true when it hit a value.
  bool ClickOnValue(win::POINT* point, bool press);
  // Opens the editor of the row's value (the row is `clickedItem_`), or changes it at once.
  void ClickOnItemValue(representation::ItemData* item, bool press);
  void ClickOnRightIcon(int index, representation::ItemData* item);
  // The outside choosers: 0 with `result` when one was chosen, 1 when cancelled.
  LONG ChooseColorValue(win::UINT owner, const com::Variant& current, LONG x, LONG y,
                        com::Variant* result);
  LONG ChooseMarkerValue(win::UINT owner, const com::Variant& current, LONG x, LONG y,
                         com::Variant* result);
  // The row actions: 0 when done, E_FAIL when nothing was applied.
  LONG AddEffect(int index, representation::ItemData* item);
  LONG ActOnEffect(int index, representation::ItemData* item);
  LONG ActOnPlacement(int index, representation::ItemData* item);
  LONG ActOnFillPattern(int index, representation::ItemData* item);

  // Adds a row at the end; the list owns it from then on.
  void AddRow(std::unique_ptr<representation::ItemData> row);

  representation::ItemData* newItem_ = nullptr;
  std::unique_ptr<ui::ComboBox> valueCombo_;
  std::unique_ptr<CAttributeEdit> valueEdit_;
  std::unique_ptr<ui::TextBox> printEdit_;
  win::HBRUSH frameBrush_ = 0;
  win::HBRUSH faceBrush_ = 0;
  win::HBRUSH backgroundBrush_ = 0;
  win::HPEN framePen_ = 0;
  win::HPEN facePen_ = 0;
  win::HPEN backgroundPen_ = 0;
  win::HFONT headerFont_ = 0;
  // The labels' font: the header's at normal weight, selected for every other row.
  win::HFONT labelFont_ = 0;
  win::HIMAGELIST images_ = 0;
  LONG units_ = 2;
  // Left and right of the value zones; empty until computed.
  win::LONG valueLeft_ = 0;
  win::LONG valueRight_ = 0;
  bool drawingEnabled_ = true;
  int editedItem_ = -1;
  int clickedItem_ = -1;
  bool readOnly_ = false;
  bool displayFields_ = false;
  bool canModifyStructure_ = true;
  bool displayClassAttributes_ = false;
  ovraGeometryType inputGeometryType_ = 0;
  int cachedHeight_ = 0;
  win::POINT clickPoint_{};
  bool reserveIconColumn_;
  const win::MenuItem* effectMenu_ = nullptr;
  win::RECT hoverRect_{};
  RuleEditContext* context_ = nullptr;
  bool colourArmed_ = false;

 private:
  std::vector<std::unique_ptr<representation::ItemData>> rows_;
};

}  // namespace representation
