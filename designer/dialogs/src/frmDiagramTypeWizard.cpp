// frmDiagramTypeWizard: the controls and their places, loading and the tabs.
#include "dialogs/frmDiagramTypeWizard.h"

#include <string>

#include "com/ComError.h"
#include "com/Variant.h"
#include "foundation/StringService.h"
#include "foundation/Utilitaires.h"
#include "grid/ModelTree.h"
#include "grid/PlexisUtilBuilders.h"
#include "schematic/BuilderInterfaces.h"
#include "ui/Constants.h"

namespace designer {

namespace {

// The tab lights, by light.
constexpr const char* kWizardLightPictures[] = {"TrafficGo", "TrafficCaution", "TrafficStop"};
// The toolbars' pictures beside the project tree's ("AttributeField" among them).
constexpr const char* kWizardToolbarPictures[] = {"SelectAll",
                                                  "ClearAll",
                                                  "ImportFeatureLayers",
                                                  "ImportFeatureClasses",
                                                  "CreateElementType",
                                                  "QueryEditor",
                                                  "IDEditor",
                                                  "Delete",
                                                  "CreateAttribute"};
// Numbers held as text, indexed by tab. The constructor reads one entry for each tab of Tabs, so a
// tab added to the control needs a caption here as well, or that loop runs past the end of the
// array.
constexpr const char* kWizardTabCaptions[] = {"14600", "14700", "14800"};

// One row of a toolbar table. The key is what click handlers compare, the picture is a key in
// ilsSmall, and the tool tip is a number held as text.
struct WizardToolbarButton {
  const char* key;
  const char* toolTip;
  const char* picture;
};
// The order here is the order on the toolbar. The keys are compared in tbrAssociate_ButtonClick
// and two of them are looked up by lvwElementTypes_DblClick, so a renamed key must change there
// too. A key can differ from its picture, as DeleteElementType and Delete do.
constexpr WizardToolbarButton kAssociateButtons[] = {
    {"SelectAll", "14110", "SelectAll"},
    {"ClearAll", "14111", "ClearAll"},
    {"ImportFeatureLayers", "2036", "ImportFeatureLayers"},
    {"ImportFeatureClasses", "2037", "ImportFeatureClasses"},
    {"CreateElementType", "11462", "CreateElementType"},
    {"QueryEditor", "11604", "QueryEditor"},
    {"IDEditor", "11611", "IDEditor"},
    {"DeleteElementType", "14820", "Delete"},
};
// IDEditor is also a key of the associations toolbar. That causes no clash, because the two
// toolbars have separate click handlers.
constexpr WizardToolbarButton kFilterAttributeButtons[] = {
    {"CreateAttribute", "14760", "CreateAttribute"},
    {"IDEditor", "11611", "IDEditor"},
    {"DeleteAttribute", "14770", "Delete"},
};

// The table's length is deduced from the array, so a row added to a table gets its button without
// a count to keep in step.
template <size_t N>
void AddWizardButtons(ui::Toolbar& toolbar, const WizardToolbarButton (&buttons)[N]) {
  for (const WizardToolbarButton& button : buttons) {
    toolbar.AddButton(button.toolTip, button.picture, {}, 0, com::Variant::Missing(), {},
                      button.key);
  }
}

// An information text at the top of a tab, beside the wizard picture.
void PlaceWizardInfoText(ui::TextBox& text, int32_t height) {
  // The wizard picture covers 120 to 840 across, so a text starting at 960 leaves a gap of 120 and
  // ends at 8640, inside the frame's width of 8805.
  text.Move(960, 120, 7680, height);
  text.SetMultiLine(true);
  text.SetLocked(true);
  text.SetBackColor(ui::vbButtonFace);
}

// The name of the standard builder of that class identifier text; "" when it cannot be made.
std::string WizardStandardBuilderName(const char* clsid) {
  // A builder that comes back null and a Name call that fails both give an empty string, so
  // Form_Load then shows its text with a gap in it instead of stopping on the failure.
  auto builder = Utilitaires::CreateObjectFromClsid(clsid).As<IVxBuilder>();
  if (!builder) return {};
  com::Bstr name;
  return SUCCEEDED(builder->Name(&name)) ? name.str() : std::string();
}

}  // namespace

frmDiagramTypeWizard::frmDiagramTypeWizard()
    : ObjectDialog("frmDiagramTypeWizard", 9390, 8610, "14500", kHelpContextId, 15013) {
  Tabs.Move(120, 120, 9045, 7215);
  // The frames share one position and size, so they cover each other. Form_Load and Tabs_Click see
  // to it that just the current tab's frame is visible.
  for (int16_t tab = 0; tab < Tabs.Tabs(); ++tab) {
    Tabs.SetTabCaption(tab, kWizardTabCaptions[tab]);
    ui::Frame& frame = frameContainers[tab];
    frame.SetIndex(tab);
    frame.Move(120, 480, 8805, 6615);
    Tabs.PlaceOnTab(frame, tab);
    imgWizard[tab].SetIndex(tab);
    imgWizard[tab].Move(120, 120, 720, 720);
    imgWizard[tab].SetPicture("Wizard");
    imgWizard[tab].SetStretch(true);
  }
  // The light values serve directly as indexes into kWizardLightPictures, so their order from
  // kGreen to kRed must stay that of the picture names.
  for (int16_t light = kGreen; light <= kRed; ++light) {
    imgSmall[light].SetIndex(light);
    imgSmall[light].SetPicture(kWizardLightPictures[light]);
    imgSmall[light].SetVisible(false);
  }
  btnOK.SetCaption("11599");
  btnOK.Move(6600, 7560, 1215, 375);
  btnOK.SetEnabled(false);
  btnCancel.SetCaption("11600");
  btnCancel.Move(7950, 7560, 1215, 375);
  SetButtons(btnOK, btnCancel);
  lblOKBlocked.Move(120, 7440, 6360, 615);
  lblOKBlocked.SetWordWrap(true);
  // The timer is set up but left off here; once it is enabled, its tick goes to tmrLaunch_Timer.
  tmrLaunch.SetInterval(1);
  tmrLaunch.SetEnabled(false);
  // The image list must be filled before the Place methods below run, because the toolbars they
  // build refer to these pictures by key. Each key is also the name of the picture it loads.
  for (const std::string& key : ModelTree::ImageKeys()) ilsSmall.Add(0, key, key);
  for (const char* key : kWizardToolbarPictures) ilsSmall.Add(0, key, key);
  PlaceNameTab();
  PlaceCustomQueryTab();
  PlaceAssociationsTab();

  // The clean-up needs the container, which the dialog's own unload handling lets go of.
  OnUnload = [this, letGo = std::move(OnUnload)](int16_t& cancel) {
    // The handler that was in OnUnload is moved into letGo before this lambda takes its place, so
    // it still runs, but after CleanUp. Assigning OnUnload without keeping the old handler would
    // drop the dialog's own unload handling.
    CleanUp();
    letGo(cancel);
  };
  OnLoad = [this] { Form_Load(); };
  OnActivate = [this] { ValidateWizardTabs(); };
  Tabs.OnTabClick = [this](int16_t previousTab) { Tabs_Click(previousTab); };
  btnOK.OnClick = [this] { btnOK_Click(); };
  btnCancel.OnClick = [this] {
    // Form_Load already starts with this value; setting it again makes Cancel count even if the
    // flag was cleared in the meantime.
    canceled_ = true;
    Unload();
  };
  tmrLaunch.OnTimer = [this] { tmrLaunch_Timer(); };

  txtDiagramTypeName.OnChange = [this] { txtDiagramTypeName_Change(); };
  txtDiagramTypeName.OnGotFocus = [this] { txtDiagramTypeName_GotFocus(); };
  cboParentDiagramType.OnClick = [this] { cboParentDiagramType_Click(); };
  cboSchematicBuilder.OnClick = [this] { cboSchematicBuilder_Click(); };
  btnBuilderPropertyPage.OnClick = [this] { btnBuilderPropertyPage_Click(); };

  for (int16_t index = 0; index < 2; ++index) {
    // The index is captured by value because the loop variable is long gone when the option is
    // clicked.
    optFilterData[index].OnClick = [this, index] { optFilterData_Click(index); };
  }
  cboDataSources.OnClick = [this] { cboDataSources_Click(); };
  btnEditDataSource.OnClick = [this] { btnEditDataSource_Click(); };
  btnDiagramTypeQueryEditor.OnClick = [this] { btnDiagramTypeQueryEditor_Click(); };
  btnQueryIDEditor.OnClick = [this] { btnQueryIDEditor_Click(); };
  tbrFilterAttributes.OnButtonClick = [this](ui::ToolbarButton& button) {
    tbrFilterAttributes_ButtonClick(button);
  };

  tbrAssociate.OnButtonClick = [this](ui::ToolbarButton& button) {
    tbrAssociate_ButtonClick(button);
  };
  chkEnforceBothAssociations.OnClick = [this] { chkEnforceBothAssociations_Click(); };
  lvwElementTypes.OnClick = [this] { lvwElementTypes_Click(); };
  lvwElementTypes.OnItemClick = [this](ui::ListItem& item) { lvwElementTypes_ItemClick(item); };
  lvwElementTypes.OnDblClick = [this] { lvwElementTypes_DblClick(); };
  lvwElementTypes.OnKeyPress = [this](int32_t& keyAscii) { lvwElementTypes_KeyPress(keyAscii); };
  lvwFilterAttributes.OnAfterLabelEdit = [this](int16_t& cancel, std::string& newText) {
    lvwFilterAttributes_AfterLabelEdit(cancel, newText);
  };
  lvwFilterAttributes.OnClick = [this] { SelectFilterAttributeRow(); };
  lvwFilterAttributes.OnDblClick = [this] { lvwFilterAttributes_DblClick(); };
  lvwFilterAttributes.OnKeyPress = [this](int32_t& keyAscii) {
    lvwFilterAttributes_KeyPress(keyAscii);
  };
  // Both lists store the mouse position in the same two members, so these hold the place of the
  // last button release in either list. The click events carry no position, which is why it is
  // kept.
  for (ui::ListView* list : {&lvwFilterAttributes, &lvwElementTypes}) {
    list->OnMouseUp = [this](int16_t button, int16_t shift, int32_t x, int32_t y) {
      ListView_MouseUp(button, shift, x, y);
    };
  }
}

frmDiagramTypeWizard::~frmDiagramTypeWizard() = default;

void frmDiagramTypeWizard::PlaceNameTab() {
  PlaceWizardInfoText(txtNameInfo, 855);
  txtNameInfo.SetText("14610");
  txtNameInfo.SetBorderStyle(0);
  lblDiagramTypeName.Move(960, 1140, 1815, 255);
  txtDiagramTypeName.Move(2880, 1080, 5760, 315);
  lblDTFatherName.Move(960, 1620, 1815, 255);
  cboParentDiagramType.Move(2880, 1560, 5760, 315);
  Line1[0].SetIndex(0);
  Line1[0].SetPoints(960, 2160, 8640, 2160);
  Line1[0].SetBorderColor(ui::vbButtonShadow);
  Line1[1].SetIndex(1);
  Line1[1].SetPoints(960, 2175, 8640, 2175);
  Line1[1].SetBorderColor(ui::vb3DHighlight);
  txtBuilderInfo.Move(960, 2400, 7680, 2775);
  txtBuilderInfo.SetMultiLine(true);
  txtBuilderInfo.SetLocked(true);
  txtBuilderInfo.SetBackColor(ui::vbButtonFace);
  lblSchematicBuilder.Move(960, 5460, 1815, 255);
  cboSchematicBuilder.Move(2880, 5400, 5280, 315);
  // In a sorted list a new entry can push others down, so a position noted while filling it may no
  // longer fit afterwards.
  cboSchematicBuilder.SetSorted(true);
  btnBuilderPropertyPage.Move(8280, 5400, 360, 315);
  // Style 1 is the graphical button style, as in Visual Basic, which lets the button show a
  // picture.
  btnBuilderPropertyPage.SetStyle(1);
  btnBuilderPropertyPage.SetPicture("EditProperties");
  btnBuilderPropertyPage.SetToolTipText("12008");
}

void frmDiagramTypeWizard::PlaceCustomQueryTab() {
  PlaceWizardInfoText(txtCustomQueryInfo, 1455);
  framFilterData.Move(960, 1680, 7680, 615);
  optFilterData[0].SetIndex(0);
  optFilterData[0].Move(240, 240, 3375, 255);
  optFilterData[1].SetIndex(1);
  optFilterData[1].Move(3840, 240, 3375, 255);
  frameDataSources.Move(960, 2400, 7680, 735);
  // Positions from here on are relative to the surrounding group. The list ends at 240 + 6720 =
  // 6960, the button spans 7080 to 7440, and 240 is left to the group's edge at 7680. The query
  // and identifier rows below keep to the same right-hand column.
  cboDataSources.Move(240, 300, 6720, 315);
  cboDataSources.SetSorted(true);
  btnEditDataSource.Move(7080, 300, 360, 315);
  btnEditDataSource.SetStyle(1);
  btnEditDataSource.SetPicture("DataSource");
  btnEditDataSource.SetToolTipText("11583");
  frameDiagramNameInfo.Move(960, 3240, 7680, 1215);
  lblQueryString.Move(240, 360, 1335, 255);
  txtQueryString.Move(1680, 300, 5280, 315);
  // Locked against typing: the query is changed through the editor button beside it, and the
  // identifier below works the same way.
  txtQueryString.SetLocked(true);
  btnDiagramTypeQueryEditor.Move(7080, 300, 360, 315);
  btnDiagramTypeQueryEditor.SetStyle(1);
  btnDiagramTypeQueryEditor.SetPicture("QueryEditor");
  btnDiagramTypeQueryEditor.SetToolTipText("11604");
  lblQueryIdentifier.Move(240, 780, 1335, 255);
  txtQueryIdentifier.Move(1680, 720, 5280, 315);
  txtQueryIdentifier.SetLocked(true);
  btnQueryIDEditor.Move(7080, 720, 360, 315);
  btnQueryIDEditor.SetStyle(1);
  btnQueryIDEditor.SetPicture("IDEditor");
  btnQueryIDEditor.SetToolTipText("11611");
  frameFilterAttributes.Move(960, 4560, 7680, 1935);
  tbrFilterAttributes.Move(240, 240, 7200, 390);
  // The image list is attached before the buttons are added, since each button names its picture
  // by a key in that list.
  tbrFilterAttributes.SetImageList(&ilsSmall);
  AddWizardButtons(tbrFilterAttributes, kFilterAttributeButtons);
  lvwFilterAttributes.Move(240, 660, 7200, 1155);
  lvwFilterAttributes.SetView(3);
  // View 3 shows rows with columns. Label edit 1 is the manual mode, in which a click on a label
  // does not start editing; code has to start it. The edited text then arrives in
  // lvwFilterAttributes_AfterLabelEdit.
  lvwFilterAttributes.SetLabelEdit(1);
  lvwFilterAttributes.SetFullRowSelect(true);
  lvwFilterAttributes.SetHideSelection(false);
  lvwFilterAttributes.SetSmallIcons(&ilsSmall);
}

void frmDiagramTypeWizard::PlaceAssociationsTab() {
  PlaceWizardInfoText(txtElementTypeAssociationsInfo, 2535);
  tbrAssociate.Move(960, 2760, 7680, 390);
  tbrAssociate.SetImageList(&ilsSmall);
  AddWizardButtons(tbrAssociate, kAssociateButtons);
  chkEnforceBothAssociations.Move(960, 3240, 7680, 255);
  chkEnforceBothAssociations.SetToolTipText("14842");
  // This runs before the constructor connects the check box's OnClick, so setting the starting
  // value does not call chkEnforceBothAssociations_Click.
  chkEnforceBothAssociations.SetValue(1);
  lvwElementTypes.Move(960, 3600, 7680, 2895);
  // The column view is needed for more than looks: CellUnderMouse works out the clicked cell from
  // the column positions and widths.
  lvwElementTypes.SetView(3);
  lvwElementTypes.SetCheckboxes(true);
  lvwElementTypes.SetFullRowSelect(true);
  // Toolbar buttons act on the selected row, so the selection stays visible when the focus leaves
  // the list.
  lvwElementTypes.SetHideSelection(false);
  lvwElementTypes.SetSmallIcons(&ilsSmall);
}

// Builds alternating marks and values: two values A and B become "#1", A, "#2", B. A value's place
// in the vector therefore decides which mark it fills, and reordering a caller's list changes the
// text.
std::string frmDiagramTypeWizard::ResolveNumbered(LONG id, const std::vector<std::string>& values) {
  std::vector<com::Variant> pairs;
  for (size_t i = 0; i < values.size(); ++i) {
    pairs.emplace_back("#" + std::to_string(i + 1));
    pairs.emplace_back(values[i]);
  }
  return ResolveResString(id, pairs);
}

void frmDiagramTypeWizard::Form_Load() {
  // The dialog counts as cancelled from the start, so closing it without a confirmation that
  // clears the flag leaves it cancelled.
  canceled_ = true;
  LoadTexts();

  // Calling through this plain pointer works because ResolveNumbered is static; it has to stay so.
  const auto resolve = &frmDiagramTypeWizard::ResolveNumbered;
  // These composed texts are set after LoadTexts, so they are the ones that remain. The first
  // three marks take names read from the builder objects themselves, and #4 takes a resource text.
  txtBuilderInfo.SetText(resolve(
      14620, {WizardStandardBuilderName(PlexisUtil::kGeometricNetworkBuilder),
              WizardStandardBuilderName(PlexisUtil::kNetworkDatasetBuilder),
              WizardStandardBuilderName(PlexisUtil::kStandardBuilder), GetResString(14622)}));
  // 14800 here and 14700 further down are also numbers in kWizardTabCaptions, so the explanations
  // call those tabs by the same texts as their captions.
  txtCustomQueryInfo.SetText(resolve(14710, {GetResString(11581), GetResString(14800)}));
  txtQueryString.SetToolTipText(resolve(14742, {GetResString(11604)}));
  txtQueryIdentifier.SetToolTipText(resolve(14742, {GetResString(11611)}));
  txtElementTypeAssociationsInfo.SetText(resolve(
      14810, {GetResString(14840), GetResString(14700), GetResString(11604), GetResString(11016),
              GetResString(11063), RemoveSpecialCharacters(GetResString(11013)),
              GetResString(11599), GetResString(11611)}));

  // Visibility is set directly and does not rely on Tabs_Click, which may not run if the name tab
  // is already the current one.
  for (int16_t tab = 0; tab < Tabs.Tabs(); ++tab) frameContainers[tab].SetVisible(tab == kNameTab);
  Tabs.SetTab(kNameTab);
}

void frmDiagramTypeWizard::Tabs_Click(int16_t previousTab) {
  // Hiding comes before showing, so if the previous and current tab are the same, the frame still
  // ends up visible.
  frameContainers[previousTab].SetVisible(false);
  ui::Frame& current = frameContainers[Tabs.Tab()];
  current.ZOrder(0);
  current.SetVisible(true);
}

}  // namespace designer
