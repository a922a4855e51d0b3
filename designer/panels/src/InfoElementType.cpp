// InfoElementType: the panel's frame (Init, the tabs, the row policy), its symbol interface and
// the preview.
#include "panels/InfoElementType.h"

#include "ElementTypeRows.h"
#include "OpenDiagrams.h"
#include "com/ComError.h"
#include "com/ErrorInfo.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "grid/VexloUtilsEffects.h"
#include "schematic/DiagramInterfaces.h"
#include "ui/CommandButton.h"
#include "ui/Frame.h"
#include "ui/HFlexGrid.h"
#include "ui/ListView.h"
#include "ui/PictureBox.h"
#include "ui/TabStrip.h"

namespace designer {

namespace {

// Accepts a null control and does nothing, so InitTab can pass the manager's preview parts without
// testing them first.
void ShowPreviewPart(ui::Control* control, bool visible) {
  if (control) control->SetVisible(visible);
}

}  // namespace

// Both members are set before InitTab, which reads them. Only the host's address is kept, so the
// host must outlive the panel's use of it. The selected key is read before InitTab clears the
// strip, so the same tab can be selected again if the new element type also has it.
void InfoElementType::Init(IContainer& host, com::ComPtr<IVxElementType> elementType) {
  host_ = &host;
  elementType_ = std::move(elementType);
  // With no tab selected (a panel shown without an object leaves none) tab 1 is selected.
  InitTab(SelectedTabKey());
}

void InfoElementType::InitTab(const std::string& keyString) {
  ControlManager& cm = Controller();
  ui::TabStrip& tabStrip = panels::Present(cm.TabStrip());
  tabStrip.TabList().Clear();
  if (ui::ListView* list = cm.ListView()) {
    list->Items().Clear();
    list->Columns().Clear();
  }
  // The strip and the list are cleared before this test, so a panel without an element type shows
  // nothing left over from the previous one.
  if (!elementType_) return;
  ShowPreviewPart(cm.PicturePreview(), false);
  ShowPreviewPart(cm.Frame(), false);
  const VXConst& labels = Labels();
  ui::CommandButton* addFlag = host_->BtnAddFlag();
  ui::CommandButton* remove = host_->BtnDelete();
  if (addFlag) addFlag->SetCaption(labels.AddFlagModel());
  if (remove) remove->SetCaption(labels.DeleteFlagModel());

  const ElementTypePanel::Kinds kinds = ElementTypePanel::KindsOf(Type());
  // Never hidden here: the host hides its buttons before every Init.
  if (kinds.group && !kinds.drawing && addFlag) addFlag->SetVisible(true);
  // RefreshPreview takes a visible frame as the sign that there is a group to draw, so the frame
  // is shown only when the type has one.
  if (ElementTypePanel::GroupOf(Type())) {
    ShowPreviewPart(cm.PicturePreview(), true);
    ShowPreviewPart(cm.Frame(), true);
  }

  ui::Tabs& tabs = tabStrip.TabList();
  // One text serves as both key and caption, which is why the other methods can compare
  // SelectedTabKey with a label. The new tab goes at the end: with two tabs present it is added at
  // 3.
  auto addTab = [&](const std::string& label) { tabs.Add(tabs.Count() + 1, label, label); };
  auto addVisibleTab = [&](const std::string& label) {
    if (IsRowVisible(label)) addTab(label);
  };
  addVisibleTab(labels.General());
  if (ElementTypePanel::HasEffectsTab(kinds)) addVisibleTab(labels.Effects());
  if (ElementTypePanel::HasFrameTab(kinds)) addVisibleTab(labels.Frame());
  if (kinds.group) {
    auto subSymbols = VexloUtils::GetElementTypeSymbol(&Type(), &Project());
    // The sub symbol and flag model tabs depend on content instead of the row policy: an empty
    // list gets no tab.
    if (panels::CountOf(panels::Present(subSymbols.Get())) > 0) addTab(labels.SubElement());
    if (FlagModelCount() > 0) addTab(labels.FlagModels());
    addVisibleTab(labels.Others());
  }
  addVisibleTab(labels.All());
  addVisibleTab(labels.AssociatedDiagramTypes());

  bool selected = false;
  try {
    // The wanted tab may no longer exist, as with Flag Models once its last model is deleted. A
    // failed selection is therefore no error: the thread's COM error object is cleared and tab 1
    // is selected instead.
    tabStrip.SelectKey(keyString);
    selected = true;
  } catch (const std::exception&) {
    SetErrorInfo(0, nullptr);
  }
  if (!selected) tabStrip.SelectIndex(1);
}

std::string InfoElementType::SymbolName() {
  com::Variant value;
  if (!ElementTypePanel::OwnEffect(Type(), GraphicParameterCode::SymbolName, value)) return {};
  return com::ToText(value);
}

// A font set on the type itself wins; otherwise the project's parameter of the same code supplies
// the number.
int16_t InfoElementType::FontNumber() {
  com::Variant value;
  if (!ElementTypePanel::OwnEffect(Type(), GraphicParameterCode::TextFont, value))
    com::ThrowIfFailed(Project().GetParameter(CodeNumber(GraphicParameterCode::TextFont), &value));
  return com::ToInt16(value);
}

// The policy is looked up by panel name and label text. Tabs, section headings and rows share this
// lookup, so equal labels are shown or hidden together.
bool InfoElementType::IsRowVisible(const std::string& label) {
  return Controller().IsVisible(InfoName(), label);
}

bool InfoElementType::IsRowEditable(const std::string& label) {
  return Controller().IsEditable(InfoName(), label);
}

void InfoElementType::RefreshPreview() {
  ControlManager& cm = Controller();
  if (!cm.Frame() || !cm.Frame()->Visible()) return;
  const com::ComPtr<IVxElementType> group = ElementTypePanel::GroupOf(Type());
  com::ThrowIfFailed(panels::Present(cm.VxPreview().Get())
                         .ShowElementType(panels::NameOf(panels::Present(group.Get()))));
  panels::RedrawOpenDiagrams(Project());
}

// The manager, and through it the labels and the project, is looked up from host_ at each call
// instead of being cached, so these accessors need Init to have run.
ControlManager& InfoElementType::Controller() const {
  return panels::Present(panels::Present(host_).CtrlManager().get());
}

const VXConst& InfoElementType::Labels() const {
  return panels::Present(Controller().Dictionary().get());
}

IVxElementType& InfoElementType::Type() const {
  return panels::Present(elementType_.Get());
}

IVxProject& InfoElementType::Project() const {
  return panels::Present(Controller().VxProject().Get());
}

std::string InfoElementType::SelectedTabKey() const {
  const ui::Tab* selected = panels::Present(Controller().TabStrip()).SelectedItem();
  return selected ? selected->Key() : std::string();
}

LONG InfoElementType::FlagModelCount() const {
  auto flagModels = ElementTypePanel::Fetched<IVxFlagModelList>(
      [&](IVxFlagModelList** models) { return Type().FlagModels(models); });
  return panels::CountOf(panels::Present(flagModels.Get()));
}

bool InfoElementType::IsGroup() const {
  VARIANT_BOOL group = VARIANT_FALSE;
  com::ThrowIfFailed(Type().IsElementGroup(&group));
  // A COM true is -1, not 1, so the flag is compared with VARIANT_FALSE.
  return group != VARIANT_FALSE;
}

}  // namespace designer
