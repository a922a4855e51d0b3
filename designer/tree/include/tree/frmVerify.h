// frmVerify: the modal "Schematic Project Verification Checklist". Verify runs six checks of
// the open project, one per tab, each ending in go, caution or stop with its text, its list of
// offending objects and its traffic light on the page and the tab.
//
// The window serves two roads. The dataset manager's save loads it in the save style (1),
// verifies and shows it only when a check did not pass, asking whether to save; there a check
// box switches verification on save off when the window unloads. The project editor's verify
// command shows it in the report style (2) with OK only. Clicking a listed object explains it
// in the list's tooltip. The checks read the project only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "grid/VXConst.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "ui/CheckBox.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Frame.h"
#include "ui/Image.h"
#include "ui/ImageList.h"
#include "ui/Label.h"
#include "ui/ListView.h"
#include "ui/SSTab.h"
#include "ui/TextBox.h"

namespace designer {

class ModelTree;

class frmVerify : public ui::Form {
 public:
  // Verify results.
  static constexpr int32_t kAllPassed = 1;
  static constexpr int32_t kVerificationFailed = 3;
  static constexpr int32_t kSomeFailed = 7;
  // Styles: 0 not set yet, 1 asking whether to save, 2 reporting with OK.
  static constexpr int32_t kStyleOnSave = 1;
  static constexpr int32_t kStyleReport = 2;
  // Check statuses, which also index the status pictures.
  static constexpr int16_t kGo = 0;
  static constexpr int16_t kCaution = 1;
  static constexpr int16_t kStop = 2;
  static constexpr int16_t kChecks = 6;

  frmVerify();
  ~frmVerify() override;

  // How the dataset manager makes the checklist: this class, or what a test puts in place.
  using Factory = std::function<std::unique_ptr<frmVerify>()>;
  static std::unique_ptr<frmVerify> Create();
  // An empty factory restores this class.
  static void SetFactory(Factory factory);

  int32_t Style() const { return style_; }
  // Styles 1 and 2 show their buttons; any other value is only stored.
  void SetStyle(int32_t style);
  // Loads the window when needed, runs the six checks and picks the tab shown first:
  // kAllPassed, kSomeFailed (a caution or a stop), or kVerificationFailed (a failure, shown
  // in a "Verify Save" box).
  virtual int32_t Verify();
  // The button that closed the window: 6 Yes, 7 No (also whenever the window is activated), 1 OK.
  int32_t Response() const { return response_; }
  // The tab the window opens on.
  int16_t SelectedTab() const { return selectedTab_; }

  ui::SSTab Tabs{*this, "Tabs", kChecks};
  std::array<ui::Frame, kChecks> frameContainers{{{Tabs, "frameContainers"},
                                                  {Tabs, "frameContainers"},
                                                  {Tabs, "frameContainers"},
                                                  {Tabs, "frameContainers"},
                                                  {Tabs, "frameContainers"},
                                                  {Tabs, "frameContainers"}}};
  ui::TextBox txtAssociationsDiagramTypes{frameContainers[0], "txtAssociationsDiagramTypes"};
  ui::Image imgAssociationsDiagramTypes{frameContainers[0], "imgAssociationsDiagramTypes"};
  ui::ListView lvwAssociationsDiagramTypes{frameContainers[0], "lvwAssociationsDiagramTypes"};
  ui::TextBox txtAssociationsElementTypes{frameContainers[1], "txtAssociationsElementTypes"};
  ui::Image imgAssociationsElementTypes{frameContainers[1], "imgAssociationsElementTypes"};
  ui::ListView lvwAssociationsElementTypes{frameContainers[1], "lvwAssociationsElementTypes"};
  ui::TextBox txtElementTypeAttributesLinkTypes{frameContainers[2],
                                                "txtElementTypeAttributesLinkTypes"};
  ui::Image imgElementTypeAttributesLinkTypes{frameContainers[2],
                                              "imgElementTypeAttributesLinkTypes"};
  ui::ListView lvwElementTypeAttributesLinkTypes{frameContainers[2],
                                                 "lvwElementTypeAttributesLinkTypes"};
  ui::TextBox txtElementTypeAttributesNodeTypes{frameContainers[3],
                                                "txtElementTypeAttributesNodeTypes"};
  ui::Image imgElementTypeAttributesNodeTypes{frameContainers[3],
                                              "imgElementTypeAttributesNodeTypes"};
  ui::ListView lvwElementTypeAttributesNodeTypes{frameContainers[3],
                                                 "lvwElementTypeAttributesNodeTypes"};
  ui::TextBox txtElementTypeIdentifierCheck{frameContainers[4], "txtElementTypeIdentifierCheck"};
  ui::Image imgElementTypeIdentifierCheck{frameContainers[4], "imgElementTypeIdentifierCheck"};
  ui::ListView lvwElementTypeIdentifierCheck{frameContainers[4], "lvwElementTypeIdentifierCheck"};
  ui::TextBox txtMissingElementTypes{frameContainers[5], "txtMissingElementTypes"};
  ui::Image imgMissingElementTypes{frameContainers[5], "imgMissingElementTypes"};
  ui::CheckBox chkDontVerifyOnSave{*this, "chkDontVerifyOnSave", "13800"};
  ui::Label lblWantToSave{*this, "lblWantToSave", "11562"};
  ui::CommandButton btnYes{*this, "btnYes"};
  ui::CommandButton btnNo{*this, "btnNo"};
  ui::CommandButton btnOK{*this, "btnOK"};
  std::array<ui::Image, 3> imgLarge{
      {{*this, "imgLarge"}, {*this, "imgLarge"}, {*this, "imgLarge"}}};
  std::array<ui::Image, 3> imgSmall{
      {{*this, "imgSmall"}, {*this, "imgSmall"}, {*this, "imgSmall"}}};
  ui::ImageList ilsSmall{*this, "ilsSmall"};

 protected:
  int32_t response_ = 7;

 private:
  // The controls of one check's page; tab 5 has no list.
  struct Page {
    ui::TextBox& text;
    ui::ListView* list;
    ui::Image& picture;
  };
  Page PageOf(int16_t tab);

  void Form_Load();
  void Form_Activate();
  void Form_Unload();
  void Tabs_Click(int16_t previousTab);
  void chkDontVerifyOnSave_Click();
  void lvwAssociationsDiagramTypes_ItemClick(ui::ListItem& item);
  // The two attribute lists' clicks: the link states 1 to 4, or the node states 5 to 8.
  void ExplainAttributeState(ui::ListView& list, const ui::ListItem& item, bool linkStates);
  void lvwElementTypeIdentifierCheck_ItemClick(ui::ListItem& item);
  // String `id` with "#1" to "#3" replaced.
  static std::string Resolve(LONG id, const std::string& first, const std::string& second = {},
                             const std::string& third = {});
  // Unloads the window once `response` is the answer.
  void Answer(int32_t response);

  // The checks (frmVerifyChecks.cpp): each fills its page and answers whether it passed.
  bool RunCheck(int16_t tab);
  bool CheckDiagramTypeAssociations();
  bool CheckElementTypeAssociations();
  bool CheckLinkAttributes();
  bool CheckNodeAttributes();
  bool CheckIdentifiers();
  bool CheckMissingElementTypes();
  // The common ending of a check: the text's colour, the list shown only with rows, the
  // status pictures of the page and the tab.
  bool EndCheck(int16_t tab, int16_t status);
  // Text 13325, appended to the tab's text.
  void AppendAutoCreationNote(int16_t tab);
  void AddElementTypeRow(ui::ListView& list, IVxElementType* elementType);

  // 0 both node-like and link-like element types, 1 link-like only, 2 node-like only,
  // 3 neither: over the diagram type's associated element types, or the project's.
  int16_t GetAssociationState(IVxDiagramType* diagramType) const;
  int16_t GetProjectKindState() const;
  int32_t CountElementTypesOfKind(bool linkLike) const;
  int32_t CountAssociatedDiagramTypes(IVxElementType* elementType) const;
  // Link-like: 1 both end attributes, 2 no "OriginNode", 3 no "ExtremityNode", 4 neither;
  // node-like: 5 to 8 the same for the initial positions; other kinds 0.
  int16_t GetAttributeState(IVxElementType* elementType) const;
  // 1 the element type names no identifier field, 2 an attribute names no field, 3 both.
  int16_t GetIdentifierState(IVxElementType* elementType) const;

  int32_t style_ = 0;
  int16_t selectedTab_ = 0;
  bool anyAutoCreating_ = false;
  bool allAutoCreating_ = false;
  std::array<int16_t, kChecks> status_{};
  std::unique_ptr<ModelTree> mdlTree_;
  std::unique_ptr<VXConst> dico_;
};

}  // namespace designer
