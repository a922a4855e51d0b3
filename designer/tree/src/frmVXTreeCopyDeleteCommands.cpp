// frmVXTree: the context menus' commands that copy, delete or dissociate the object the current
// node stands for. Copies go through the copy dialogs, which do the work; deletes and
// dissociations call the project at once and end with one refresh.
#include "ObjectDialogs.h"
#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "dialogs/frmVXCopyBehavior.h"
#include "dialogs/frmVXCopyDiagramType.h"
#include "dialogs/frmVXCopyElementType.h"
#include "dialogs/frmVXCopyProperty.h"
#include "foundation/StringService.h"
#include "grid/ModelItems.h"
#include "grid/ModelTree.h"
#include "grid/VXConst.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/BehaviorInterfaces.h"
#include "schematic/Classes.h"
#include "schematic/PropertyInterfaces.h"
#include "tree/frmVXTree.h"
#include "ui/ListItem.h"
#include "ui/MessageBox.h"
#include "win/Text.h"

namespace designer {

namespace {

struct BehaviorNodeKind {
  const std::string ModelTree::*tag;
  int32_t metaType;
  // The pane's help topic for behaviours of the kind.
  int32_t helpTopic;
};

// Tested in order; a node of any other tag stands for an element behaviour, without a topic.
constexpr BehaviorNodeKind kBehaviorNodeKinds[] = {
    {&ModelTree::tagElementTypeBehavior, 0, 1319}, {&ModelTree::tagDiagramBehavior, 1, 1323},
    {&ModelTree::tagGroupBehavior, 2, 1325},       {&ModelTree::tagViewBehavior, 3, 1321},
    {&ModelTree::tagPropertyBehavior, 4, 1327},    {&ModelTree::tagFilterBehavior, 5, 1329},
    {&ModelTree::tagUndefinedBehavior, 6, 1001},
};

const BehaviorNodeKind* BehaviorKindOf(const ModelTree& tree, const ui::Node& node) {
  for (const BehaviorNodeKind& kind : kBehaviorNodeKinds)
    if (node.Tag() == tree.*kind.tag) return &kind;
  return nullptr;
}

bool FlagModelNamedIgnoringCase(IVxFlagModel* flagModel, const std::string& name) {
  return flagModel && win::EqualsNoCase(NameOf(flagModel), name);
}

}  // namespace

void frmVXTree::ConnectCopyDeleteCommands() {
  mnuDiagramTypeCopy.OnClick = [this] {
    if (auto diagramType = DiagramTypeOfNode(false))
      OpenCopyDialog(&frmVXCopyDiagramType::SetDiagramTypeToCopy, diagramType.Get());
  };
  for (ui::Menu* item : {&mnuElementTypeCopy, &mnuNotGroupElementTypeCopy}) {
    item->OnClick = [this] {
      if (auto elementType = ElementTypeOfNode(false))
        OpenCopyDialog(&frmVXCopyElementType::SetElementTypeToCopy, elementType.Get());
    };
  }
  mnuElementTypePropertyCopy.OnClick = [this] {
    if (auto property = PropertyOfNode())
      OpenCopyDialog(&frmVXCopyProperty::SetPropertyToCopy, property.Get());
  };
  mnuBehaviorCopy.OnClick = [this] {
    if (auto behavior = BehaviorOfNode())
      OpenCopyDialog(&frmVXCopyBehavior::SetBehaviorToCopy, behavior.Get());
  };

  mnuDiagramTypeDelete.OnClick = [this] { DeleteDiagramType(false); };
  mnuDiagramTypeDeleteRecursively.OnClick = [this] { DeleteDiagramType(true); };
  for (ui::Menu* item : {&mnuElementTypeDelete, &mnuNotGroupElementTypeDelete})
    item->OnClick = [this] { DeleteElementType(false); };
  for (ui::Menu* item :
       {&mnuElementTypeDeleteRecursively, &mnuNotGroupElementTypeDeleteRecursively})
    item->OnClick = [this] { DeleteElementType(true); };
  mnuDiagramTypeAttributeDelete.OnClick = [this] {
    if (currentNode_) DeleteAttributeOf(OwningDiagramType(*currentNode_));
  };
  mnuElementTypeAttributeDelete.OnClick = [this] {
    if (currentNode_) DeleteAttributeOf(OwningElementType(*currentNode_));
  };
  mnuElementTypePropertyDelete.OnClick = [this] {
    auto property = PropertyOfNode();
    if (!property) return;
    com::ThrowIfFailed(property->Delete());
    RefreshAfterChange();
  };
  mnuBehaviorDelete.OnClick = [this] { mnuBehaviorDelete_Click(); };
  mnuFlagModelDelete.OnClick = [this] { mnuFlagModelDelete_Click(); };
  mnuPatternModelDelete.OnClick = [this] {
    if (!currentNode_) return;
    com::ComPtr<IVxPatternModel> patternModel;
    com::ThrowIfFailed(
        Project().GetPatternModel(currentNode_->Text(), patternModel.ReleaseAndGetAddressOf()));
    if (!patternModel) return;
    com::ThrowIfFailed(patternModel->Delete());
    RefreshAfterChange();
  };

  mnuElementTypeAssociatedPropertyDissociate.OnClick = [this] {
    auto property = PropertyOfNode();
    if (!property) return;
    com::ThrowIfFailed(OwningElementType(*currentNode_)->DissociateProperty(property.Get()));
    RefreshAfterChange();
  };
  mnuElementTypeAssociatedUserDataDissociate.OnClick = [this] {
    mnuElementTypeAssociatedUserDataDissociate_Click();
  };
  mnuDiagramTypeAssociationDissociate.OnClick = [this] { DissociateListItem(true); };
  mnuElementTypeAssociationDissociate.OnClick = [this] { DissociateListItem(false); };
}

template <class Dialog, class Object>
void frmVXTree::OpenCopyDialog(void (Dialog::*setObject)(Object*), Object* object) {
  OpenObjectDialog<Dialog>(false, [&](Dialog& dialog) {
    dialog.SetContainer(this);
    (dialog.*setObject)(object);
  });
}

void frmVXTree::RefreshAfterChange() {
  EnableSave(true);
  Tree().RefreshTree();
  currentNode_ = vxTreeView.SelectedItem();
  RefreshInformation();
}

com::ComPtr<IVxProperty> frmVXTree::PropertyOfNode() const {
  if (!currentNode_) return nullptr;
  auto elementType = OwningElementType(*currentNode_);
  if (!elementType) return nullptr;
  com::ComPtr<IVxProperty> property;
  com::ThrowIfFailed(elementType->GetProperty(Tree().Dico().GetPropertyName(currentNode_->Text()),
                                              property.ReleaseAndGetAddressOf()));
  return property;
}

com::ComPtr<IVxBehavior> frmVXTree::BehaviorOfNode() const {
  if (!currentNode_) return nullptr;
  const BehaviorNodeKind* kind = BehaviorKindOf(Tree(), *currentNode_);
  return FindBehavior(currentNode_->Text(), kind ? kind->metaType : 0);
}

void frmVXTree::DeleteDiagramType(bool recursive) {
  auto diagramType = DiagramTypeOfNode(false);
  if (!diagramType) return;
  const int16_t answer =
      ui::MsgBox(GetResString(14900), ui::vbQuestion | ui::vbYesNo, Tree().Dico().AreYouSure());
  if (answer != ui::vbYes) return;
  com::ThrowIfFailed(diagramType->Delete(recursive ? VARIANT_TRUE : VARIANT_FALSE));
  RefreshAfterChange();
}

void frmVXTree::DeleteElementType(bool recursive) {
  auto elementType = ElementTypeOfNode(false);
  if (!elementType) return;
  com::ThrowIfFailed(elementType->Delete(recursive ? VARIANT_TRUE : VARIANT_FALSE));
  RefreshAfterChange();
}

void frmVXTree::DeleteAttributeOf(const com::ComPtr<IVxObjectType>& owner) {
  if (!owner) return;
  com::ComPtr<IVxAttribute> attribute;
  com::ThrowIfFailed(
      owner->FindAttribute(currentNode_->Text(), attribute.ReleaseAndGetAddressOf()));
  if (!attribute) return;
  com::ThrowIfFailed(attribute->Delete());
  RefreshAfterChange();
}

void frmVXTree::mnuBehaviorDelete_Click() {
  if (!currentNode_) return;
  if (const BehaviorNodeKind* kind = BehaviorKindOf(Tree(), *currentNode_))
    SetPaneHelpContext(kind->helpTopic);
  auto behavior = BehaviorOfNode();
  if (!behavior) return;
  com::ThrowIfFailed(behavior->Delete());
  RefreshAfterChange();
}

void frmVXTree::mnuFlagModelDelete_Click() {
  if (!currentNode_) return;
  com::ComPtr<IVxFlagModel> flagModel;
  com::ThrowIfFailed(
      Project().GetFlagModel(currentNode_->Text(), flagModel.ReleaseAndGetAddressOf()));
  if (!flagModel) return;
  const std::string name = NameOf(flagModel.Get());
  // No element type or property may keep referring to a deleted model: the property links
  // go first, then the element type's own.
  com::ComPtr<IVxElementTypeSet> elementTypes;
  com::ThrowIfFailed(Project().ElementTypes(elementTypes.ReleaseAndGetAddressOf()));
  for (const auto& elementType : Items<IVxElementType>(elementTypes.Get())) {
    com::ComPtr<IVxFlagModelList> used;
    com::ThrowIfFailed(elementType->FlagModels(used.ReleaseAndGetAddressOf()));
    for (const auto& usedModel : Items<IVxFlagModel>(used.Get())) {
      if (!FlagModelNamedIgnoringCase(usedModel.Get(), name)) continue;
      com::ComPtr<IVxPropertyList> properties;
      com::ThrowIfFailed(elementType->Properties(properties.ReleaseAndGetAddressOf()));
      for (const auto& property : Items<IVxProperty>(properties.Get())) {
        com::ComPtr<IVxFlagModel> propertyModel;
        com::ThrowIfFailed(property->FlagModel(propertyModel.ReleaseAndGetAddressOf()));
        if (FlagModelNamedIgnoringCase(propertyModel.Get(), name))
          com::ThrowIfFailed(property->SetFlagModel(nullptr));
      }
      com::ThrowIfFailed(elementType->RemoveFlagModel(usedModel.Get()));
      break;
    }
  }
  com::ThrowIfFailed(flagModel->Delete());
  RefreshAfterChange();
}

void frmVXTree::mnuElementTypeAssociatedUserDataDissociate_Click() {
  if (!currentNode_) return;
  auto elementType = OwningElementType(*currentNode_);
  if (!elementType) return;
  // The element type knows its user data by name: a new item carries the name.
  com::ComPtr<IVxUserData> userData;
  com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxUserData, &userData));
  com::ThrowIfFailed(userData->SetName(Tree().Dico().GetUserDataName(currentNode_->Text())));
  com::ThrowIfFailed(elementType->DissociateUserData(userData.Get()));
  RefreshAfterChange();
}

void frmVXTree::DissociateListItem(bool currentIsDiagramType) {
  const ui::ListItem* item = m_infListView.SelectedItem();
  if (!item || !currentNode_) return;
  const std::string& current = currentNode_->Text();
  auto diagramType = DiagramTypeNamed(currentIsDiagramType ? current : item->Text());
  auto elementType = ElementTypeNamed(currentIsDiagramType ? item->Text() : current);
  if (!diagramType || !elementType) return;
  com::ThrowIfFailed(diagramType->Dissociate(elementType.Get()));
  RefreshAfterChange();
}

}  // namespace designer
