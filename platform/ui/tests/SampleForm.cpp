/*
 * Builds a form with many kinds of control, plus two modal editors, and gives them small handlers.
 * Constructors place the controls and attach the handlers; OnLoad fills the lists, so the contents
 * are fresh after each load. Most handlers only append a line to log, which makes the order of
 * events readable afterwards. The edit button opens ValueEditor, which can open NoteEditor in
 * turn; each passes its result back through its accepted flag and its fields, read by the caller
 * once Show returns.
 */
#include "SampleForm.h"

#include "com/ComError.h"
#include "ui/Application.h"
#include "ui/Constants.h"
#include "ui/MessageBox.h"

using namespace ui;

NoteEditor::NoteEditor() : Form("frmNote") {
  SetCaption("Note");
  Move(0, 0, 3600, 1800);
  txtNote.Move(120, 120, 3200, 315);
  cmdOK.SetCaption("OK");
  cmdOK.SetDefault(true);
  cmdOK.Move(960, 600);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);
  cmdCancel.Move(2280, 600);
  // The editor is a shared default instance, so an earlier OK must not count for the next showing.
  OnLoad = [this] { accepted = false; };
  cmdOK.OnClick = [this] {
    // The flag is reset on loading, not on unloading, so the caller can still read it after
    // Unload.
    accepted = true;
    Unload();
  };
  cmdCancel.OnClick = [this] { Unload(); };
}

ValueEditor::ValueEditor() : Form("frmValue") {
  SetCaption("Edit Value");
  Move(0, 0, 4800, 2400);
  lblValue.Move(120, 120, 1000, 255);
  txtValue.Move(1200, 120, 3000, 315);
  cmdNote.SetCaption("Note...");
  cmdNote.Move(120, 900);
  cmdOK.SetCaption("OK");
  cmdOK.SetDefault(true);
  cmdOK.Move(1800, 900);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);
  cmdCancel.Move(3120, 900);
  OnLoad = [this] { accepted = false; };
  cmdNote.OnClick = [this] {
    NoteEditor& editor = App().DefaultInstance<NoteEditor>();
    editor.txtNote.SetText(note);
    editor.Show(vbModal, this);
    // After Cancel the old note stays. An accepted note is held only in this editor until its own
    // OK lets the caller take it.
    if (editor.accepted) note = editor.txtNote.Text();
  };
  cmdOK.OnClick = [this] {
    accepted = true;
    // Only hidden, not unloaded, so the caller can still read the value; the caller has to unload
    // the form afterwards. Cancel unloads it at once.
    Hide();
  };
  cmdCancel.OnClick = [this] { Unload(); };
}

SampleForm::SampleForm() : Form("frmSample") {
  SetCaption("Sample");
  Move(0, 0, 9600, 7200);

  rbrMain.Move(0, 0, 9480, 0);
  tbrMain.AddButton("New", "1", "", 0, 0, "Create an item", "New");
  tbrMain.AddButton("", "", "", tbrSeparator, 0, "", "Sep1");
  // Select and Pan are neighbouring check buttons of one group, so pressing one releases the
  // other.
  tbrMain.AddButton("Select", "2", "", tbrCheck | tbrGroup, 0, "Select tool", "Select");
  tbrMain.AddButton("Pan", "3", "", tbrCheck | tbrGroup, 0, "Pan tool", "Pan");
  tbrMain.AddButton("Vertex", "4", "", tbrDropDown, 0, "Vertex tools", "Vertex");
  cboZoom.Move(0, 0, 1200);
  tbrMain.AddControl(cboZoom, "Zoom", "Zoom");
  rbrMain.AddBand(&tbrMain, "", true, false, "Standard");

  lblName.Move(120, 600, 1000, 255);
  txtName.Move(1200, 600, 2400, 315);
  txtCaption.Move(1200, 1000, 2400, 315);
  cmdEdit.SetCaption("Edit...");
  cmdEdit.Move(3720, 600);
  cmdDelete.SetCaption("Delete");
  cmdDelete.Move(3720, 1000);
  cmdFail.SetCaption("Fail");
  cmdFail.Move(5040, 600);
  cmdColour.SetStyle(1);
  cmdColour.SetBackColor(0x0000FF);
  cmdColour.Move(5040, 1000, 375, 375);

  fraOptions.Move(120, 1440, 2400, 1200);
  chkBold.Move(120, 240);
  optSmall.Move(120, 540);
  optLarge.Move(120, 840);
  picPreview.Move(2640, 1440, 1200, 1200);
  imgLogo.Move(120, 120);
  imgLogo.SetPicture("logo");
  cboColour.Move(3960, 1440, 1500);
  // Set before OnLoad adds the colours, which come in unsorted and in mixed case.
  cboColour.SetSorted(true);
  lstLog.Move(5640, 1440, 1800, 1035);

  // The images are found by key: list items name "Element", combo items "Diagram" or "Element".
  // The controls are given a pointer to this list, so it has to live as long as they use it.
  ilsSmall.Add(0, "Diagram", "diagram.ico");
  ilsSmall.Add(0, "Element", "element.ico");
  icbKind.Move(3960, 1920, 1500);
  icbKind.SetImageList(&ilsSmall);

  lvwItems.Move(120, 2760, 4000, 1425);
  lvwItems.SetCheckboxes(true);
  lvwItems.SetSmallIcons(&ilsSmall);
  tvwModel.Move(4200, 2760, 2400, 1425);
  tabPanels.Move(6720, 2760, 2640, 1425);
  sstPages.Move(120, 4320, 3000, 900);
  sstPages.SetTabCaption(0, "General");
  sstPages.SetTabCaption(1, "Details");
  lblFirst.Move(120, 480);
  lblSecond.Move(120, 480);
  // Both labels have the same position; putting the second on tab 1 keeps them from covering each
  // other.
  sstPages.PlaceOnTab(lblSecond, 1);
  grdValues.Move(3240, 4320, 4000, 1000);
  tmrDeferred.SetInterval(1);
  // Stays off until a double click on lstLog switches it on.
  tmrDeferred.SetEnabled(false);

  // Lists are cleared before they are filled, as the same form object can be loaded again after
  // Unload; otherwise entries would double and keys would collide.
  OnLoad = [this] {
    log.push_back("Load");
    cboZoom.Clear();
    cboZoom.AddItem("100%");
    cboZoom.AddItem("200%");
    cboColour.Clear();
    for (const char* colour : {"Red", "green", "Blue", "Yellow"}) cboColour.AddItem(colour);
    cboColour.AddItem("(none)", 0);
    // NewIndex refers to the entry added last, so it has to be read before anything else is added.
    // The -1 marks "(none)" apart from the colours.
    cboColour.SetItemData(cboColour.NewIndex(), -1);
    icbKind.Clear();
    icbKind.Add(0, "D", "Diagram type", "Diagram");
    icbKind.Add(0, "E", "Element type", "Element");
    lvwItems.Items().Clear();
    lvwItems.Columns().Clear();
    lvwItems.Columns().Add(0, "Name", "Name", 1500);
    lvwItems.Columns().Add(0, "Kind", "Kind", 1500);
    ListItem& pump = lvwItems.Items().Add(0, "P1", "Pump", "", "Element");
    // Sub-item 1 belongs to the second column, Kind; the first column shows the item's own text.
    pump.SetSubItems(1, "Node");
    ListItem& pipe = lvwItems.Items().Add(0, "L1", "Pipe", "", "Element");
    pipe.SetSubItems(1, "Link");
    pipe.SetChecked(true);
    tvwModel.Nodes().Clear();
    Node& root = tvwModel.Nodes().Add(nullptr, tvwLast, "Root", "Network");
    root.SetSorted(true);
    tvwModel.Nodes().Add(&root, tvwChild, "Valve", "Valve");
    tvwModel.Nodes().Add(&root, tvwChild, "Pipe", "Pipe");
    tvwModel.Nodes().Add(&root, tvwChild, "Meter", "Meter");
    root.SetExpanded(true);
    tabPanels.TabList().Clear();
    tabPanels.TabList().Add(0, "General", "General");
    tabPanels.TabList().Add(0, "Effects", "Effects");
    // The size is set first, since the cells must exist before text can go into them. Row 0 holds
    // the headings and rows 1 to 3 the values.
    grdValues.SetRows(4);
    grdValues.SetCols(2);
    grdValues.SetTextMatrix(0, 0, "Property");
    grdValues.SetTextMatrix(0, 1, "Value");
    grdValues.SetTextMatrix(1, 0, "Width");
    grdValues.SetTextMatrix(1, 1, "2");
    grdValues.SetTextMatrix(2, 0, "Colour");
    grdValues.SetTextMatrix(2, 1, "Red");
    grdValues.SetTextMatrix(3, 0, "Arrow");
    grdValues.SetTextMatrix(3, 1, "None");
    sbrMain.PanelList().Clear();
    sbrMain.PanelList().Add(0, "Message", "Ready");
    sbrMain.PanelList().Add(0, "Time", "", sbrTime);
    mnuContext.Clear();
    mnuContext.AddItem("&Copy", "Copy the item", 0, 0, -1, false, true, 10, "Copies", "Copy");
    mnuContext.AddItem("-");
    // The returned index is handed to the next two items as their parent, which makes them a
    // submenu of "More".
    int32_t more = mnuContext.AddItem("More");
    mnuContext.AddItem("&Rename", "", 0, more, -1, false, true, 20, "", "Rename");
    mnuContext.AddItem("&Delete", "", 0, more, -1, false, false, 30, "", "Delete");
  };

  txtName.OnValidate = [this](bool& cancel) {
    log.push_back("txtName.Validate");
    if (txtName.Text().empty()) {
      MsgBox("A name is required.", vbExclamation);
      // Keeps the focus in the box while the name is empty. The call is logged before the message
      // box, so refused attempts show up in the log too.
      cancel = true;
    }
  };
  txtName.OnLostFocus = [this] { log.push_back("txtName.LostFocus"); };
  txtCaption.OnGotFocus = [this] { log.push_back("txtCaption.GotFocus"); };
  txtName.OnChange = [this] { log.push_back("txtName.Change"); };
  txtName.OnKeyPress = [](int32_t& key) {
    // The key is passed by reference, and setting it to 0 drops the character.
    if (key == '#') key = 0;  // not allowed in names
  };

  cmdEdit.OnClick = [this] {
    ValueEditor& editor = App().DefaultInstance<ValueEditor>();
    // The field is filled before Show, which blocks until the editor is hidden or unloaded.
    editor.txtValue.SetText(txtName.Text());
    editor.Show(vbModal, this);
    if (editor.accepted) {
      txtName.SetText(editor.txtValue.Text());
      txtCaption.SetText(editor.note);
    }
    // Ends the editor that OK merely hid; it must come after the reads above.
    editor.Unload();
  };
  cmdDelete.OnClick = [this] {
    ListItem* item = lvwItems.SelectedItem();
    // Without a selected item there is nothing to ask about.
    if (!item) return;
    // No is the default button, so pressing Enter straight away deletes nothing.
    if (MsgBox("Delete \"" + item->Text() + "\"?", vbYesNo | vbQuestion | vbDefaultButton2,
               "Delete Item") == vbYes) {
      lvwItems.Items().Remove(item->Index());
    }
  };
  cmdFail.OnClick = [this] {
    // Logged before the throw, so the click is on record although the handler never finishes.
    log.push_back("cmdFail.Click");
    // The literal is too large for int32_t as a positive number; the cast turns it into the
    // negative error code.
    throw com::ComError(static_cast<int32_t>(0x800A0035), "File not found: network.vxp",
                        "SampleForm.cmdFail_Click");
  };
  chkBold.OnClick = [this] { log.push_back("chkBold.Click " + std::to_string(chkBold.Value())); };
  optLarge.OnClick = [this] { log.push_back("optLarge.Click"); };
  cboColour.OnClick = [this] { log.push_back("cboColour.Click " + cboColour.Text()); };
  tabPanels.OnClick = [this] {
    log.push_back("tabPanels.Click " + tabPanels.SelectedItem()->Key());
  };
  sstPages.OnTabClick = [this](int16_t previous) {
    log.push_back("sstPages.Click " + std::to_string(previous));
  };
  tvwModel.OnNodeClick = [this](Node& node) { log.push_back("NodeClick " + node.Key()); };
  lvwItems.OnItemClick = [this](ListItem& item) { log.push_back("ItemClick " + item.Key()); };
  lvwItems.OnItemCheck = [this](ListItem& item) { log.push_back("ItemCheck " + item.Key()); };
  grdValues.OnLeaveCell = [this] {
    // Row and Col are read while the event runs, so the line shows the cell the grid reports at
    // that moment.
    log.push_back("LeaveCell " + std::to_string(grdValues.Row()) + "," +
                  std::to_string(grdValues.Col()));
  };
  grdValues.OnEnterCell = [this] {
    log.push_back("EnterCell " + std::to_string(grdValues.Row()) + "," +
                  std::to_string(grdValues.Col()));
  };
  grdValues.OnMouseUp = [this](int16_t, int16_t, int32_t x, int32_t y) {
    log.push_back("MouseUp " + std::to_string(x) + "," + std::to_string(y));
  };
  grdValues.OnDblClick = [this] { log.push_back("DblClick"); };
  grdValues.OnKeyPress = [this](int32_t& key) { log.push_back("KeyPress " + std::to_string(key)); };
  grdValues.OnScroll = [this] { log.push_back("Scroll " + std::to_string(grdValues.TopRow())); };
  picPreview.OnMouseUp = [this](int16_t button, int16_t, int32_t x, int32_t y) {
    // Only the right button opens the menu. Its result is kept in contextChoice, while a chosen
    // item's key is logged by OnItemClick.
    if (button == vbRightButton) contextChoice = mnuContext.ShowPopupMenu(x, y);
  };
  mnuContext.OnItemClick = [this](int32_t index) {
    log.push_back("Context " + mnuContext.ItemKey(index));
  };
  tbrMain.OnButtonClick = [this](ToolbarButton& button) {
    log.push_back("ButtonClick " + button.Key());
  };
  tbrMain.OnDropDownPress = [this](ToolbarButton& button) {
    log.push_back("DropDown " + button.Key());
  };
  // The deferred refresh: a one-shot timer, as the designer's.
  lstLog.OnDblClick = [this] {
    log.push_back("lstLog.DblClick");
    // This only starts the timer. Its event needs the message loop, so the log reads "DblClick",
    // "DblClick done" and then "Timer".
    tmrDeferred.SetEnabled(true);
    log.push_back("lstLog.DblClick done");
  };
  tmrDeferred.OnTimer = [this] {
    // Switched off first, so that it fires once for each double click instead of at every
    // interval.
    tmrDeferred.SetEnabled(false);
    log.push_back("tmrDeferred.Timer");
  };
  mnuExit.OnClick = [this] { Unload(); };
}
