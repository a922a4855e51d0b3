// SampleForm: a form with every kind of control, and the two nested editors it opens, as the
// designer's forms are built: controls as members, handlers assigned in the constructor.
#pragma once

#include <string>
#include <vector>

#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Frame.h"
#include "ui/HFlexGrid.h"
#include "ui/Image.h"
#include "ui/ImageCombo.h"
#include "ui/ImageList.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/ListView.h"
#include "ui/Menu.h"
#include "ui/OptionButton.h"
#include "ui/PictureBox.h"
#include "ui/PopupMenu.h"
#include "ui/Rebar.h"
#include "ui/SSTab.h"
#include "ui/StatusBar.h"
#include "ui/TabStrip.h"
#include "ui/TextBox.h"
#include "ui/Timer.h"
#include "ui/Toolbar.h"
#include "ui/TreeView.h"
#include "ui/UnicodeTextBox.h"

// The innermost editor: a note and OK / Cancel.
class NoteEditor : public ui::Form {
 public:
  NoteEditor();
  ui::TextBox txtNote{*this, "txtNote"};
  ui::CommandButton cmdOK{*this, "cmdOK"};
  ui::CommandButton cmdCancel{*this, "cmdCancel"};
  bool accepted = false;
};

// The value editor: a value, OK / Cancel, and "Note..." which opens the note editor on top.
class ValueEditor : public ui::Form {
 public:
  ValueEditor();
  ui::Label lblValue{*this, "lblValue", "Value:"};
  ui::TextBox txtValue{*this, "txtValue"};
  ui::CommandButton cmdNote{*this, "cmdNote"};
  ui::CommandButton cmdOK{*this, "cmdOK"};
  ui::CommandButton cmdCancel{*this, "cmdCancel"};
  bool accepted = false;
  std::string note;
};

class SampleForm : public ui::Form {
 public:
  SampleForm();

  ui::Menu mnuFile{*this, "mnuFile", "&File"};
  ui::Menu mnuOpen{mnuFile, "mnuOpen", "&Open..."};
  ui::Menu mnuExit{mnuFile, "mnuExit", "E&xit"};
  ui::Rebar rbrMain{*this, "rbrMain"};
  ui::Toolbar tbrMain{*this, "tbrMain"};
  ui::ComboBox cboZoom{*this, "cboZoom", 0};
  ui::Label lblName{*this, "lblName", "Name:"};
  ui::TextBox txtName{*this, "txtName"};
  ui::UnicodeTextBox txtCaption{*this, "txtCaption"};
  ui::CommandButton cmdEdit{*this, "cmdEdit"};
  ui::CommandButton cmdDelete{*this, "cmdDelete"};
  ui::CommandButton cmdFail{*this, "cmdFail"};
  ui::CommandButton cmdColour{*this, "cmdColour"};
  ui::Frame fraOptions{*this, "fraOptions", "Options"};
  ui::CheckBox chkBold{fraOptions, "chkBold", "Bold"};
  ui::OptionButton optSmall{fraOptions, "optSmall", "Small"};
  ui::OptionButton optLarge{fraOptions, "optLarge", "Large"};
  ui::PictureBox picPreview{*this, "picPreview"};
  ui::Image imgLogo{picPreview, "imgLogo"};
  ui::ComboBox cboColour{*this, "cboColour", 2};
  ui::ListBox lstLog{*this, "lstLog"};
  ui::ImageList ilsSmall{*this, "ilsSmall"};
  ui::ImageCombo icbKind{*this, "icbKind"};
  ui::ListView lvwItems{*this, "lvwItems"};
  ui::TreeView tvwModel{*this, "tvwModel"};
  ui::TabStrip tabPanels{*this, "tabPanels"};
  ui::SSTab sstPages{*this, "sstPages", 2};
  ui::Label lblFirst{sstPages, "lblFirst", "First page"};
  ui::Label lblSecond{sstPages, "lblSecond", "Second page"};
  ui::HFlexGrid grdValues{*this, "grdValues"};
  ui::StatusBar sbrMain{*this, "sbrMain"};
  ui::Timer tmrDeferred{*this, "tmrDeferred"};
  ui::PopupMenu mnuContext{*this, "mnuContext"};

  // What the handlers did, in order.
  std::vector<std::string> log;
  int32_t contextChoice = -1;
};
