// InfoElementType: Display, the rows and values of the row tabs, the sub symbol and flag model
// grids and the list of the diagram types that associate the element type.
#include <functional>

#include "ElementTypeRows.h"
#include "foundation/Utilitaires.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "grid/IProjectEditor.h"
#include "grid/ModelTree.h"
#include "grid/PlexisUtilBindings.h"
#include "grid/VexloUtilsEffects.h"
#include "panels/InfoElementType.h"
#include "schematic/PropertyInterfaces.h"
#include "ui/Application.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/HFlexGrid.h"
#include "ui/ListView.h"
#include "ui/TabStrip.h"
#include "ui/TreeView.h"

namespace designer {

namespace {

// Sets a flag for as long as it lives.
class ElementTypeDisplayRun {
 public:
  // The earlier value is saved so that runs can nest. If an inner run starts while the flag is
  // already true, it puts back true, and only the end of the outer run returns the flag to false.
  explicit ElementTypeDisplayRun(bool& flag) : flag_(flag), saved_(flag) { flag_ = true; }
  ~ElementTypeDisplayRun() { flag_ = saved_; }
  // A copy would write the saved value back a second time, at the end of its own life, so copying
  // is barred.
  ElementTypeDisplayRun(const ElementTypeDisplayRun&) = delete;
  ElementTypeDisplayRun& operator=(const ElementTypeDisplayRun&) = delete;

 private:
  bool& flag_;
  bool saved_;
};

std::string KindLabel(const VXConst& labels, LONG kind) {
  switch (kind) {
    case kVxNode:
      return labels.Node();
    case kVxLink:
      return labels.Link();
    case kVxDrawing:
      return labels.Drawing();
    case kVxNodeOnLink:
      return labels.NodeOnLink();
    case kVxSubLink:
      return labels.SubLink();
    // A kind outside the list gives a blank cell instead of an error.
    default:
      return {};
  }
}

// The project tree of the loaded project editor, null when none is loaded.
const ModelTree* LoadedProjectTree() {
  // The open forms are of many types, so each is tested with a cast and the first project editor
  // found supplies the tree.
  for (ui::Form* form : ui::App().Forms()) {
    if (auto* editor = dynamic_cast<IProjectEditor*>(form)) return editor->MdlTree();
  }
  return nullptr;
}

}  // namespace

// Hides what was shown, fills either the grid or the list view for the selected tab, and only then
// makes that part visible. Without an element type it stops after the hiding, so the panel stays
// blank.
void InfoElementType::Display() {
  ControlManager& cm = Controller();
  cm.HideInformation();
  if (ui::CommandButton* remove = host_->BtnDelete()) remove->SetVisible(false);
  if (!elementType_) return;
  // Set before the grid is touched, because SetEdtControl returns no editor while the flag is on.
  // The guard resets it on each way out, including the early return below and an exception.
  const ElementTypeDisplayRun run(displaying_);
  const VXConst& labels = Labels();
  const std::string key = SelectedTabKey();
  const bool allTab = key == labels.All();
  cm.ResetGrid(allTab, 2, 1, 0);
  const ElementTypePanel::Kinds kinds = ElementTypePanel::KindsOf(Type());

  if (key == labels.AssociatedDiagramTypes()) {
    // False means there is no list view to fill. The preview refresh and the host's resize are
    // then skipped too.
    if (!DisplayAssociatedDiagramTypes()) return;
    panels::Present(cm.TabStrip()).SetVisible(true);
    cm.ListView()->SetVisible(true);
  } else {
    ui::HFlexGrid& grid = panels::Present(cm.Grid());
    if (key == labels.SubElement()) {
      DisplaySubSymbols();
    } else if (key == labels.FlagModels()) {
      DisplayFlagModels();
    } else {
      int32_t rows = 0;
      // Labels come first and values last, because a value finds its line by searching for the
      // label. In between, rows holds the number of lines written and the grid is cut to that
      // count.
      WriteLabelRows(key, kinds, rows);
      grid.SetRows(rows);
      if (allTab) {
        // The sort works on the current column, so the label column is selected first. Only the
        // labels are in the grid at this point, and WriteValues looks lines up afterwards, so it
        // doesn't depend on their order.
        grid.SetCol(0);
        grid.Sort(ui::flexSortGenericAscending);
      }
      // Moves the current cell to the first column that is not fixed: with one fixed column that
      // is column 1, where the values go.
      grid.SetCol(grid.FixedCols());
      WriteValues(key, kinds);
    }
    panels::Present(cm.TabStrip()).SetVisible(true);
    grid.SetVisible(true);
  }
  RefreshPreview();
  host_->Resize();
}

void InfoElementType::WriteLabelRows(const std::string& tabKey,
                                     const ElementTypePanel::Kinds& kinds, int32_t& rows) {
  const VXConst& labels = Labels();
  const bool allTab = tabKey == labels.All();
  if (allTab || tabKey == labels.General())
    WriteTableLabels(ElementTypePanel::GeneralRows(), kinds, !allTab, rows);
  // A type that is no group has only the General rows, even on the All tab. This matches InitTab,
  // which gives it no Effects, Frame or Others tab.
  if (!ElementTypePanel::HasEffectsTab(kinds)) return;
  if (allTab || tabKey == labels.Effects())
    WriteTableLabels(ElementTypePanel::EffectsRows(), kinds, !allTab, rows);
  // The tab key alone is not enough here: the All tab is also shown for links, which have no frame
  // rows.
  if (ElementTypePanel::HasFrameTab(kinds) && (allTab || tabKey == labels.Frame()))
    WriteTableLabels(ElementTypePanel::FrameRows(), kinds, !allTab, rows);
  if (allTab || tabKey == labels.Others())
    WriteTableLabels(ElementTypePanel::OthersRows(), kinds, !allTab, rows);
}

void InfoElementType::WriteTableLabels(std::span<const ElementTypePanel::Row> table,
                                       const ElementTypePanel::Kinds& kinds, bool sections,
                                       int32_t& rows) {
  ControlManager& cm = Controller();
  ui::HFlexGrid& grid = panels::Present(cm.Grid());
  const VXConst& labels = Labels();
  // The rows under a hidden section are not written either.
  bool sectionShown = true;
  for (const ElementTypePanel::Row& row : table) {
    // An entry skipped here leaves sectionShown as it was. If a heading were skipped by kind but a
    // row below it applied, that row would follow the visibility of the section before it. The
    // tables avoid this: no row applies to a kind its heading leaves out.
    if (!ElementTypePanel::Applies(row.when, kinds)) continue;
    const std::string label = (labels.*row.label)();
    if (row.form == ElementTypePanel::Form::Section) {
      sectionShown = IsRowVisible(label);
      // On the All tab a visible heading is not written, but its rows still are. A hidden heading
      // also drops its rows, up to the next heading that applies.
      if (!sectionShown || !sections) continue;
      grid.SetTextMatrix(rows, 0, label);
      cm.SetSectionRow(rows);
      ++rows;
    } else if (sectionShown && IsRowVisible(label)) {
      grid.SetTextMatrix(rows, 0, label);
      ++rows;
    }
  }
}

// Uses the same tab tests as WriteLabelRows but needs no frame test for links: their frame labels
// were never written, so the lookup finds no line and the value is skipped.
void InfoElementType::WriteValues(const std::string& tabKey, const ElementTypePanel::Kinds& kinds) {
  const VXConst& labels = Labels();
  const bool allTab = tabKey == labels.All();
  if (allTab || tabKey == labels.General()) {
    // The General table is filled in two passes: this call supplies the rows of form Own, and the
    // table pass supplies those that hold a graphic parameter.
    WriteGeneralValues();
    WriteTableValues(ElementTypePanel::GeneralRows());
  }
  if (!kinds.group) return;
  if (allTab || tabKey == labels.Effects()) WriteTableValues(ElementTypePanel::EffectsRows());
  if (allTab || tabKey == labels.Frame()) WriteTableValues(ElementTypePanel::FrameRows());
  if (allTab || tabKey == labels.Others()) WriteTableValues(ElementTypePanel::OthersRows());
}

void InfoElementType::WriteGeneralValues() {
  ControlManager& cm = Controller();
  ui::HFlexGrid& grid = panels::Present(cm.Grid());
  const VXConst& labels = Labels();
  IVxElementType& type = Type();
  // Each value is read only when its row is shown.
  auto show = [&](const std::string& label, const std::function<std::string()>& value) {
    // The line is searched for by label because hidden rows and the All tab's sort move it; a
    // negative result means the row is not in the grid.
    const int32_t row = cm.GetRow(label);
    if (row >= 0) grid.SetTextMatrix(row, 1, value());
  };
  auto nameOrEmpty = [](IVxObjectType* object) {
    return object ? panels::NameOf(*object) : std::string();
  };

  show(labels.TypeName(), [&] { return panels::NameOf(type); });
  show(labels.ParentElementType(), [&] {
    // The fetched pointer is a temporary that lives until the end of the whole expression, so the
    // raw pointer stays valid while the name is read.
    return nameOrEmpty(ElementTypePanel::Fetched<IVxElementType>([&](IVxElementType** parent) {
                         return type.Parent(parent);
                       }).Get());
  });
  show(labels.ElementClass(), [&] {
    LONG kind = 0;
    com::ThrowIfFailed(type.Kind(&kind));
    return KindLabel(labels, kind);
  });
  show(labels.ElementGroup(), [&] { return IsGroup() ? labels.TTrue() : labels.FFalse(); });
  show(labels.GroupName(), [&] { return nameOrEmpty(ElementTypePanel::GroupOf(type).Get()); });
  show(labels.AssociatedObjectClassName(), [&] { return PlexisUtil::GetObjectClassName(&type); });
  show(labels.DataSource(), [&] {
    auto source = ElementTypePanel::Fetched<IVxDataSource>(
        [&](IVxDataSource** found) { return type.DataSource(found); });
    // Having no data source is a normal state and shows as a blank cell.
    return source ? panels::NameOf(*source.Get()) : std::string();
  });
  show(labels.Query(), [&] {
    com::Bstr query;
    com::ThrowIfFailed(type.Query(&query));
    return query.str();
  });
  show(labels.ID(), [&] { return PlexisUtil::GetReferencedFields(&type); });
  show(labels.PatternModel(), [&] {
    auto models = ElementTypePanel::Fetched<IVxPatternModelList>(
        [&](IVxPatternModelList** list) { return type.PatternModels(list); });
    // COM lists here count from 1. The count is tested first so that item 1 is requested only when
    // it exists; further pattern models are not shown.
    if (panels::CountOf(panels::Present(models.Get())) == 0) return std::string();
    com::ComPtr<IVxPatternModel> first;
    com::ThrowIfFailed(models->Item(1, first.ReleaseAndGetAddressOf()));
    return panels::NameOf(panels::Present(first.Get()));
  });
}

void InfoElementType::WriteTableValues(std::span<const ElementTypePanel::Row> table) {
  ControlManager& cm = Controller();
  ui::HFlexGrid& grid = panels::Present(cm.Grid());
  const VXConst& labels = Labels();
  IVxElementType& type = Type();
  for (const ElementTypePanel::Row& row : table) {
    // Headings have no value, and Own rows have no parameter code to read: WriteGeneralValues
    // fills those.
    if (row.form == ElementTypePanel::Form::Section || row.form == ElementTypePanel::Form::Own)
      continue;
    const int32_t at = cm.GetRow((labels.*row.label)());
    if (at < 0) continue;
    if (row.form == ElementTypePanel::Form::Enumeration ||
        row.form == ElementTypePanel::Form::Symmetry) {
      // Enumerations are handed over without asking whether the type sets the effect, unlike the
      // forms below, which leave the cell alone when it is not set.
      VexloUtils::DisplayEnumObjectEffect(grid, at, row.code, &type, 1);
      continue;
    }
    com::Variant value;
    if (!ElementTypePanel::OwnEffect(type, row.code, value)) continue;
    if (row.form == ElementTypePanel::Form::Font) {
      com::Bstr font;
      // The effect holds a font number, which the font object turns into the name shown.
      com::ThrowIfFailed(panels::Present(cm.VxFont().Get()).FontName(com::ToInt32(value), &font));
      grid.SetTextMatrix(at, 1, font.str());
    } else {
      grid.SetTextMatrix(at, 1, com::ToText(value));
    }
  }
}

void InfoElementType::DisplaySubSymbols() {
  ControlManager& cm = Controller();
  // Replaces the layout Display has just made, as this tab needs a single column of names without
  // a value column.
  cm.ResetGrid(true, 1, 0, 0);
  ui::HFlexGrid& grid = panels::Present(cm.Grid());
  auto subSymbols = VexloUtils::GetElementTypeSymbol(&Type(), &Project());
  const LONG count = panels::CountOf(panels::Present(subSymbols.Get()));
  grid.SetRows(count);
  for (LONG i = 1; i <= count; ++i) {
    com::ComPtr<IVxLibrarySymbol> symbol;
    com::ThrowIfFailed(subSymbols->Item(i, symbol.ReleaseAndGetAddressOf()));
    grid.SetTextMatrix(i - 1, 0, panels::NameOf(panels::Present(symbol.Get())));
  }
}

void InfoElementType::DisplayFlagModels() {
  // Display hides this button at the start of each run, so it stays visible only while the Flag
  // Models tab is shown.
  if (ui::CommandButton* remove = host_->BtnDelete()) remove->SetVisible(true);
  ui::HFlexGrid& grid = panels::Present(Controller().Grid());
  auto models = ElementTypePanel::Fetched<IVxFlagModelList>(
      [&](IVxFlagModelList** list) { return Type().FlagModels(list); });
  const LONG count = panels::CountOf(panels::Present(models.Get()));
  grid.SetRows(count);
  grid.SetCols(1);
  grid.SetFixedCols(0);
  for (LONG i = 1; i <= count; ++i) {
    com::ComPtr<IVxFlagModel> model;
    com::ThrowIfFailed(models->Item(i, model.ReleaseAndGetAddressOf()));
    // The cell format calls act on the current cell, so the cell is selected before it is
    // formatted. These moves are among those that displaying_ keeps from opening an editor.
    grid.SetRow(i - 1);
    grid.SetCol(0);
    grid.SetCellFontBold(false);
    grid.SetCellAlignment(ui::flexAlignLeftCenter);
    grid.SetTextMatrix(i - 1, 0, panels::NameOf(panels::Present(model.Get())));
  }
}

// Goes through the project's diagram types and adds one line for each that associates this element
// type. Returns false, having done nothing, when there is no list view.
bool InfoElementType::DisplayAssociatedDiagramTypes() {
  ui::ListView* list = Controller().ListView();
  if (!list) return false;
  const VXConst& labels = Labels();
  list->Items().Clear();
  list->Columns().Clear();
  for (const std::string& header :
       {labels.Name(), labels.AssociatedObjectTypes(), labels.Children(), labels.Attributes()})
    list->Columns().Add(0, {}, header);

  const std::string typeName = panels::NameOf(Type());
  // Looked up once for the whole list. It may be null, in which case the lines are added without a
  // tag.
  const ModelTree* tree = LoadedProjectTree();
  auto diagramTypes = ElementTypePanel::Fetched<IVxDiagramTypeSet>(
      [&](IVxDiagramTypeSet** set) { return Project().DiagramTypes(set); });
  const LONG count = panels::CountOf(panels::Present(diagramTypes.Get()));
  for (LONG i = 1; i <= count; ++i) {
    com::ComPtr<IVxDiagramType> diagramType;
    com::ThrowIfFailed(diagramTypes->Item(i, diagramType.ReleaseAndGetAddressOf()));
    IVxDiagramType& shown = panels::Present(diagramType.Get());
    auto associated = ElementTypePanel::Fetched<IVxElementTypeSet>(
        [&](IVxElementTypeSet** set) { return shown.AssociatedElementTypes(set); });
    const LONG associations = panels::CountOf(panels::Present(associated.Get()));
    for (LONG j = 1; j <= associations; ++j) {
      com::ComPtr<IVxElementType> elementType;
      com::ThrowIfFailed(associated->Item(j, elementType.ReleaseAndGetAddressOf()));
      // Element types are matched by name, not by interface pointer.
      if (panels::NameOf(panels::Present(elementType.Get())) != typeName) continue;
      const std::string name = panels::NameOf(shown);
      ui::ListItem& item = list->Items().Add(0, {}, name, {}, "DiagramType");
      item.SetSelected(false);
      // Shows how many element types the diagram type associates in total, not the position of the
      // match. If this type is the third of four, the loop stops at j = 3 and the column shows 4.
      item.SetSubItems(1, std::to_string(associations));
      auto children = ElementTypePanel::Fetched<IVxDiagramTypeSet>(
          [&](IVxDiagramTypeSet** set) { return shown.Children(set); });
      auto attributes = ElementTypePanel::Fetched<IVxAttributeList>(
          [&](IVxAttributeList** found) { return shown.Attributes(found); });
      item.SetSubItems(2, std::to_string(panels::CountOf(panels::Present(children.Get()))));
      item.SetSubItems(3, std::to_string(panels::CountOf(panels::Present(attributes.Get()))));
      // The tag keeps the index of the matching tree node as text; it is left unset when there is
      // no tree or no node of that name.
      if (const ui::Node* node = tree ? tree->GetDiagramTypeNode(name) : nullptr)
        item.SetTag(std::to_string(node->Index()));
      // One match is enough, so a diagram type never gets two lines.
      break;
    }
  }
  // Done after the loop, so that all the lines are present when the columns are sized.
  Utilitaires::AutosizeListViewColumns(list);
  return true;
}

}  // namespace designer
