// frmVerify: the controls, the two styles, loading, activation, the tabs, the buttons, the
// check box, the unload that stores the check box's choice, and the explanations of the lists.
#include "tree/frmVerify.h"

#include <string>
#include <vector>

#include "com/ComError.h"
#include "com/Variant.h"
#include "foundation/Start.h"
#include "foundation/StringService.h"
#include "foundation/VerifyOnSaveSetting.h"
#include "grid/ModelTree.h"
#include "grid/PlexisUtil.h"
#include "tree/SchematicObjectMgr.h"
#include "tree/frmVXTree.h"
#include "ui/Application.h"
#include "ui/Constants.h"
#include "ui/MessageBox.h"

namespace designer {

namespace {

constexpr int32_t kVerifyHelpTopic = 1299;
// Room between the question and the Yes button, in twips.
constexpr int32_t kQuestionGap = 240;
constexpr int16_t kVerifyBorderStyle = 3;
constexpr int16_t kVerifyStartUpPosition = 1;
constexpr int16_t kVerifyListView = 2;
// The status pictures, by status.
constexpr const char* kTrafficLights[] = {"TrafficGo", "TrafficCaution", "TrafficStop"};
// The ids stand in tab order, the same order PageOf and RunCheck use. kChecks sizes the array, so
// raising it without adding an id leaves a 0 at the end, and that tab is captioned "0".
constexpr LONG kTabCaptions[frmVerify::kChecks] = {13200, 13300, 13400, 13500, 13600, 13700};

frmVerify::Factory& VerifyFactory() {
  static frmVerify::Factory factory;
  return factory;
}

ui::StdFont VerifyFont(bool bold) {
  ui::StdFont font;
  font.name = "Arial";
  font.size = 9;
  font.bold = bold;
  return font;
}

std::string MenuCaptionText(LONG id) {
  com::Bstr plain;
  com::ThrowIfFailed(
      StringService()->RemoveSpecialCharacters(com::Bstr(GetResString(id)), VARIANT_FALSE, &plain));
  return plain.str();
}

}  // namespace

frmVerify::frmVerify() : ui::Form("frmVerify") {
  SetCaption("13100");
  SetBorderStyle(kVerifyBorderStyle);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetStartUpPosition(kVerifyStartUpPosition);
  SetFont(VerifyFont(false));
  // Room for the bottom row under the caption and borders.
  Move(0, 0, 10575, 8760);

  Tabs.Move(240, 240, 10095, 6855);
  for (int16_t tab = 0; tab < kChecks; ++tab) {
    Tabs.SetTabCaption(tab, std::to_string(kTabCaptions[tab]));
    ui::Frame& frame = frameContainers[tab];
    frame.SetIndex(tab);
    frame.Move(240, 840, 9495, 5655);
    Tabs.PlaceOnTab(frame, tab);
    Page page = PageOf(tab);
    page.text.Move(840, 480, 8295, 1575);
    page.text.SetMultiLine(true);
    page.text.SetScrollBars(ui::vbVertical);
    page.text.SetLocked(true);
    page.text.SetBorderStyle(0);
    page.text.SetBackColor(ui::vbButtonFace);
    page.picture.Move(240, 360, 480, 480);
    // The last page, for missing element types, has no list, so PageOf gives a null pointer there.
    if (page.list) {
      page.list->Move(840, 2520, 8295, 2775);
      page.list->SetView(kVerifyListView);
      page.list->SetSmallIcons(&ilsSmall);
    }
  }
  chkDontVerifyOnSave.Move(240, 7320, 9855, 255);
  lblWantToSave.Move(7680, 7740, 885, 225);
  lblWantToSave.SetFont(VerifyFont(true));
  lblWantToSave.SetAutoSize(true);
  btnYes.Move(8520, 7680, 915, 375);
  btnYes.SetCaption("11595");
  btnNo.Move(9480, 7680, 915, 375);
  btnNo.SetCaption("11594");
  // Enter and Escape both mean No, so a key pressed by reflex does not answer Yes. SetStyle hands
  // both roles to btnOK in the report style.
  btnNo.SetDefault(true);
  btnNo.SetCancel(true);
  btnOK.Move(4860, 7560, 855, 375);
  btnOK.SetCaption("11599");
  // The images are indexed by status and stay hidden: they hold the pictures that EndCheck copies
  // to a page and to its tab. The order of kTrafficLights must therefore match the values from kGo
  // to kStop.
  for (int16_t status = kGo; status <= kStop; ++status) {
    for (ui::Image* picture : {&imgLarge[status], &imgSmall[status]}) {
      picture->SetIndex(status);
      picture->SetPicture(kTrafficLights[status]);
      picture->SetVisible(false);
    }
  }
  for (const std::string& key : ModelTree::ImageKeys()) ilsSmall.Add(0, key, key);
  for (const char* key : kTrafficLights) ilsSmall.Add(0, key, key);

  OnLoad = [this] { Form_Load(); };
  OnActivate = [this] { Form_Activate(); };
  OnUnload = [this](int16_t&) { Form_Unload(); };
  Tabs.OnTabClick = [this](int16_t previousTab) { Tabs_Click(previousTab); };
  btnYes.OnClick = [this] { Answer(ui::vbYes); };
  btnNo.OnClick = [this] { Answer(ui::vbNo); };
  btnOK.OnClick = [this] { Answer(ui::vbOK); };
  chkDontVerifyOnSave.OnClick = [this] { chkDontVerifyOnSave_Click(); };
  lvwAssociationsDiagramTypes.OnItemClick = [this](ui::ListItem& item) {
    lvwAssociationsDiagramTypes_ItemClick(item);
  };
  lvwElementTypeAttributesLinkTypes.OnItemClick = [this](ui::ListItem& item) {
    ExplainAttributeState(lvwElementTypeAttributesLinkTypes, item, true);
  };
  lvwElementTypeAttributesNodeTypes.OnItemClick = [this](ui::ListItem& item) {
    ExplainAttributeState(lvwElementTypeAttributesNodeTypes, item, false);
  };
  lvwElementTypeIdentifierCheck.OnItemClick = [this](ui::ListItem& item) {
    lvwElementTypeIdentifierCheck_ItemClick(item);
  };
}

frmVerify::~frmVerify() = default;

std::unique_ptr<frmVerify> frmVerify::Create() {
  if (VerifyFactory()) return VerifyFactory()();
  return std::make_unique<frmVerify>();
}

// Giving an empty factory makes Create build a plain frmVerify again. The setting is shared by the
// whole process and lasts until it is replaced.
void frmVerify::SetFactory(Factory factory) {
  VerifyFactory() = std::move(factory);
}

// Page refers to the form's own controls rather than to copies, so the setup and the checks change
// what the user sees. The numbering ties a tab to its check in RunCheck, and a change in one
// switch must be made in the other. A number outside 0 to 4 lands on the last page.
frmVerify::Page frmVerify::PageOf(int16_t tab) {
  switch (tab) {
    case 0:
      return {txtAssociationsDiagramTypes, &lvwAssociationsDiagramTypes,
              imgAssociationsDiagramTypes};
    case 1:
      return {txtAssociationsElementTypes, &lvwAssociationsElementTypes,
              imgAssociationsElementTypes};
    case 2:
      return {txtElementTypeAttributesLinkTypes, &lvwElementTypeAttributesLinkTypes,
              imgElementTypeAttributesLinkTypes};
    case 3:
      return {txtElementTypeAttributesNodeTypes, &lvwElementTypeAttributesNodeTypes,
              imgElementTypeAttributesNodeTypes};
    case 4:
      return {txtElementTypeIdentifierCheck, &lvwElementTypeIdentifierCheck,
              imgElementTypeIdentifierCheck};
    default:
      return {txtMissingElementTypes, nullptr, imgMissingElementTypes};
  }
}

// Form_Unload reads the stored style to decide whether the check box counts, so the style has to
// be set before the form closes. A value other than the two known styles is stored but leaves the
// controls as they were.
void frmVerify::SetStyle(int32_t style) {
  style_ = style;
  if (style != kStyleOnSave && style != kStyleReport) return;
  const bool onSave = style == kStyleOnSave;
  btnOK.SetVisible(!onSave);
  for (ui::Control* control :
       std::vector<ui::Control*>{&chkDontVerifyOnSave, &lblWantToSave, &btnYes, &btnNo})
    control->SetVisible(onSave);
  ui::CommandButton& closing = onSave ? btnNo : btnOK;
  closing.SetDefault(true);
  closing.SetCancel(true);
}

void frmVerify::Form_Load() {
  com::ThrowIfFailed(StringService()->SetProperFonts(this, VARIANT_FALSE, VARIANT_FALSE));
  com::ThrowIfFailed(StringService()->LoadResStrings(this, VARIANT_FALSE));
  PlexisUtil::SetHelpContextIdOnForm(*this, kVerifyHelpTopic);
  // Done after the fonts and texts are in, because the label sizes itself to its text. With btnYes
  // at 8520 and a label 900 wide, the left edge becomes 8520 - 900 - 240 = 7380, so a longer text
  // grows to the left and does not run under the button.
  lblWantToSave.SetLeft(btnYes.Left() - lblWantToSave.Width() - kQuestionGap);
  // The checks need both helpers: mdlTree_ for the row pictures and dico_ for the words for link
  // and node. Form_Unload drops them, so the form has to be loaded whenever a check runs.
  mdlTree_ = std::make_unique<ModelTree>(nullptr);
  dico_ = std::make_unique<VXConst>();
}

void frmVerify::Form_Activate() {
  // No is the answer until a button says otherwise, so closing the window by its title bar counts
  // as No.
  response_ = ui::vbNo;
  if (style_ == 0) SetStyle(kStyleOnSave);
  // The frames lie at the same place, so just the chosen tab's frame may show. Verify sets
  // selectedTab_ to the first stopped check, else the first with a caution, else 0.
  for (int16_t tab = 0; tab < kChecks; ++tab) frameContainers[tab].SetVisible(tab == selectedTab_);
  Tabs.SetTab(selectedTab_);
}

void frmVerify::Tabs_Click(int16_t previousTab) {
  // Hiding comes first: if previousTab is also the current tab, its frame is shown again at the
  // end rather than left hidden.
  frameContainers[previousTab].SetVisible(false);
  ui::Frame& current = frameContainers[Tabs.Tab()];
  current.ZOrder(0);
  current.SetVisible(true);
}

void frmVerify::Answer(int32_t response) {
  response_ = response;
  Unload();
}

void frmVerify::chkDontVerifyOnSave_Click() {
  if (chkDontVerifyOnSave.Value() != 1) return;
  const std::string verifyOnSave = MenuCaptionText(2014);
  ui::MsgBox(Resolve(13810, MenuCaptionText(2010), verifyOnSave), ui::vbInformation | ui::vbOKOnly,
             verifyOnSave);
}

void frmVerify::Form_Unload() {
  // In the report style the check box is hidden, and its value must not overwrite the setting. In
  // the on-save style the choice is stored whichever way the dialog closes, by No as well as by
  // Yes. A ticked box, value 1, gives false, which goes to the manager, the stored setting and a
  // visible editor, so that they agree.
  if (style_ == kStyleOnSave) {
    const bool verifyOnSave = chkDontVerifyOnSave.Value() != 1;
    if (Start::Program().g_oSchematicObjectMgr)
      Start::Program().g_oSchematicObjectMgr->SetVerifyOnSave(verifyOnSave);
    StoreVerifyOnSave(verifyOnSave);
    // Looked up among the loaded forms, so that an editor not loaded stays so.
    auto* editor = dynamic_cast<frmVXTree*>(ui::App().FindForm("frmVXTree"));
    if (editor && editor->Visible()) editor->SetVerifyOnSave(verifyOnSave);
  }
  mdlTree_.reset();
  dico_.reset();
}

namespace {

// The project's diagram type or element type named by a list item, or none.
com::ComPtr<IVxDiagramType> ListedDiagramType(const ui::ListItem& item) {
  com::ComPtr<IVxDiagramType> diagramType;
  if (!Start::Program().g_oProject) return diagramType;
  com::ThrowIfFailed(Start::Program().g_oProject->GetDiagramType(
      com::Bstr(item.Text()), diagramType.ReleaseAndGetAddressOf()));
  return diagramType;
}

com::ComPtr<IVxElementType> ListedElementType(const ui::ListItem& item) {
  com::ComPtr<IVxElementType> elementType;
  if (!Start::Program().g_oProject) return elementType;
  com::ThrowIfFailed(Start::Program().g_oProject->GetElementType(
      com::Bstr(item.Text()), elementType.ReleaseAndGetAddressOf()));
  return elementType;
}

// The explanation of an attribute state: its text and the attribute names for #2 and #3.
struct AttributeExplanation {
  int16_t state;
  LONG id;
  const char* second;
  const char* third;
};

// The lookup takes row state - 1, so the rows must stay in state order without a gap. Where one
// attribute is missing, #2 is the one found and #3 the missing one: state 2 lacks OriginNode and
// so names ExtremityNode first.
constexpr AttributeExplanation kAttributeExplanations[] = {
    {1, 13430, "OriginNode", "ExtremityNode"},
    {2, 13440, "ExtremityNode", "OriginNode"},
    {3, 13440, "OriginNode", "ExtremityNode"},
    {4, 13450, "OriginNode", "ExtremityNode"},
    {5, 13430, "InitialXPosition", "InitialYPosition"},
    {6, 13440, "InitialYPosition", "InitialXPosition"},
    {7, 13440, "InitialXPosition", "InitialYPosition"},
    {8, 13450, "InitialXPosition", "InitialYPosition"},
};

}  // namespace

void frmVerify::lvwAssociationsDiagramTypes_ItemClick(ui::ListItem& item) {
  // Cleared first, so that a click on a type no longer found in the project does not leave the
  // last row's explanation standing.
  lvwAssociationsDiagramTypes.SetToolTipText("");
  auto diagramType = ListedDiagramType(item);
  if (!diagramType) return;
  const std::string link = dico_->Link();
  const std::string node = dico_->Node();
  // The state is worked out again at the click, not kept from the check, so a type put right since
  // then gets the text for 0. In states 1 and 2 the kind that is present comes before the one that
  // is missing.
  switch (GetAssociationState(diagramType.Get())) {
    case 0:
      lvwAssociationsDiagramTypes.SetToolTipText(Resolve(13250, item.Text(), node, link));
      break;
    case 1:
      lvwAssociationsDiagramTypes.SetToolTipText(Resolve(13260, item.Text(), link, node));
      break;
    case 2:
      lvwAssociationsDiagramTypes.SetToolTipText(Resolve(13260, item.Text(), node, link));
      break;
    default:
      lvwAssociationsDiagramTypes.SetToolTipText(Resolve(13270, item.Text(), node, link));
  }
}

void frmVerify::ExplainAttributeState(ui::ListView& list, const ui::ListItem& item,
                                      bool linkStates) {
  list.SetToolTipText("");
  auto elementType = ListedElementType(item);
  if (!elementType) return;
  const int16_t state = GetAttributeState(elementType.Get());
  // Each list explains the states of its own kind only.
  if (state == 0 || (state <= 4) != linkStates) return;
  // State 0 has returned above, so the index runs from 0 to 7 and stays inside the table.
  const AttributeExplanation& explanation = kAttributeExplanations[state - 1];
  list.SetToolTipText(Resolve(explanation.id, item.Text(), explanation.second, explanation.third));
}

void frmVerify::lvwElementTypeIdentifierCheck_ItemClick(ui::ListItem& item) {
  // An element type gone meanwhile is "no object", which has its own text.
  auto elementType = ListedElementType(item);
  // Indexed by GetIdentifierState, whose values run from 0 to 3. A type that has referenced fields
  // itself but an attribute without them is state 2 and reads 13650.
  constexpr LONG kIdentifierExplanations[] = {13630, 13640, 13650, 13660};
  lvwElementTypeIdentifierCheck.SetToolTipText(
      Resolve(kIdentifierExplanations[GetIdentifierState(elementType.Get())], item.Text()));
}

std::string frmVerify::Resolve(LONG id, const std::string& first, const std::string& second,
                               const std::string& third) {
  return ResolveResString(id, {com::Variant("#1"), com::Variant(first), com::Variant("#2"),
                               com::Variant(second), com::Variant("#3"), com::Variant(third)});
}

}  // namespace designer
