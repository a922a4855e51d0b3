/*
 * Runs a dialog that offers catalog datasets for import as schematic element types of one diagram
 * type. The container, schematic dataset, enumeration and diagram type must be set before loading,
 * which turns the enumeration into rows tied by key to the datasets in m_colObjects. Each row's
 * tag holds its element kind as number text, which a combo box laid over the selected row can
 * rewrite. Importing hands the dataset and kind of each checked row to the importer, then
 * dissociates the element type it replaces. Unloading drops the inputs, but canceled_ and
 * importedAny_ keep the outcome.
 */
#include "tree/frmImportObjects.h"

#include <exception>
#include <functional>
#include <optional>

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/VbError.h"
#include "foundation/RegObject.h"
#include "foundation/Start.h"
#include "foundation/StatusBarRoom.h"
#include "foundation/StringService.h"
#include "foundation/SubClass.h"
#include "foundation/Utilitaires.h"
#include "foundation/WindowPlacement.h"
#include "gdb/CatalogDataset.h"
#include "gdb/DatasetContents.h"
#include "gdb/FieldInterfaces.h"
#include "gdb/RowInterfaces.h"
#include "geometry/Codes.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "grid/PlexisUtil.h"
#include "schematic/Classes.h"
#include "schematic/ImporterInterfaces.h"
#include "ui/Application.h"
#include "ui/Constants.h"
#include "ui/ListItem.h"
#include "ui/MessageBox.h"
#include "ui/MessagePump.h"
#include "win/Screen.h"

namespace designer {

namespace {

constexpr LONG kImportFailureTitle = 15004;
constexpr LONG kNothingToImport = 1048;
constexpr LONG kElementTypeExists = 1045;
constexpr LONG kNewItem = 1046;
// Serves both as a column caption and as a word put into the instructions, so the text names the
// column exactly as its header shows it.
constexpr LONG kImportAsElementType = 1044;
// The kind column (1-based) and its sub-item.
constexpr int32_t kKindColumn = 3;
// One less than the column number, because the first column is the row's own text and sub-items
// start with the second column.
constexpr int32_t kKindSubItem = 2;
// The column header's height, in pixels.
constexpr int32_t kListHeaderPixels = 24;
constexpr int32_t kLastNumberTried = 10;
// The geometry type of multipatch shapes, which the geometry library does not model.
constexpr int32_t kGeometryMultiPatchCode = 9;
constexpr int16_t kWindowNormal = 0;

struct ImportColumn {
  LONG caption;
};
// The order must match the sub-item numbers written in AddObjectRow: the name is the row text,
// then come alias, kind and state as sub-items 1, 2 and 3.
constexpr ImportColumn kImportColumns[] = {{11061}, {11060}, {kImportAsElementType}, {11212}};

struct ElementKindEntry {
  LONG text;
  const char* image;
  LONG kind;
};
// The text of an entry becomes its key in the combo box, and its kind becomes the tag that is
// copied to a row. The image names must also appear in kImportImageKeys.
constexpr ElementKindEntry kElementKindEntries[] = {
    {11465, "Link", kVxLink},
    {11464, "Node", kVxNode},
    {15112, "NodeOnLink", kVxNodeOnLink},
    {15113, "Sublink", kVxSubLink},
    {11466, "Drawing", kVxDrawing},
};

constexpr const char* kImportImageKeys[] = {"FeatureClassAnnotation",
                                            "FeatureClassLine",
                                            "FeatureClassMultiPatch",
                                            "FeatureClassPoint",
                                            "FeatureClassPolygon",
                                            "Table",
                                            "Question",
                                            "Node",
                                            "Link",
                                            "SelectAll_Objects",
                                            "ClearAll_Objects",
                                            "NodeOnLink",
                                            "Sublink",
                                            "Drawing"};

// What a new row starts with: image is a key into the small image list, and kind is stored as text
// in the row's tag until the import reads it back.
struct Proposal {
  const char* image;
  LONG kind;
};

// The geometry type of a feature class's shape field, through its field definition.
int32_t ShapeGeometryType(IFeatureClass& featureClass) {
  com::Bstr shapeField;
  com::ThrowIfFailed(featureClass.ShapeFieldName(&shapeField));
  int32_t index = -1;
  com::ThrowIfFailed(featureClass.FindField(shapeField, &index));
  com::ComPtr<IFields> fields;
  com::ThrowIfFailed(featureClass.Fields(fields.ReleaseAndGetAddressOf()));
  com::ComPtr<IField> field;
  com::ThrowIfFailed(fields->Field(index, field.ReleaseAndGetAddressOf()));
  com::ComPtr<IGeometryDef> definition;
  com::ThrowIfFailed(field->GeometryDef(definition.ReleaseAndGetAddressOf()));
  // The call can succeed and still deliver no definition, so the pointer is tested on its own
  // before it is used.
  if (!definition) throw com::VbError(com::kVbObjectNotSet);
  int32_t type = 0;
  com::ThrowIfFailed(definition->GeometryType(&type));
  return type;
}

// The image and element kind proposed for a listed object.
Proposal ProposalFor(IDataset* dataset) {
  // The interface query does the sorting: a dataset that does not answer as a feature class is
  // shown as a table and proposed as a node, without any look at a geometry.
  auto featureClass = com::ComPtr<IUnknown>(dataset).As<IFeatureClass>();
  if (!featureClass) return {"Table", kVxNode};
  if (auto typed = featureClass.As<IFeatureClassType>()) {
    int32_t featureType = gdb::kFeatureTypeSimple;
    com::ThrowIfFailed(typed->FeatureType(&featureType));
    // Annotation is decided before the geometry is read, so an annotation class keeps its own
    // picture whatever the type of its shapes.
    if (featureType == gdb::kFeatureTypeAnnotation ||
        featureType == gdb::kFeatureTypeCoverageAnnotation)
      return {"FeatureClassAnnotation", kVxNode};
  }
  // Only polylines are proposed as links. An unlisted geometry type still gets a usable kind,
  // node, and the question picture marks it for the user, who can change the kind in the combo
  // box.
  switch (ShapeGeometryType(*featureClass)) {
    case geometry::kGeometryPoint:
    case geometry::kGeometryMultipoint:
      return {"FeatureClassPoint", kVxNode};
    case geometry::kGeometryPolyline:
      return {"FeatureClassLine", kVxLink};
    case geometry::kGeometryPolygon:
      return {"FeatureClassPolygon", kVxNode};
    case kGeometryMultiPatchCode:
      return {"FeatureClassMultiPatch", kVxNode};
    default:
      return {"Question", kVxNode};
  }
}

std::string NameOfDataset(IDataset* dataset) {
  com::Bstr name;
  com::ThrowIfFailed(dataset->Name(&name));
  return name.str();
}

int32_t TypeOfDataset(IDataset* dataset) {
  int32_t type = 0;
  com::ThrowIfFailed(dataset->Type(&type));
  return type;
}

bool IsAssociatedWith(IVxDiagramType& diagramType, IVxElementType* elementType) {
  VARIANT_BOOL associated = VARIANT_FALSE;
  com::ThrowIfFailed(diagramType.IsAssociated(elementType, &associated));
  return associated != VARIANT_FALSE;
}

void ShowImportFailure(const std::string& description) {
  ui::MsgBox(description, ui::vbExclamation, GetResString(kImportFailureTitle));
}

}  // namespace

// Sets up everything that needs no input from the caller: fixed control properties, pictures and
// event handlers. Columns, combo entries and rows wait for Form_Load, because their texts come
// from the string resources and the properties set by the caller.
frmImportObjects::frmImportObjects() : ui::Form("frmImportObjects") {
  SetBorderStyle(ui::vbSizable);
  SetMinButton(false);
  SetShowInTaskbar(false);
  // The designed inner size: the frame's share is what a size loses to it.
  Move(0, 0, kDesignInnerWidth, kDesignInnerHeight);
  // The first Move shows how much the frame takes, and this one adds it back. If a designed width
  // of 9000 leaves an inner width of 8880, the form is moved again to 9000 + 120 = 9120.
  Move(0, 0, kDesignInnerWidth + (kDesignInnerWidth - ScaleWidth()),
       kDesignInnerHeight + (kDesignInnerHeight - ScaleHeight()));
  lblInstructions.Move(120, 240, kDesignInnerWidth - 240, 1935);
  lvwObjects.SetView(3);
  lvwObjects.SetCheckboxes(true);
  lvwObjects.SetFullRowSelect(true);
  lvwObjects.SetHideSelection(false);
  lvwObjects.SetLabelEdit(1);
  lvwObjects.SetSmallIcons(&m_ilsSmall);
  icbVxElementType.SetImageList(&m_ilsSmall);
  icbVxElementType.SetVisible(false);
  // Each picture's name doubles as its key, so rows, combo entries and toolbar buttons can refer
  // to pictures by name instead of position.
  for (const char* key : kImportImageKeys) m_ilsSmall.Add(0, key, key);
  tbrAssociate.SetImageList(&m_ilsSmall);
  tbrAssociate.AddButton({}, "SelectAll_Objects", {}, 0, com::Variant::Missing(), {}, "SelectAll");
  tbrAssociate.AddButton({}, "ClearAll_Objects", {}, 0, com::Variant::Missing(), {}, "ClearAll");
  // Captions given as digits are string resource numbers. They stand only until Form_Load passes
  // the form to LoadResStrings.
  btnImport.SetCaption("1030");
  btnImport.Move(0, 0, 1215, 375);
  btnImport.SetDefault(true);
  btnCancel.SetCaption("11600");
  btnCancel.Move(0, 0, 1215, 375);
  btnCancel.SetCancel(true);
  StatusBar1.SetAlign(ui::vbAlignBottom);

  OnLoad = [this] { Form_Load(); };
  OnResize = [this] { Layout(); };
  // The cancel argument is left untouched, so this handler never refuses an unload.
  OnUnload = [this](int16_t&) { Form_Unload(); };
  icbVxElementType.OnClick = [this] { icbVxElementType_Click(); };
  // The click event brings no position, so the last mouse-up is remembered for ItemAtMouse. This
  // relies on the mouse-up arriving before the click it belongs to.
  lvwObjects.OnMouseUp = [this](int16_t, int16_t, int32_t x, int32_t y) {
    m_sngMouseX = static_cast<float>(x);
    m_sngMouseY = static_cast<float>(y);
  };
  lvwObjects.OnClick = [this] { lvwObjects_Click(); };
  lvwObjects.OnItemClick = [this](ui::ListItem& item) { PlaceElementTypeCombo(&item); };
  lvwObjects.OnColumnClick = [this](ui::ColumnHeader& column) { lvwObjects_ColumnClick(column); };
  tbrAssociate.OnButtonClick = [this](ui::ToolbarButton& button) {
    tbrAssociate_ButtonClick(button);
  };
  btnImport.OnClick = [this] { btnImport_Click(); };
  btnCancel.OnClick = [this] { btnCancel_Click(); };
}

frmImportObjects::~frmImportObjects() = default;

std::string frmImportObjects::UninitializedPropertyMessage(const std::string& propertyName) {
  return "Uninitialized property for the Import Objects dialog! Please set the " + propertyName +
         " property before showing this dialog.";
}

// Any failure while loading is shown in a message box instead of reaching the caller, and the form
// stays loaded with whatever was filled so far. The mouse pointer and the Import button are put
// right after the try block, on both paths.
void frmImportObjects::Form_Load() {
  // Set before anything can fail, so a dialog that is closed without an import reports itself as
  // canceled.
  canceled_ = true;
  try {
    const com::ComPtr<IStringService> strings = StringService();
    com::ThrowIfFailed(strings->SetProperFonts(this, VARIANT_FALSE, VARIANT_FALSE));
    com::ThrowIfFailed(strings->LoadResStrings(this, VARIANT_FALSE));
    SetCaption(ResolveResString(13071, {com::Variant("#1"), com::Variant(GetResString(1042))}));
    // The required properties are checked only further down, so the diagram type may still be null
    // here and an empty name takes its place.
    lblInstructions.SetCaption(ResolveResString(
        2038,
        {com::Variant("#1"), com::Variant(GetResString(kImportAsElementType)), com::Variant("#2"),
         com::Variant(diagramType_ ? NameOfDiagramType() : std::string())}));
    PlexisUtil::SetHelpContextIdOnForm(*this, kHelpContextId);

    const std::pair<bool, const char*> properties[] = {
        {container_ != nullptr, "Container"},
        {bool(schematicDataset_), "SchematicDataset"},
        {bool(enumGxObject_), "EnumGxObject"},
        {bool(diagramType_), "DiagramType"}};
    // The first property missing in the order of the array is the one named in the message. The
    // jump to the handler skips the filling of the list.
    for (const auto& [set, name] : properties)
      if (!set) throw com::ComError(com::VbErrorNumber(380), UninitializedPropertyMessage(name));

    ui::App().SetMousePointer(ui::vbHourglass);
    std::optional<WindowPlacement::Rectangle> stored;
    if (Start::Program().g_oRegistry) {
      RegObject& settings = *Start::Program().g_oRegistry;
      settings.SetValueName(kPositionValue);
      settings.SetDefault(com::Variant(""));
      stored = WindowPlacement::StoredPlacement(settings.Value());
    }
    if (stored) {
      Move(stored->left, stored->top, stored->width, stored->height);
    } else {
      // Only the position is passed here, so the size stays the same and Layout is called directly
      // instead of being left to the resize event.
      Move((win::ScreenWidthTwips() - ScaleWidth()) / 2,
           (win::ScreenHeightTwips() - ScaleHeight()) / 3);
      Layout();
    }

    // Emptied first so that a second load of the same form does not double the columns; the combo
    // box below is cleared for the same reason.
    lvwObjects.Columns().Clear();
    for (const ImportColumn& column : kImportColumns) {
      const std::string caption = GetResString(column.caption);
      lvwObjects.Columns().Add(0, caption, caption);
    }
    icbVxElementType.Clear();
    for (const ElementKindEntry& entry : kElementKindEntries) {
      const std::string text = GetResString(entry.text);
      // The translated text is used as the key because PlaceElementTypeCombo selects an entry by
      // the text found in the row's kind column.
      icbVxElementType.Add(0, text, text, entry.image).SetTag(std::to_string(entry.kind));
    }

    FillObjectList();
    m_SC = std::make_unique<SubClass>();
    // The combo box is a separate control that does not move with the rows, so any scrolling of
    // the list hides it rather than leave it over the wrong row.
    m_SC->HScroll = [this] { icbVxElementType.SetVisible(false); };
    m_SC->VScroll = [this] { icbVxElementType.SetVisible(false); };
    m_SC->Attach(lvwObjects.hWnd());

    if (!m_colObjects.empty()) {
      // List items count from 1, so this is the first row.
      PlaceElementTypeCombo(&lvwObjects.Items().Item(1));
    } else {
      ShowImportFailure(GetResString(kNothingToImport));
      icbVxElementType.SetVisible(false);
    }
  } catch (const std::exception& failure) {
    ShowImportFailure(failure.what());
  }
  ui::App().SetMousePointer(ui::vbDefault);
  EnableImport();
}

// Needs a diagram type: Form_Load and btnImport_Click both test for one before they call this.
std::string frmImportObjects::NameOfDiagramType() const {
  com::Bstr name;
  com::ThrowIfFailed(diagramType_->Name(&name));
  return name.str();
}

void frmImportObjects::Layout() {
  // The steps build on each other from top to bottom: the list starts where the instructions end,
  // the buttons hang below the list, and the combo box comes last because it is placed from the
  // list's final position.
  const int32_t width = ScaleWidth();
  const int32_t height = HeightAboveStatusBar(*this, StatusBar1);
  // Each step on its own: a size too small for one leaves the others placed.
  const std::function<void()> steps[] = {
      [&] { lblInstructions.Move(120, 240, width - 240); },
      [&] {
        const int32_t top = lblInstructions.Top() + lblInstructions.Height();
        // The 360 twips are a gap of 120 above the buttons and 240 below them. With a height of
        // 6000, a top of 2175 and buttons 375 high, the list gets 3090, ends at 5265, and the
        // buttons run from 5385 to 5760.
        lvwObjects.Move(120, top, width - 240, height - top - btnImport.Height() - 360);
      },
      [&] { tbrAssociate.Move(120, lvwObjects.Top() + lvwObjects.Height() + 120); },
      [&] {
        // The 240 twips are the right margin and the gap between the buttons, 120 each. At a width
        // of 9000 and buttons of 1215, Import starts at 6330 and Cancel at 7665.
        btnImport.Move(width - btnImport.Width() - btnCancel.Width() - 240,
                       lvwObjects.Top() + lvwObjects.Height() + 120);
      },
      [&] {
        btnCancel.Move(width - btnCancel.Width() - 120,
                       lvwObjects.Top() + lvwObjects.Height() + 120);
      },
      [&] { PlaceElementTypeCombo(lvwObjects.SelectedItem()); },
  };
  for (const auto& step : steps) {
    try {
      step();
    } catch (const std::exception&) {
    }
  }
}

// Flattens the enumeration into rows: containers are opened and their classes listed, other
// datasets are listed themselves. An exception ends the filling and leaves the rows added so far.
void frmImportObjects::FillObjectList() {
  lvwObjects.Items().Clear();
  m_colObjects.clear();
  if (!enumGxObject_) return;
  // The enumeration belongs to the caller and may already have been read, so it is rewound before
  // the first Next.
  com::ThrowIfFailed(enumGxObject_->Reset());
  for (;;) {
    ui::DoEvents();
    com::ComPtr<ICatalogObject> object;
    com::ThrowIfFailed(enumGxObject_->Next(object.ReleaseAndGetAddressOf()));
    if (!object) break;
    auto catalogDataset = object.As<ICatalogDataset>();
    if (!catalogDataset) throw com::VbError(com::kVbMemberNotSupported);
    com::ComPtr<IDataset> dataset;
    com::ThrowIfFailed(catalogDataset->Dataset(dataset.ReleaseAndGetAddressOf()));
    switch (TypeOfDataset(dataset.Get())) {
      case gdb::kDatasetFeatureDataset: {
        auto holder = dataset.As<IDatasetSubsets>();
        if (!holder) throw com::VbError(com::kVbMemberNotSupported);
        com::ComPtr<IEnumDataset> subsets;
        com::ThrowIfFailed(holder->Subsets(subsets.ReleaseAndGetAddressOf()));
        com::ThrowIfFailed(subsets->Reset());
        for (com::ComPtr<IDataset> subset;
             subsets->Next(subset.ReleaseAndGetAddressOf()) == S_OK && subset;) {
          ui::DoEvents();
          // Subsets of other types are passed over silently, unlike the members of a network
          // below, which must all be datasets.
          if (TypeOfDataset(subset.Get()) == gdb::kDatasetFeatureClass) AddObjectRow(subset.Get());
        }
        break;
      }
      case gdb::kDatasetGeometricNetwork: {
        auto network = dataset.As<IDatasetItemList>();
        if (!network) throw com::VbError(com::kVbMemberNotSupported);
        int32_t count = 0;
        com::ThrowIfFailed(network->ClassCount(&count));
        for (int32_t i = 0; i < count; ++i) {
          com::ComPtr<IUnknown> member;
          com::ThrowIfFailed(network->Class(i, member.ReleaseAndGetAddressOf()));
          auto memberDataset = member.As<IDataset>();
          if (!memberDataset) throw com::VbError(com::kVbTypeMismatch);
          AddObjectRow(memberDataset.Get());
        }
        break;
      }
      default:
        AddObjectRow(dataset.Get());
        break;
    }
  }
  // Done once after the last row, since the widths depend on the texts of all rows.
  Utilitaires::AutosizeListViewColumns(&lvwObjects);
  const bool any = lvwObjects.Items().Count() > 0;
  tbrAssociate.Buttons().Item("SelectAll").SetEnabled(any);
  tbrAssociate.Buttons().Item("ClearAll").SetEnabled(any);
}

void frmImportObjects::AddObjectRow(IDataset* dataset) {
  // The same dataset can turn up twice, for example by itself and again within its feature
  // dataset. Only the first meeting makes a row.
  if (IsListed(dataset)) return;
  // Neither a feature class nor a table: nothing to import it as.
  auto objectClass = com::ComPtr<IUnknown>(dataset).As<IObjectClassInfo>();
  if (!objectClass) throw com::VbError(com::kVbTypeMismatch);
  const std::string key = NextRowKey();
  // The key links the row to its dataset, so the list may be sorted freely without losing track of
  // which dataset a row stands for.
  m_colObjects.emplace_back(key, dataset);
  const Proposal proposal = ProposalFor(dataset);
  com::Bstr alias;
  com::ThrowIfFailed(objectClass->AliasName(&alias));
  ui::ListItem& row = lvwObjects.Items().Add(0, key, NameOfDataset(dataset), {}, proposal.image);
  row.SetTag(std::to_string(proposal.kind));
  row.SetSubItems(1, alias.str());
  // These two resource numbers must be the ones used for link and node in kElementKindEntries, or
  // the combo box would find no entry with the row's text.
  row.SetSubItems(kKindSubItem, GetResString(proposal.kind == kVxLink ? 11465 : 11464));
  const bool exists = ElementTypeExists(dataset);
  row.SetSubItems(3, GetResString(exists ? kElementTypeExists : kNewItem));
  // A dataset whose name is already an element type starts unchecked and dimmed, but the user can
  // still check it to import it again.
  row.SetChecked(!exists);
  row.SetGhosted(exists);
}

void frmImportObjects::PlaceElementTypeCombo(ui::ListItem* row) {
  if (!row) return;
  // The row is selected before the combo box is touched, because icbVxElementType_Click writes its
  // choice to the selected row.
  lvwObjects.SetSelectedItem(row);
  row->EnsureVisible();
  // The header height is known in pixels while the list is measured in twips. At 15 twips per
  // pixel, 24 pixels take 360 off the list's height.
  int32_t rowsHeight = lvwObjects.Height() - kListHeaderPixels * win::TwipsPerPixelY();
  if (lvwObjects.HorizontalScrollBar()) rowsHeight -= ui::ListView::kScrollBarSize;
  // When not even one whole row fits under the header, the combo box would stick out of the list,
  // so it is hidden.
  if (row->Height() > rowsHeight) {
    icbVxElementType.SetVisible(false);
    return;
  }
  icbVxElementType.SetFont(lvwObjects.Font());
  icbVxElementType.SetBackColor(lvwObjects.BackColor());
  icbVxElementType.SelectKey(row->SubItems(kKindSubItem));

  const ui::ColumnHeader& column = lvwObjects.Columns().Item(kKindColumn);
  const auto columnLeft =
      static_cast<int32_t>(Utilitaires::GetListViewColumnLeft(lvwObjects, column, ScaleMode()));
  int32_t width = column.Width();
  // Counts how far the column runs past the list's right edge. For a list at 120 with width 6000,
  // and a column at 4000 with width 2500, it is 2500 + 4000 + 120 - 6120 = 500, so the combo box
  // shrinks to 2000.
  int32_t overflow = width + columnLeft + 120 - (lvwObjects.Left() + lvwObjects.Width());
  if (lvwObjects.VerticalScrollBar()) overflow += ui::ListView::kScrollBarSize;
  if (overflow > 0) width -= overflow;
  if (width < 0) {
    icbVxElementType.SetVisible(false);
    return;
  }
  // As high as the row it stands on, so that it covers that row only.
  icbVxElementType.Move(lvwObjects.Left() + columnLeft + 22, lvwObjects.Top() + row->Top() + 22,
                        width, row->Height());
  icbVxElementType.SetVisible(true);
  icbVxElementType.ZOrder(0);
}

ui::ListItem* frmImportObjects::ItemAtMouse() const {
  const auto x = static_cast<int32_t>(m_sngMouseX);
  const auto y = static_cast<int32_t>(m_sngMouseY);
  if (ui::ListItem* hit = lvwObjects.HitTest(x, y)) return hit;
  // When the hit test finds nothing, the row is chosen by height alone, so a click beside the
  // row's text still counts. A row at 480 with height 240 matches a y of 600, but not one of
  // exactly 480 or 720.
  for (const auto& row : lvwObjects.Items()) {
    if (static_cast<float>(row->Top()) < m_sngMouseY &&
        static_cast<float>(row->Top() + row->Height()) > m_sngMouseY)
      return row.get();
  }
  return nullptr;
}

std::string frmImportObjects::NextRowKey() {
  // The counter is not set back when the list is cleared, so keys run K1, K2 and onward without
  // repeating within one form object.
  return "K" + std::to_string(++rowKeyCounter_);
}

void frmImportObjects::EnableImport() {
  btnImport.SetEnabled(Utilitaires::IsAnyItemChecked(lvwObjects));
}

// Returns null when the lookup succeeds without finding an element type, which callers treat as an
// ordinary answer. A missing container, manager or project is an error instead.
com::ComPtr<IVxElementType> frmImportObjects::ElementTypeNamed(const std::string& name) const {
  if (!container_ || !container_->CtrlManager()) throw com::VbError(com::kVbObjectNotSet);
  const com::ComPtr<IVxProject>& project = container_->CtrlManager()->VxProject();
  if (!project) throw com::VbError(com::kVbObjectNotSet);
  com::ComPtr<IVxElementType> elementType;
  com::ThrowIfFailed(project->GetElementType(name, elementType.ReleaseAndGetAddressOf()));
  return elementType;
}

bool frmImportObjects::ElementTypeExists(IDataset* dataset) const {
  return ElementTypeNamed(NameOfDataset(dataset)) != nullptr;
}

bool frmImportObjects::IsListed(IDataset* dataset) const {
  // Compares object identity rather than names, so two different datasets that share a name both
  // get a row.
  for (const auto& [key, listed] : m_colObjects)
    if (com::IsSameObject(listed.Get(), dataset)) return true;
  return false;
}

IDataset* frmImportObjects::ObjectOfKey(const std::string& key) const {
  // Returns a pointer still owned by m_colObjects, good only as long as the entry stays there. An
  // unknown key throws.
  for (const auto& [listedKey, listed] : m_colObjects)
    if (listedKey == key) return listed.Get();
  throw com::VbError(com::kVbInvalidProcedureCall);
}

com::ComPtr<IVxElementType> frmImportObjects::FindAssociatedElementType(
    const std::string& name) const {
  if (!diagramType_) throw com::VbError(com::kVbObjectNotSet);
  auto elementType = ElementTypeNamed(name);
  if (elementType && IsAssociatedWith(*diagramType_, elementType.Get())) return elementType;
  const std::string stripped = PlexisUtil::StripTrailingDigits(name);
  // Tries numbered names after the exact one. If stripping turns Pipe3 into Pipe, the names are
  // Pipe1 to Pipe10 in that order, and the first that is associated with the diagram type wins.
  // Element types that exist without that association are passed over.
  for (int32_t n = 1; n <= kLastNumberTried; ++n) {
    ui::DoEvents();
    auto numbered = ElementTypeNamed(stripped + std::to_string(n));
    if (numbered && IsAssociatedWith(*diagramType_, numbered.Get())) return numbered;
  }
  return nullptr;
}

void frmImportObjects::icbVxElementType_Click() {
  ui::ListItem* row = lvwObjects.SelectedItem();
  const ui::ComboItem* entry = icbVxElementType.SelectedItem();
  if (!row || !entry) return;
  row->SetSubItems(kKindSubItem, entry->Text());
  // The text is what the user sees and the tag is what the import reads, so both must change
  // together.
  row->SetTag(entry->Tag());
}

void frmImportObjects::lvwObjects_Click() {
  PlaceElementTypeCombo(ItemAtMouse());
  EnableImport();
}

void frmImportObjects::lvwObjects_ColumnClick(ui::ColumnHeader& column) {
  // Column numbers start at 1 and sort keys at 0, so the third column sorts by key 2. The combo
  // box is placed anew because sorting moves the rows.
  lvwObjects.SetSortKey(static_cast<int16_t>(column.Index() - 1));
  lvwObjects.SetSorted(true);
  PlaceElementTypeCombo(lvwObjects.SelectedItem());
}

void frmImportObjects::tbrAssociate_ButtonClick(ui::ToolbarButton& button) {
  const bool check = button.Key() == "SelectAll";
  if (check || button.Key() == "ClearAll") {
    for (const auto& row : lvwObjects.Items()) row->SetChecked(check);
  }
  EnableImport();
}

void frmImportObjects::btnImport_Click() {
  ui::App().SetMousePointer(ui::vbHourglass);
  try {
    if (!diagramType_) throw com::VbError(com::kVbObjectNotSet);
    com::ComPtr<IObjectImporter> importer;
    com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxObjectImporter, &importer));
    const std::string diagramTypeName = NameOfDiagramType();
    // Rows are imported one by one with no rollback. If the third fails, the first two stay
    // imported, the message is shown and the dialog remains open.
    for (const auto& row : lvwObjects.Items()) {
      if (!row->Checked()) continue;
      // Looked up before the import, which may make an element type of a matching name; the
      // association goes only once the row's import has succeeded.
      auto replaced = FindAssociatedElementType(row->Text());
      com::ThrowIfFailed(importer->Import(ObjectOfKey(row->Key()), schematicDataset_.Get(),
                                          diagramTypeName, VARIANT_TRUE, std::stol(row->Tag())));
      importedAny_ = true;
      canceled_ = false;
      if (replaced) com::ThrowIfFailed(diagramType_->Dissociate(replaced.Get()));
    }
    canceled_ = false;
    Unload();
  } catch (const std::exception& failure) {
    ShowImportFailure(failure.what());
  }
  ui::App().SetMousePointer(ui::vbDefault);
}

void frmImportObjects::btnCancel_Click() {
  // Element types already imported stay in the project: the caller must still complete them.
  canceled_ = !importedAny_;
  Unload();
}

void frmImportObjects::Form_Unload() {
  // The placement is stored only for a normal window, so the size of a maximized or minimized one
  // does not replace it.
  if (Start::Program().g_oRegistry && WindowState() == kWindowNormal) {
    RegObject& settings = *Start::Program().g_oRegistry;
    settings.SetValueName(kPositionValue);
    settings.SetValue(com::Variant(WindowPlacement::PlacementText(*this)));
  }
  container_ = nullptr;
  schematicDataset_.Reset();
  enumGxObject_.Reset();
  diagramType_.Reset();
  m_colObjects.clear();
  m_SC.reset();
}

}  // namespace designer
