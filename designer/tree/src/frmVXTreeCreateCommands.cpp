// frmVXTree: the context menus' commands that create objects or change associations. Most
// hand the object the current node names to a modal dialog; the dialog does the work.
#include "ObjectDialogs.h"
#include "com/VbError.h"
#include "dialogs/PlexisUtilEditors.h"
#include "dialogs/frmDiagramTypeWizard.h"
#include "dialogs/frmVXAssociateProperty.h"
#include "dialogs/frmVXAssociateUserData.h"
#include "dialogs/frmVXCreateBehavior.h"
#include "dialogs/frmVXCreateDiagramType.h"
#include "dialogs/frmVXCreateElementType.h"
#include "dialogs/frmVXCreateFlagModel.h"
#include "dialogs/frmVXCreateObjectTypeAttribute.h"
#include "dialogs/frmVXCreatePatternModel.h"
#include "dialogs/frmVXCreateProperty.h"
#include "foundation/FreshInstance.h"
#include "foundation/Start.h"
#include "grid/ModelTree.h"
#include "grid/VXConst.h"
#include "panels/InfoDataSource.h"
#include "tree/SchematicObjectMgr.h"
#include "tree/frmVXTree.h"
#include "ui/Constants.h"

namespace designer {

namespace {

struct BehaviorFolderLabel {
  const std::string ModelTree::*tag;
  std::string (VXConst::*label)() const;
};

// The meta type a behaviours folder presets in the create dialog; the behaviours root presets
// none.
constexpr BehaviorFolderLabel kBehaviorFolderLabels[] = {
    {&ModelTree::tagDiagramBehaviors, &VXConst::Diagram},
    {&ModelTree::tagFilterBehaviors, &VXConst::LegendPropertyFitler},
    {&ModelTree::tagElementTypeBehaviors, &VXConst::Element},
    {&ModelTree::tagGroupBehaviors, &VXConst::LegendGroup},
    {&ModelTree::tagLegendBehaviors, &VXConst::LegendGroup},
    {&ModelTree::tagPropertyBehaviors, &VXConst::LegendProperty},
    {&ModelTree::tagUndefinedBehaviors, &VXConst::Undefined},
    {&ModelTree::tagViewBehaviors, &VXConst::View},
};

}  // namespace

void frmVXTree::ConnectCreateCommands() {
  mnuDataSourcesCreate.OnClick = [this] { mnuDataSourcesCreate_Click(); };
  mnuDataSourceEdit.OnClick = [this] { mnuDataSourceEdit_Click(); };
  mnuDiagramTypesDiagramTypeWizard.OnClick = [this] { mnuDiagramTypesDiagramTypeWizard_Click(); };
  mnuDiagramTypeDiagramTypeWizard.OnClick = [this] { mnuDiagramTypeDiagramTypeWizard_Click(); };
  mnuDiagramTypesCreate.OnClick = [this] { OpenObjectDialog<frmVXCreateDiagramType>(false); };
  mnuElementTypesCreate.OnClick = [this] { OpenObjectDialog<frmVXCreateElementType>(false); };
  mnuFlagModelsCreate.OnClick = [this] { OpenObjectDialog<frmVXCreateFlagModel>(false); };
  mnuPatternModelsCreate.OnClick = [this] { OpenObjectDialog<frmVXCreatePatternModel>(false); };
  mnuBehaviorsCreate.OnClick = [this] { mnuBehaviorsCreate_Click(); };

  mnuDiagramTypeCreateAttribute.OnClick = [this] { CreateAttribute(DiagramTypeOfNode(false)); };
  mnuDiagramTypeAttributesCreate.OnClick = [this] { CreateAttribute(DiagramTypeOfNode(true)); };
  for (ui::Menu* item : {&mnuElementTypeCreateAttribute, &mnuNotGroupElementTypeCreateAttribute})
    item->OnClick = [this] { CreateAttribute(ElementTypeOfNode(false)); };
  mnuElementTypeAttributesCreate.OnClick = [this] { CreateAttribute(ElementTypeOfNode(true)); };

  mnuElementTypeCreateProperty.OnClick = [this] {
    OpenElementTypeDialog<frmVXCreateProperty>(false);
  };
  mnuElementTypePropertiesCreate.OnClick = [this] {
    OpenElementTypeDialog<frmVXCreateProperty>(true);
  };
  mnuNotGroupElementTypeAssociateProperty.OnClick = [this] {
    OpenElementTypeDialog<frmVXAssociateProperty>(false);
  };
  mnuElementTypeAssociatePropertiesAssociate.OnClick = [this] {
    OpenElementTypeDialog<frmVXAssociateProperty>(true);
  };
  for (ui::Menu* item :
       {&mnuElementTypeAssociateUserData, &mnuNotGroupElementTypeAssociateUserData})
    item->OnClick = [this] { OpenElementTypeDialog<frmVXAssociateUserData>(false); };
  mnuElementTypeAssociatedUserDatasAssociate.OnClick = [this] {
    OpenElementTypeDialog<frmVXAssociateUserData>(true);
  };

  for (ui::Menu* item :
       {&mnuDiagramTypeAssociateElementTypes1, &mnuDiagramTypeAssociateElementTypes2})
    item->OnClick = [this] { EditAssociationsOf(DiagramTypeOfNode(false).Get()); };
  for (ui::Menu* item :
       {&mnuElementTypeAssociateDiagramTypes1, &mnuElementTypeAssociateDiagramTypes2})
    item->OnClick = [this] { EditAssociationsOf(ElementTypeOfNode(false).Get()); };

  mnuDiagramTypeImportFeatureLayers.OnClick = [this] {
    ImportIntoDiagramType(&DatasetManager::ImportFeatureLayers);
  };
  mnuDiagramTypeImportFeatureClasses.OnClick = [this] {
    ImportIntoDiagramType(&DatasetManager::ImportFeatureClasses);
  };
}

void frmVXTree::CreateAttribute(const com::ComPtr<IVxObjectType>& owner) {
  if (!owner) return;
  OpenObjectDialog<frmVXCreateObjectTypeAttribute>(false,
                                                   [&](frmVXCreateObjectTypeAttribute& dialog) {
                                                     dialog.SetElemType(owner.Get());
                                                     dialog.SetContainer(this);
                                                   });
}

template <class Dialog>
void frmVXTree::OpenElementTypeDialog(bool namedByParent) {
  auto elementType = ElementTypeOfNode(namedByParent);
  if (!elementType) return;
  OpenObjectDialog<Dialog>(true, [&](Dialog& dialog) {
    dialog.SetGraType(elementType.Get());
    dialog.SetContainer(this);
  });
}

void frmVXTree::mnuBehaviorsCreate_Click() {
  if (!currentNode_) return;
  const std::string tag = currentNode_->Tag();
  OpenObjectDialog<frmVXCreateBehavior>(true, [&](frmVXCreateBehavior& dialog) {
    dialog.SetContainer(this);
    const ModelTree& tree = Tree();
    for (const BehaviorFolderLabel& row : kBehaviorFolderLabels) {
      if (tag != tree.*row.tag) continue;
      dialog.AffectMetaTypeCombo((tree.Dico().*row.label)());
      break;
    }
  });
}

void frmVXTree::mnuDataSourcesCreate_Click() {
  if (!panels_.dataSource) throw com::VbError(com::kVbObjectNotSet);
  panels_.dataSource->Init(*this, nullptr);
  panels_.dataSource->Edit("", true);
}

void frmVXTree::mnuDataSourceEdit_Click() {
  if (!panels_.dataSource || !currentNode_) throw com::VbError(com::kVbObjectNotSet);
  panels_.dataSource->Edit(currentNode_->Text(), false);
  Tree().RefreshTree();
}

void frmVXTree::RunDiagramTypeWizard(IVxDiagramType* diagramType) {
  UsingFreshInstance<frmDiagramTypeWizard>([&](frmDiagramTypeWizard& wizard) {
    // Loaded first, so that the form is there before its properties are set.
    wizard.Load();
    wizard.SetContainer(this);
    wizard.SetDiagramType(diagramType);
    // An assistant that could not prepare a working diagram type has unloaded itself.
    if (!wizard.DiagramType()) return;
    wizard.Show(ui::vbModal, this);
  });
}

void frmVXTree::mnuDiagramTypeDiagramTypeWizard_Click() {
  if (auto diagramType = DiagramTypeOfNode(false)) RunDiagramTypeWizard(diagramType.Get());
}

void frmVXTree::EditAssociationsOf(IUnknown* objectType) {
  if (!objectType) return;
  PlexisUtil::EditAssociations(objectType, "", "", this);
}

void frmVXTree::ImportIntoDiagramType(bool (DatasetManager::*import)(const std::string&, bool,
                                                                     ui::Form*)) {
  if (!DiagramTypeOfNode(false)) return;
  if (!Start::Program().g_oSchematicObjectMgr) throw com::VbError(com::kVbObjectNotSet);
  const std::string diagramTypeName = currentNode_->Text();
  if (!((*Start::Program().g_oSchematicObjectMgr).*import)(diagramTypeName, true, this)) return;
  EnableSave(true);
  Tree().RefreshTree();
  RefreshInformation();
}

com::ComPtr<IVxDiagramType> frmVXTree::DiagramTypeOfNode(bool namedByParent) const {
  const ui::Node* node = namedByParent && currentNode_ ? currentNode_->Parent() : currentNode_;
  return node ? DiagramTypeNamed(node->Text()) : nullptr;
}

com::ComPtr<IVxElementType> frmVXTree::ElementTypeOfNode(bool namedByParent) const {
  const ui::Node* node = namedByParent && currentNode_ ? currentNode_->Parent() : currentNode_;
  return node ? ElementTypeNamed(node->Text()) : nullptr;
}

}  // namespace designer
