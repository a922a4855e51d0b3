// frmVXTree: the road from the current node to its panel. One table over the node tags, in the
// order they are compared, gives each tag its help topic and the kind of object it stands for;
// the lookups find the object and say which panel shows it, with what picture and caption.
#include <functional>
#include <initializer_list>

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/VbError.h"
#include "grid/ControlManager.h"
#include "grid/ModelItems.h"
#include "grid/ModelTree.h"
#include "panels/InfoAssociatedProperty.h"
#include "panels/InfoAssociatedUserData.h"
#include "panels/InfoAttribute.h"
#include "panels/InfoBehavior.h"
#include "panels/InfoDataSource.h"
#include "panels/InfoDiagramType.h"
#include "panels/InfoElementType.h"
#include "panels/InfoFlagModel.h"
#include "panels/InfoPatternModel.h"
#include "panels/InfoProject.h"
#include "panels/InfoProperty.h"
#include "panels/InfoUserAttribute.h"
#include "panels/InfoUserProcedure.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/BehaviorInterfaces.h"
#include "schematic/Classes.h"
#include "schematic/PropertyInterfaces.h"
#include "tree/frmVXTree.h"

namespace designer {

namespace {

// What a node stands for.
enum class Stands {
  // RefreshInformation stops at such a row once the topic is set; nothing is looked up and no
  // panel is shown.
  Folder,
  Project,
  DataSource,
  DiagramType,
  Property,
  AssociatedProperty,
  ElementType,
  FlagModel,
  PatternModel,
  DiagramTypeAttribute,
  ElementTypeAttribute,
  UserData,
  UserAttributeSet,
  UserProcedureSet,
  Behavior,
};

// Ties a node tag to what RefreshInformation needs to show the node; a tag without a row leaves
// the pane cleared.
struct TagRow {
  // A pointer to member, so that this table needs no ModelTree to be built; the string itself is
  // read from Tree() at each comparison.
  const std::string ModelTree::*tag;
  // Set before the object is looked up; 0 where the object decides.
  int32_t helpTopic;
  // Passed to LookUpObject as an int32_t and cast back there, because the enum is local to this
  // file and the class declaration in the header cannot name it.
  Stands stands;
  // The meta type a behaviour of the node must have.
  int32_t metaType = -1;
};

// In the order of the comparisons; the first equal tag acts.
const TagRow kTagRows[] = {
    {&ModelTree::tagProject, 1270, Stands::Project},
    {&ModelTree::tagDataSources, 1265, Stands::Folder},
    {&ModelTree::tagDataSource, 1264, Stands::DataSource},
    {&ModelTree::tagDiagramTypes, 1258, Stands::Folder},
    {&ModelTree::tagDiagramType, 1257, Stands::DiagramType},
    {&ModelTree::tagProperties, 1219, Stands::Folder},
    {&ModelTree::tagProperty, 0, Stands::Property},
    {&ModelTree::tagAssociatedProperties, 1219, Stands::Folder},
    {&ModelTree::tagAssociatedProperty, 1218, Stands::AssociatedProperty},
    {&ModelTree::tagElementTypes, 1256, Stands::Folder},
    {&ModelTree::tagElementType, 0, Stands::ElementType},
    {&ModelTree::tagFlagModels, 1208, Stands::Folder},
    {&ModelTree::tagFlagModel, 1207, Stands::FlagModel},
    {&ModelTree::tagPatternModels, 1205, Stands::Folder},
    {&ModelTree::tagPatternModel, 1204, Stands::PatternModel},
    {&ModelTree::tagDiagramTypeAttributes, 1343, Stands::Folder},
    {&ModelTree::tagDiagramTypeAttribute, 0, Stands::DiagramTypeAttribute},
    {&ModelTree::tagElementTypeAttributes, 1246, Stands::Folder},
    {&ModelTree::tagElementTypeAttribute, 0, Stands::ElementTypeAttribute},
    {&ModelTree::tagAssociatedUserDatas, 1212, Stands::Folder},
    {&ModelTree::tagAssociatedUserData, 1211, Stands::UserData},
    {&ModelTree::tagEnvironment, 1333, Stands::Folder},
    {&ModelTree::tagUserAttrSets, 1267, Stands::Folder},
    {&ModelTree::tagUserAttrSet, 1266, Stands::UserAttributeSet},
    {&ModelTree::tagUserProcSets, 1269, Stands::Folder},
    {&ModelTree::tagUserProcSet, 1268, Stands::UserProcedureSet},
    {&ModelTree::tagBehaviors, 1331, Stands::Folder},
    {&ModelTree::tagElementTypeBehaviors, 1320, Stands::Folder},
    {&ModelTree::tagElementTypeBehavior, 1319, Stands::Behavior, 0},
    {&ModelTree::tagViewBehavior, 1321, Stands::Behavior, 3},
    {&ModelTree::tagDiagramBehavior, 1323, Stands::Behavior, 1},
    {&ModelTree::tagGroupBehavior, 1325, Stands::Behavior, 2},
    {&ModelTree::tagPropertyBehavior, 1327, Stands::Behavior, 4},
    {&ModelTree::tagFilterBehavior, 1329, Stands::Behavior, 5},
    {&ModelTree::tagUndefinedBehavior, 1001, Stands::Behavior, 6},
    {&ModelTree::tagViewBehaviors, 1322, Stands::Folder},
    {&ModelTree::tagDiagramBehaviors, 1324, Stands::Folder},
    {&ModelTree::tagLegendBehaviors, 1332, Stands::Folder},
    {&ModelTree::tagGroupBehaviors, 1326, Stands::Folder},
    {&ModelTree::tagPropertyBehaviors, 1328, Stands::Folder},
    {&ModelTree::tagFilterBehaviors, 1330, Stands::Folder},
    {&ModelTree::tagUndefinedBehaviors, 1000, Stands::Folder},
};

// Values of IVxProperty::Kind. LookUpProperty treats every other value as one further kind, with a
// topic and picture of its own.
constexpr LONG kPropertyDiscrete = 2060, kPropertyTextual = 2063, kPropertyDirect = 2064;
// Values of IVxElementType::Kind that LookUpElementType tells apart; any other value is shown as a
// node.
constexpr LONG kElementNodeOnLink = 1998, kElementSubLink = 1999, kElementLink = 2004,
               kElementDrawing = 2008;
constexpr LONG kPatternSymbol = 1021;
// These two kinds have a look for element types only; LookOfAttribute gives nothing for them when
// the owner is a diagram type.
constexpr LONG kAttributeGeometry = 4, kAttributePropertySet = 8;
constexpr const char* kInitialListPoints = "InitialListPoints";

// Runs a COM getter that fills an out pointer. A failed result throws, while success with a null
// pointer comes back as an empty ComPtr, which the lookups read as "not found". Callers therefore
// test the pointer and not the result code.
template <class Object, class Get>
com::ComPtr<Object> Fetch(Get&& get) {
  com::ComPtr<Object> object;
  com::ThrowIfFailed(get(object.ReleaseAndGetAddressOf()));
  return object;
}

// Works for every interface with a Kind(LONG*) getter; a failing call throws, so the 0 it starts
// from is not returned in place of an error.
template <class I>
LONG KindOf(I* object) {
  LONG kind = 0;
  com::ThrowIfFailed(object->Kind(&kind));
  return kind;
}

// The first set of the list whose name equals `name` exactly.
template <class ISet, class IList>
com::ComPtr<ISet> FirstNamed(IList* list, const std::string& name) {
  // Stops at the first match, unlike FindBehavior, which goes through the whole list and keeps the
  // last.
  for (const auto& set : Items<ISet>(list))
    if (NameOf(set.Get()) == name) return set;
  return nullptr;
}

// The help topic and picture of an attribute by its kind; none for kinds the owner's folder
// does not offer.
struct AttributeLook {
  // When empty, ShowObject sets no topic. The attribute rows of kTagRows have topic 0, so
  // RefreshInformation sets none for them either.
  std::optional<int32_t> helpTopic;
  std::optional<int32_t> picture;
};

// The same kind has different topics for the two owners: kind 1 gives 1345 for a diagram type and
// 1247 for an element type, both with imgAttField. The name matters for property sets only.
AttributeLook LookOfAttribute(const ModelTree& tree, LONG kind, const std::string& name,
                              bool ofDiagramType) {
  switch (kind) {
    case 0:
      return {ofDiagramType ? 1344 : 1249, tree.imgAttConstant};
    case 1:
      return {ofDiagramType ? 1345 : 1247, tree.imgAttField};
    case 2:
      return {ofDiagramType ? 1346 : 1248, tree.imgAttFormatted};
    case 3:
      // This kind has one topic for both owners, so ofDiagramType is not asked.
      return {1250, tree.imgAttFunction};
    case 5:
      return {ofDiagramType ? 1347 : 1251, tree.imgAttQuery};
    case kAttributeGeometry:
      // An empty look does not hide the attribute: LookUpAttribute still returns its panel and
      // caption, only without topic and picture.
      if (ofDiagramType) return {};
      return {1252, tree.imgAttGeometry};
    case kAttributePropertySet:
      if (ofDiagramType) return {};
      // One property set is told from the others by its name alone, compared with case:
      // "InitialListPoints" gives 1253, any other name 1254.
      if (name == kInitialListPoints) return {1253, tree.imgAttInitListPts};
      return {1254, tree.imgAttPropSet};
    default:
      return {};
  }
}

}  // namespace

// What a lookup hands to ShowObject. The lookups only collect values here and leave the window's
// controls alone, so a lookup that throws or finds nothing has not half changed the label, the
// picture or currentInfo_.
struct frmVXTree::Shown {
  // Held as the common interface for SetInfo; the typed pointer lives on in the init closure,
  // because each panel's Init takes different objects.
  std::shared_ptr<IInformation> panel;
  // Calls the panel's Init with this window and the objects.
  std::function<void()> init;
  // Set with the object; none keeps the topic the pane has.
  std::optional<int32_t> helpTopic;
  // None shows no picture.
  std::optional<int32_t> picture;
  std::string caption;
  // A property's panel is initialised before the topic, picture and caption are set.
  bool initFirst = false;
};

// Brings the pane in line with currentNode_: clears it, finds the row of the node's tag, sets the
// row's topic, then looks up and shows the object. Exceptions from the lookup pass through to the
// caller, and EnableSave is then not reached.
void frmVXTree::RefreshInformation() {
  ClearInformationPane();
  // With no current node the pane stays cleared, and EnableSave is not called.
  if (!currentNode_) return;
  ui::Node& node = *currentNode_;
  // currentNode_ may have been set by code and not by a click, so the tree's selection is made to
  // follow it.
  vxTreeView.SetSelectedItem(&node);
  const ModelTree& tree = Tree();
  for (const TagRow& row : kTagRows) {
    if (node.Tag() != tree.*row.tag) continue;
    // Set before the lookup, so a node whose object is missing still has the topic of its row, for
    // example 1264 for a data source. Rows with 0 wait for ShowObject.
    if (row.helpTopic != 0) SetPaneHelpContext(row.helpTopic);
    if (row.stands == Stands::Folder) break;
    // A node whose object is not found leaves the pane cleared and the panel as it was.
    if (const auto shown = LookUpObject(static_cast<int32_t>(row.stands), row.metaType, node))
      ShowObject(*shown);
    // Leaves the loop after the first equal tag, whether or not an object was shown.
    break;
  }
  // Reached for folders, for objects not found and for tags without a row as well, so the save
  // state is brought up to date for every current node.
  EnableSave();
}

// Puts a found object on the pane. SetInfo comes before init in both orders, so the controller
// knows the panel by the time Init runs, and the two tests of initFirst exclude each other, so
// Init runs exactly once.
void frmVXTree::ShowObject(const Shown& shown) {
  currentInfo_ = shown.panel;
  // In this order the topic, picture and caption below are written after Init and have the last
  // word over anything Init sets there.
  if (shown.initFirst) {
    Controller().SetInfo(shown.panel);
    shown.init();
  }
  if (shown.helpTopic) SetPaneHelpContext(*shown.helpTopic);
  // Without a picture the image control is not touched here; its state is the one
  // ClearInformationPane left.
  if (shown.picture) {
    m_infSingleImage.SetPicture(m_ilsSmall.ListImages().Item(*shown.picture).Picture());
    m_infSingleImage.SetVisible(true);
  }
  m_infLabel.SetCaption(shown.caption);
  m_infLabel.SetVisible(true);
  // In the usual order Init comes last, so a panel may still replace the topic, picture or caption
  // set above.
  if (!shown.initFirst) {
    Controller().SetInfo(shown.panel);
    shown.init();
  }
}

// Gives a reference, so the lookups need no null test: without a project they end in Visual
// Basic's "object variable not set" error and not in a null access.
IVxProject& frmVXTree::Project() const {
  if (!project_) throw com::VbError(com::kVbObjectNotSet);
  return *project_;
}

// Turns a node into a Shown. An empty result means that no such object exists; a failing COM call
// throws instead. The metaType counts for behaviours only. Each init closure copies the smart
// pointers it uses, so panel and object stay alive until ShowObject calls it.
std::optional<frmVXTree::Shown> frmVXTree::LookUpObject(int32_t kind, int32_t metaType,
                                                        ui::Node& node) {
  const ModelTree& tree = Tree();
  // The node's text doubles as the key for the lookups below, so it has to equal the object's
  // name, except where Dico() translates it first.
  const std::string& text = node.Text();
  switch (static_cast<Stands>(kind)) {
    case Stands::Project: {
      // Gives the closure a reference of its own to the project, so it does not depend on project_
      // staying the same until Init has run.
      com::ComPtr<IVxProject> project(&Project());
      auto panel = panels_.project;
      // The empty braces stand for no topic: the 1270 that RefreshInformation took from the row
      // stays. The other braces of this kind below work the same way.
      return Shown{
          panel, [=, this] { panel->Init(*this, project); }, {}, tree.imgProject, DatasetName()};
    }
    case Stands::DataSource: {
      auto dataSource = Fetch<IVxDataSource>(
          [&](IVxDataSource** out) { return Project().GetDataSource(text, out); });
      if (!dataSource) return std::nullopt;
      auto panel = panels_.dataSource;
      return Shown{panel,
                   [=, this] { panel->Init(*this, dataSource); },
                   {},
                   tree.imgDataSource,
                   NameOf(dataSource.Get())};
    }
    case Stands::DiagramType: {
      auto diagramType = DiagramTypeNamed(text);
      if (!diagramType) return std::nullopt;
      auto panel = panels_.diagramType;
      return Shown{panel,
                   [=, this] { panel->Init(*this, diagramType); },
                   {},
                   tree.imgDiagram,
                   NameOf(diagramType.Get())};
    }
    case Stands::Property:
      // The flag picks the panel: false for the element type's own property, true for an
      // associated one, which also needs the element type.
      return LookUpProperty(node, false);
    case Stands::AssociatedProperty:
      return LookUpProperty(node, true);
    case Stands::ElementType:
      return LookUpElementType(node);
    case Stands::FlagModel: {
      auto flagModel = Fetch<IVxFlagModel>(
          [&](IVxFlagModel** out) { return Project().GetFlagModel(text, out); });
      if (!flagModel) return std::nullopt;
      auto panel = panels_.flagModel;
      return Shown{panel,
                   [=, this] { panel->Init(*this, flagModel); },
                   {},
                   tree.imgFlagModel,
                   NameOf(flagModel.Get())};
    }
    case Stands::PatternModel: {
      auto patternModel = Fetch<IVxPatternModel>(
          [&](IVxPatternModel** out) { return Project().GetPatternModel(text, out); });
      if (!patternModel) return std::nullopt;
      auto panel = panels_.patternModel;
      // Only kind 1021 gets the symbol picture; every other kind is shown with the text one.
      const int32_t picture = KindOf(patternModel.Get()) == kPatternSymbol
                                  ? tree.imgPatternModel
                                  : tree.imgPatternModelTxt;
      return Shown{panel,
                   [=, this] { panel->Init(*this, patternModel); },
                   {},
                   picture,
                   NameOf(patternModel.Get())};
    }
    case Stands::DiagramTypeAttribute:
      return LookUpAttribute(node, true);
    case Stands::ElementTypeAttribute:
      return LookUpAttribute(node, false);
    case Stands::UserData:
      return LookUpUserData(node);
    case Stands::UserAttributeSet: {
      // The whole list is fetched and searched by name; sets with equal names all lead to the
      // first of them.
      auto sets = Fetch<IVxUserAttributeSetList>(
          [&](IVxUserAttributeSetList** out) { return Project().UserAttributeSets(out); });
      auto set = FirstNamed<IVxUserAttributeSet>(sets.Get(), text);
      if (!set) return std::nullopt;
      auto panel = panels_.userAttribute;
      return Shown{
          panel, [=, this] { panel->Init(*this, set); }, {}, tree.imgUserAttr, NameOf(set.Get())};
    }
    case Stands::UserProcedureSet: {
      auto sets = Fetch<IVxUserProcedureSetList>(
          [&](IVxUserProcedureSetList** out) { return Project().UserProcedureSets(out); });
      auto set = FirstNamed<IVxUserProcedureSet>(sets.Get(), text);
      if (!set) return std::nullopt;
      auto panel = panels_.userProcedure;
      return Shown{
          panel, [=, this] { panel->Init(*this, set); }, {}, tree.imgUserProc, NameOf(set.Get())};
    }
    case Stands::Behavior:
      // The text of a behaviour's node is not enough to find it, so the meta type of the row goes
      // along, for example 3 for tagViewBehavior.
      return LookUpBehavior(node, metaType);
    // RefreshInformation does not pass folders on; the case completes the switch and ends in the
    // empty result.
    case Stands::Folder:
      break;
  }
  return std::nullopt;
}

// Empty when the project has no element type of this name; throws when there is no project or the
// call fails.
com::ComPtr<IVxElementType> frmVXTree::ElementTypeNamed(const std::string& name) const {
  return Fetch<IVxElementType>(
      [&](IVxElementType** out) { return Project().GetElementType(name, out); });
}

com::ComPtr<IVxDiagramType> frmVXTree::DiagramTypeNamed(const std::string& name) const {
  return Fetch<IVxDiagramType>(
      [&](IVxDiagramType** out) { return Project().GetDiagramType(name, out); });
}

// Climbs two levels: the node's parent is the folder, and the folder's parent is the element type,
// whose text is its name.
com::ComPtr<IVxElementType> frmVXTree::OwningElementType(const ui::Node& node) const {
  // A node near the root has no grandparent; the empty result then makes the lookup report the
  // object as not found.
  if (!node.Parent() || !node.Parent()->Parent()) return nullptr;
  return ElementTypeNamed(node.Parent()->Parent()->Text());
}

// The same climb as OwningElementType, for attributes that hang below a diagram type.
com::ComPtr<IVxDiagramType> frmVXTree::OwningDiagramType(const ui::Node& node) const {
  if (!node.Parent() || !node.Parent()->Parent()) return nullptr;
  return DiagramTypeNamed(node.Parent()->Parent()->Text());
}

// Finds a property through its element type and serves both property panels. Topic and picture are
// chosen by kind for both; the associated case then drops the topic, so a property of kind 2060
// gets topic 1222 as a property but 1218 as an associated one.
std::optional<frmVXTree::Shown> frmVXTree::LookUpProperty(ui::Node& node, bool associated) {
  const ModelTree& tree = Tree();
  auto elementType = OwningElementType(node);
  if (!elementType) return std::nullopt;
  // The node shows a text that need not be the property's name; Dico() turns it into the name
  // GetProperty is asked for.
  const std::string name = tree.Dico().GetPropertyName(node.Text());
  auto property =
      Fetch<IVxProperty>([&](IVxProperty** out) { return elementType->GetProperty(name, out); });
  if (!property) return std::nullopt;
  Shown shown;
  switch (KindOf(property.Get())) {
    case kPropertyTextual:
      shown.helpTopic = 1220;
      shown.picture = tree.imgPropTxt;
      break;
    case kPropertyDirect:
      shown.helpTopic = 1221;
      shown.picture = tree.imgPropDir;
      break;
    case kPropertyDiscrete:
      shown.helpTopic = 1222;
      shown.picture = tree.imgPropDis;
      break;
    // Every kind without a constant above lands here, so a new kind would silently take this topic
    // and picture until it gets its own case.
    default:
      shown.helpTopic = 1223;
      shown.picture = tree.imgPropBou;
      break;
  }
  // The caption is the name read from the object, which can differ from the text on the node.
  shown.caption = NameOf(property.Get());
  if (associated) {
    // An associated property keeps the topic of its row.
    shown.helpTopic.reset();
    // The typed pointer is kept in a local, since shown.panel has only the common interface and
    // the closure must call this panel's own Init.
    auto panel = panels_.associatedProperty;
    shown.panel = panel;
    shown.init = [=, this] { panel->Init(*this, property, elementType); };
  } else {
    auto panel = panels_.property;
    shown.panel = panel;
    shown.init = [=, this] { panel->Init(*this, property); };
    shown.initFirst = true;
  }
  return shown;
}

// Finds an element type by name and chooses its look by kind and by whether it is a group.
// MenuOfNode tests the same five group pictures, so a new kind with a group picture has to be
// added there too.
std::optional<frmVXTree::Shown> frmVXTree::LookUpElementType(ui::Node& node) {
  const ModelTree& tree = Tree();
  auto elementType = ElementTypeNamed(node.Text());
  if (!elementType) return std::nullopt;
  VARIANT_BOOL isGroup = VARIANT_FALSE;
  com::ThrowIfFailed(elementType->IsElementGroup(&isGroup));
  // Compared with VARIANT_FALSE and not with VARIANT_TRUE, because true is -1 in COM and some
  // servers return 1; any value but zero counts as true.
  const bool group = isGroup != VARIANT_FALSE;
  Shown shown;
  switch (KindOf(elementType.Get())) {
    case kElementDrawing:
      shown.helpTopic = 1230;
      shown.picture = group ? tree.imgDrawingGroup : tree.imgDrawing;
      break;
    case kElementLink:
      shown.helpTopic = 1226;
      shown.picture = group ? tree.imgLinkGroup : tree.imgLink;
      break;
    // This kind and the next set no topic, and the row for element types has 0, so no topic is set
    // for them at all.
    case kElementNodeOnLink:
      shown.picture = group ? tree.imgNodeOnLinkGroup : tree.imgNodeOnLink;
      break;
    case kElementSubLink:
      shown.picture = group ? tree.imgSubLinkGroup : tree.imgSubLink;
      break;
    // Everything that is not a drawing, a link, a node on a link or a sub-link counts as a node.
    default:
      shown.helpTopic = 1228;
      shown.picture = group ? tree.imgNodeGroup : tree.imgNode;
      break;
  }
  auto panel = panels_.elementType;
  shown.panel = panel;
  shown.init = [=, this] { panel->Init(*this, elementType); };
  shown.caption = NameOf(elementType.Get());
  return shown;
}

// Finds an attribute through the diagram type or element type two levels up. Both owners are
// handled through their common IVxObjectType, so one search serves both.
std::optional<frmVXTree::Shown> frmVXTree::LookUpAttribute(ui::Node& node, bool ofDiagramType) {
  com::ComPtr<IVxObjectType> owner;
  // The two calls return different pointer types; assigning them in separate branches converts
  // each to the owner's type.
  if (ofDiagramType)
    owner = OwningDiagramType(node);
  else
    owner = OwningElementType(node);
  if (!owner) return std::nullopt;
  auto attribute = Fetch<IVxAttribute>(
      [&](IVxAttribute** out) { return owner->FindAttribute(node.Text(), out); });
  if (!attribute) return std::nullopt;
  const std::string name = NameOf(attribute.Get());
  // The look may be empty for this kind of attribute; the attribute is shown all the same.
  const AttributeLook look = LookOfAttribute(Tree(), KindOf(attribute.Get()), name, ofDiagramType);
  auto panel = panels_.attribute;
  return Shown{panel, [=, this] { panel->Init(*this, attribute); }, look.helpTopic, look.picture,
               name};
}

// Unlike the other lookups this one does not ask the element type whether it has the user data;
// only a missing element type gives an empty result.
std::optional<frmVXTree::Shown> frmVXTree::LookUpUserData(ui::Node& node) {
  const ModelTree& tree = Tree();
  auto elementType = OwningElementType(node);
  if (!elementType) return std::nullopt;
  // The user data is known by name only: a new key object carries it to the panel.
  com::ComPtr<IVxUserData> userData;
  com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxUserData, &userData));
  // The name has to be set before the closure is made and the caption is read, as both use this
  // object. Dico() turns the node's text into that name.
  com::ThrowIfFailed(userData->SetName(tree.Dico().GetUserDataName(node.Text())));
  auto panel = panels_.associatedUserData;
  return Shown{panel,
               [=, this] { panel->Init(*this, elementType, userData); },
               {},
               tree.imgUserData,
               NameOf(userData.Get())};
}

// Finds the behaviour and rebuilds its caption from the object in the form FindBehavior splits:
// event "A" with object type "B" gives "A-B", and without an object type just "A".
std::optional<frmVXTree::Shown> frmVXTree::LookUpBehavior(ui::Node& node, int32_t metaType) {
  auto found = FindBehavior(node.Text(), metaType);
  if (!found) return std::nullopt;
  com::Bstr eventName, objectTypeName;
  com::ThrowIfFailed(found->EventName(&eventName));
  com::ThrowIfFailed(found->ObjectTypeName(&objectTypeName));
  auto panel = panels_.behavior;
  return Shown{panel,
               [=, this] { panel->Init(*this, found); },
               {},
               Tree().imgBehavior,
               objectTypeName.str().empty() ? eventName.str()
                                            : eventName.str() + "-" + objectTypeName.str()};
}

// Searches the project's behaviours for the event, object type and meta type together; equal texts
// under different meta types are different behaviours. Empty when none matches.
com::ComPtr<IVxBehavior> frmVXTree::FindBehavior(const std::string& text, int32_t metaType) const {
  // The first dash separates, so "A-B-C" means event "A" and object type "B-C".
  const size_t dash = text.find('-');
  // Without a dash the position is npos, and substr then takes the whole text as the event; the
  // object type is empty and matches only behaviours without one.
  const std::string event = text.substr(0, dash);
  const std::string objectType = dash == std::string::npos ? "" : text.substr(dash + 1);

  com::ComPtr<IVxProject> project(&Project());
  // The list of behaviours is reached through IVxProjectEdit; a project without that interface is
  // an error, not an empty list.
  auto edit = project.As<IVxProjectEdit>();
  if (!edit) throw com::ComError(E_NOINTERFACE);
  auto behaviors = Fetch<IVxObjectList>([&](IVxObjectList** out) { return edit->Behaviors(out); });
  com::ComPtr<IVxBehavior> found;
  for (const auto& item : Items<IUnknown>(behaviors.Get())) {
    auto behavior = item.As<IVxBehavior>();
    // The list is read as plain IUnknown, and objects in it that are not behaviours are passed
    // over.
    if (!behavior) continue;
    com::Bstr eventName, objectTypeName;
    LONG behaviorMetaType = 0;
    com::ThrowIfFailed(behavior->EventName(&eventName));
    com::ThrowIfFailed(behavior->ObjectTypeName(&objectTypeName));
    com::ThrowIfFailed(behavior->MetaType(&behaviorMetaType));
    // Of equal behaviours the last one counts.
    if (eventName.str() == event && objectTypeName.str() == objectType &&
        behaviorMetaType == metaType)
      found = behavior;
  }
  return found;
}

}  // namespace designer
