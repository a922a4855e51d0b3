/*
 * Edits the query of an object type or of a query attribute, with its data source and parameters,
 * beside previews of tables and results. SetObjectType or SetAttributeQuery must run before the
 * form loads, because loading shows the source, text and parameters they took. Choosing a data
 * source opens it and lists its tables, and typing starts a timer after which the parameter rows
 * are derived. OK writes everything back through WriteQuery, to the attribute if one was set,
 * otherwise to the object type. Until such an OK the dialog counts as cancelled, and unloading
 * stores its layout and releases its objects.
 */
#include "editors/frmVXQuery.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/VbError.h"
#include "editors/QueryLineBreaks.h"
#include "editors/frmVXDataSource.h"
#include "foundation/IgnoringFailures.h"
#include "foundation/RegObject.h"
#include "foundation/Splitter.h"
#include "foundation/Start.h"
#include "foundation/StringService.h"
#include "foundation/WindowPlacement.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "grid/IInformation.h"
#include "grid/VXConst.h"
#include "schematic/Classes.h"
#include "ui/Application.h"
#include "ui/Constants.h"
#include "ui/MessageBox.h"
#include "ui/WindowPlacement.h"

namespace designer {

namespace {

constexpr int16_t kQueryEditorPictureButton = 1;
constexpr LONG kPreviousRecords = 11070;
constexpr LONG kNextRecords = 11071;
constexpr LONG kInvalidParameterName = 11482;
constexpr LONG kUnableToAccessDataSource = 12013;
constexpr LONG kQueryNeedsDataSource = 12015;
constexpr std::array<LONG, 3> kParameterTitles = {11061, 11062, 11063};
constexpr std::array<int32_t, 3> kParameterColumnWidths = {1650, 795, 1650};
// The pause in typing, in milliseconds, after which the parameter rows are brought up to date.
constexpr int32_t kUpdateParametersInterval = 1000;

template <class T>
T& QueryEditorGiven(T* object) {
  if (!object) throw com::VbError(com::kVbObjectNotSet);
  return *object;
}

// Rounds to the nearest whole twip. In the default rounding mode a half goes to the even
// neighbour, so 2.5 gives 2 and 3.5 gives 4, as Visual Basic's own conversion does.
int32_t QueryEditorTwips(double value) {
  return static_cast<int32_t>(std::nearbyint(value));
}

}  // namespace

frmVXQuery::frmVXQuery()
    : ObjectDialog("frmVXQuery", kDesignWidth, kDesignHeight, "11604", kHelpContextId) {
  SetBorderStyle(ui::vbSizable);
  SetMaxButton(true);
  // Position 0 leaves the placing to the program, which RestoreSettings does at loading.
  SetStartUpPosition(0);
  for (std::array<ui::Line, 2>* lines : {&Line1, &Line2}) {
    (*lines)[0].SetIndex(0);
    (*lines)[0].SetBorderColor(ui::vbButtonShadow);
    (*lines)[1].SetIndex(1);
    (*lines)[1].SetBorderColor(ui::vb3DHighlight);
  }
  m_labelDataSource.SetAutoSize(true);
  m_comboDataSources.SetSorted(true);
  m_comboDataSources.SetWidth(3015);
  m_btnInfoDataSource.SetStyle(kQueryEditorPictureButton);
  m_btnInfoDataSource.SetPicture("InfoDataSource");
  m_btnInfoDataSource.SetToolTipText("11583");
  m_btnInfoDataSource.Move(0, 0, 375, 375);
  m_SQLTextBox.SetMultiLine(true);
  m_SQLTextBox.SetLocked(true);
  m_SQLTextBox.SetHeight(315);
  m_SQLTextBox.SetVisible(false);

  m_listTables.SetSorted(true);
  m_listTables.Move(120, 240, 2055, 1701);
  m_checkSystem.SetHeight(255);
  // The grids' design widths, from which the loading sizes their columns.
  m_gridTables.SetWidth(6465);
  m_gridParameters.SetWidth(2925);
  m_gridQuery.SetWidth(5595);
  for (ui::HFlexGrid* preview : {&m_gridTables, &m_gridQuery}) {
    // Field names and types above the records, the record numbers before them.
    preview->SetRows(kPreviewRows);
    preview->SetFixedRows(2);
  }
  m_gridParameters.SetCols(static_cast<int32_t>(kParameterColumnWidths.size()));
  m_gridParameters.SetFixedCols(0);
  for (ui::CommandButton* page :
       {&m_btnTablesPrev, &m_btnTablesNext, &m_btnQueryTablesPrev, &m_btnQueryTablesNext}) {
    page->SetStyle(kQueryEditorPictureButton);
    page->Move(0, 0, 375, 735);
  }
  m_btnTablesPrev.SetPicture("PreviousPage");
  m_btnQueryTablesPrev.SetPicture("PreviousPage");
  m_btnTablesNext.SetPicture("NextPage");
  m_btnQueryTablesNext.SetPicture("NextPage");
  m_btnAllRecords.SetCaption("11603");
  m_btnAllRecords.SetToolTipText("11601");
  m_btnAllRecords.Move(0, 0, 1455, 375);
  m_btnShowResults.SetCaption("11013");
  m_btnShowResults.SetToolTipText("11014");
  m_btnShowResults.Move(0, 0, 1455, 375);
  m_labelParameters.SetHeight(255);
  m_labelQuery.SetHeight(255);
  m_comboAtt.SetSorted(true);
  for (ui::PictureBox& bar : picSplitter) {
    // The loop gives no index, so the bar is recognised by its address.
    bar.SetIndex(&bar == &picSplitter[0] ? 0 : 1);
    bar.SetWidth(60);
    bar.SetMousePointer(ui::vbCustom);
    bar.SetToolTipText("11074");
  }
  m_btnOK.SetCaption("11599");
  m_btnOK.Move(0, 0, 975, 375);
  m_btnCancel.SetCaption("11600");
  m_btnCancel.Move(0, 0, 975, 375);
  SetButtons(m_btnOK, m_btnCancel);
  StatusBar1.SetAlign(ui::vbAlignBottom);
  tmrUpdateParameters.SetInterval(kUpdateParametersInterval);
  // Off until the user changes the text; m_textQuery_Change starts it.
  tmrUpdateParameters.SetEnabled(false);

  OnLoad = [this] { Form_Load(); };
  OnResize = [this] { Form_Resize(); };
  m_comboDataSources.OnClick = [this] { m_comboDataSources_Click(); };
  m_btnInfoDataSource.OnClick = [this] { m_btnInfoDataSource_Click(); };
  m_textQuery.OnChange = [this] { m_textQuery_Change(); };
  for (int index : {0, 1}) {
    // The index is captured by value because the loop variable is gone when the mouse is pressed.
    picSplitter[index].OnMouseDown = [this, index](int16_t, int16_t, int32_t, int32_t) {
      picSplitter_MouseDown(index);
    };
  }
  m_btnOK.OnClick = [this] { m_btnOK_Click(); };
  m_btnCancel.OnClick = [this] { m_btnCancel_Click(); };
  ConnectTableBrowser();
  ConnectParameterGrid();
}

frmVXQuery::~frmVXQuery() = default;

// Null closes the dialog. The object type is kept before anything is read from it, so a failure
// below still leaves WriteQuery an object to write to.
void frmVXQuery::SetObjectType(IVxObjectType* objectType) {
  if (!objectType) {
    Unload();
    return;
  }
  objectType_ = objectType;
  try {
    com::ThrowIfFailed(objectType->DataSource(dataSource_.ReleaseAndGetAddressOf()));
    com::ThrowIfFailed(objectType->QueryParameters(storedParameters_.ReleaseAndGetAddressOf()));
    com::Bstr text;
    com::ThrowIfFailed(objectType->Query(&text));
    queryText_ = text.str();
    // A copy of the text as stored, against which m_btnOK_Click later decides whether the user
    // changed the query. queryText_ follows the typing, so it cannot serve for that.
    storedText_ = queryText_;
    if (dataSource_) com::ThrowIfFailed(dataSource_->Open());
  } catch (const std::exception& failure) {
    // Under the application's title; the dialog goes on with what was taken.
    ui::MsgBox(failure.what(), ui::vbExclamation);
  }
}

// Unlike SetObjectType, this passes failures on to the caller. A null attribute, or one that has
// no query interface, closes the dialog and raises a type mismatch.
void frmVXQuery::SetAttributeQuery(IVxAttribute* attribute) {
  attributeQuery_.Reset();
  // The result needs no check of its own: a refused interface leaves the pointer null, which is
  // tested next.
  if (attribute)
    attribute->QueryInterface(IVxQueryAttribute::kIid, attributeQuery_.ReleaseAndGetVoidAddress());
  if (!attributeQuery_) {
    Unload();
    throw com::VbError(com::kVbTypeMismatch);
  }
  // The owner is kept as the object type, but the query is still the attribute's: WriteQuery and
  // IsDiagramTypeQuery look at attributeQuery_ first.
  com::ThrowIfFailed(attribute->Owner(objectType_.ReleaseAndGetAddressOf()));
  // The data source is opened when the loading chooses it.
  com::ThrowIfFailed(attributeQuery_->DataSource(dataSource_.ReleaseAndGetAddressOf()));
  com::ThrowIfFailed(attributeQuery_->QueryParameters(storedParameters_.ReleaseAndGetAddressOf()));
  com::Bstr text;
  com::ThrowIfFailed(attributeQuery_->Query(&text));
  queryText_ = text.str();
  storedText_ = queryText_;
}

// The layout is stored first, then the references go, so the caller has to set an object again
// before the next loading.
void frmVXQuery::Unloaded() {
  StoreSettings();
  splitters_ = {};
  attributeQuery_.Reset();
  objectType_.Reset();
  storedParameters_.Reset();
  dataSource_.Reset();
  m_cursor.Reset();
  currentEditor_ = nullptr;
}

// The order matters. The grids and splitters are ready before RestoreSettings places the window,
// which lays them out. The data source is chosen, and so opened, before the parameters are read
// and the results shown, since both work on it.
void frmVXQuery::Form_Load() {
  canceled_ = true;
  LoadStep();
  header.EmboldenObjectName();
  // The page size replaces "#1" in the tips of all four paging buttons.
  const std::vector<com::Variant> pageSize = {com::Variant("#1"), com::Variant(PreviewPageSize)};
  m_btnTablesPrev.SetToolTipText(ResolveResString(kPreviousRecords, pageSize));
  m_btnQueryTablesPrev.SetToolTipText(ResolveResString(kPreviousRecords, pageSize));
  m_btnTablesNext.SetToolTipText(ResolveResString(kNextRecords, pageSize));
  m_btnQueryTablesNext.SetToolTipText(ResolveResString(kNextRecords, pageSize));
  for (size_t column = 0; column < kParameterTitles.size(); ++column)
    parameterTitles_[column] = GetResString(kParameterTitles[column]);
  LoadGrids();
  SetUpSplitters();
  RestoreSettings();
  RefreshDataSourceCombo();
  // While the flag is set, m_textQuery_Change takes over the text but does not mark the project
  // modified or start the timer, since the user has typed nothing.
  loadingText_ = true;
  m_textQuery.SetText(queryText_);
  loadingText_ = false;
  InitParameters();
  // Shows the results at once, as if the button had been pressed.
  m_btnShowResults_Click();
}

// The first column takes a twentieth of the grid's width and the second the rest. For the tables
// grid, 6465 twips wide by design, that is 323 (from 323.25) and 6142 (from 6141.75).
void frmVXQuery::LoadGrids() {
  for (size_t column = 0; column < kParameterColumnWidths.size(); ++column)
    m_gridParameters.SetColWidth(static_cast<int32_t>(column), kParameterColumnWidths[column]);
  for (ui::HFlexGrid* preview : {&m_gridTables, &m_gridQuery}) {
    const double width = preview->Width();
    preview->SetColWidth(0, QueryEditorTwips(width / 20));
    preview->SetColWidth(1, QueryEditorTwips(width * 19 / 20));
  }
}

// Reads the splitter shares, the window's size and its state. Each value has a default set before
// it is read, and one that cannot be understood falls back to a default too. Without a registry
// object the form keeps the size and place it has.
void frmVXQuery::RestoreSettings() {
  if (!Program().g_oRegistry) return;
  RegObject& settings = *Program().g_oRegistry;
  // Before the window is placed: placing it lays it out with the shares.
  for (size_t index = 0; index < kSplitterValues.size(); ++index) {
    settings.SetValueName(kSplitterValues[index]);
    settings.SetDefault(com::Variant(kDefaultSplitterPercents[index]));
    splitterPercents_[index] = WindowPlacement::StoredWholeNumber(settings.Value())
                                   .value_or(kDefaultSplitterPercents[index]);
  }
  // Centred over the calling window, at no less than the design size its frames need, or at the
  // stored size; whole on the screen, so that OK and Cancel are never off it.
  const win::RECT screen = ui::ScreenTwips();
  win::RECT over = screen;
  int32_t width = kDesignWidth;
  int32_t height = kDesignHeight;
  // Without a container there is no calling window, and the dialog is centred on the screen at its
  // design size.
  if (Container()) {
    const ui::Form& window = QueryEditorGiven(Manager().CurrentForm());
    over = {window.Left(), window.Top(), window.Left() + window.Width(),
            window.Top() + window.Height()};
    // A larger calling window makes the dialog as large as itself; a smaller one does not shrink
    // it below the design size.
    width = std::max(window.Width(), kDesignWidth);
    height = std::max(window.Height(), kDesignHeight);
  }
  settings.SetValueName(kPositionValue);
  settings.SetDefault(com::Variant(""));
  // Only the width and height are taken from the stored placement. The place is worked out anew
  // from the calling window each time.
  if (const auto stored = WindowPlacement::StoredPlacement(settings.Value())) {
    width = stored->width;
    height = stored->height;
  }
  // A size stored on a larger screen is cut to this one, so that PlacedOver can fit the whole
  // window on it.
  width = std::min(width, screen.right - screen.left);
  height = std::min(height, screen.bottom - screen.top);
  const win::RECT placed = ui::PlacedOver(over, width, height, screen);
  Move(placed.left, placed.top, width, height);
  settings.SetValueName(kStateValue);
  settings.SetDefault(com::Variant(int32_t{0}));
  // The state is set after the size, so a maximized window has this size to go back to.
  SetWindowState(WindowPlacement::StoredWindowState(settings.Value()));
}

// Writes under the names RestoreSettings reads, so the two must change together. The splitters are
// kept as percentages, which hold for a window of another size.
void frmVXQuery::StoreSettings() {
  if (!Program().g_oRegistry) return;
  RegObject& settings = *Program().g_oRegistry;
  for (size_t index = 0; index < kSplitterValues.size(); ++index) {
    settings.SetValueName(kSplitterValues[index]);
    settings.SetValue(com::Variant(splitterPercents_[index]));
  }
  WindowPlacement::StorePlacement(settings, *this, kPositionValue, kStateValue);
}

// Fills the box anew and selects the current source by name. If there is no source, or its name is
// not listed, nothing is selected and m_comboDataSources_Click does not run.
void frmVXQuery::RefreshDataSourceCombo() {
  Manager().InitCmbDataSource(m_comboDataSources);
  if (!dataSource_) return;
  com::Bstr name;
  com::ThrowIfFailed(dataSource_->Name(&name));
  for (int32_t index = 0; index < m_comboDataSources.ListCount(); ++index) {
    if (m_comboDataSources.List(index) == name.str()) {
      // Selecting runs the choice: the source is looked up again, opened and its tables listed.
      m_comboDataSources.SetListIndex(index);
      return;
    }
  }
}

// Choosing a name looks the source up in the project, opens it and lists its tables. A name the
// project does not know gives null and a message. The dialog then has no source, and m_btnOK_Click
// refuses a changed text.
void frmVXQuery::m_comboDataSources_Click() {
  const std::string name = m_comboDataSources.Text();
  IgnoringFailures("finding the data source", [&] {
    com::ComPtr<IVxDataSource> found;
    com::ThrowIfFailed(Project().GetDataSource(name, found.ReleaseAndGetAddressOf()));
    dataSource_ = found;
  });
  if (!dataSource_) {
    IgnoringFailures("the access message box", [&] {
      ui::MsgBox(
          ResolveResString(kUnableToAccessDataSource, {com::Variant("#1"), com::Variant(name)}),
          ui::vbExclamation, Dictionary().UnableToAccess() + " (VxProject.GetDataSource)");
    });
    return;
  }
  // The tables are listed only if the source could be opened, since a failed Open throws past
  // FillTableList.
  IgnoringFailures("opening the data source", [&] {
    com::ThrowIfFailed(dataSource_->Open());
    FillTableList();
  });
}

// Opens the data source editor over this dialog and takes up its result. Cancelling it leaves the
// current source as it was.
void frmVXQuery::m_btnInfoDataSource_Click() {
  auto& editor = ui::App().DefaultInstance<frmVXDataSource>();
  editor.SetDataSource(dataSource_);
  editor.SetControlManager(QueryEditorGiven(Container()).CtrlManager());
  editor.SetSelectInTree(false);
  editor.Show(ui::vbModal, this);
  // Both answers are read before the editor's instance is discarded, as they would be gone
  // afterwards.
  const bool canceled = editor.Canceled();
  const std::string name = editor.DataSourceName();
  ui::App().DiscardDefaultInstance<frmVXDataSource>();
  if (canceled) return;
  // The source is looked up by the name the editor ends with: its saving puts a new object into
  // the project in place of the old one, possibly under another name, so the object held here may
  // be out of date.
  com::ComPtr<IVxDataSource> found;
  com::ThrowIfFailed(Project().GetDataSource(name, found.ReleaseAndGetAddressOf()));
  dataSource_ = found;
  RefreshDataSourceCombo();
}

// With a data source, the query is written and a refusal by WriteQuery keeps the dialog open.
// Without one, an unchanged text closes the dialog with nothing written, and a changed text is
// refused.
void frmVXQuery::m_btnOK_Click() {
  Attempt([this] {
    // Line breaks are folded on both sides, so a text that differs from the stored one only in its
    // breaks does not count as changed.
    if (!dataSource_ && FoldLineBreaks(m_textQuery.Text()) != FoldLineBreaks(storedText_)) {
      // Nothing holds a query without the data source it runs on: the typing stays in the box.
      ui::MsgBox(GetResString(kQueryNeedsDataSource), ui::vbExclamation,
                 Dictionary().UnableToUpdate());
      return;
    }
    if (dataSource_ && !WriteQuery()) return;
    // Only an OK that ended tells the opener the query was edited; a refused one keeps the
    // dialog cancelled for the close box.
    canceled_ = false;
    if (refreshInformation_) {
      // The manager is fetched and held before the container is refreshed, so it stays alive until
      // its information is displayed.
      const std::shared_ptr<ControlManager> manager = QueryEditorGiven(Container()).CtrlManager();
      Container()->Refresh("");
      if (dataSource_) QueryEditorGiven(QueryEditorGiven(manager.get()).Info().get()).Display();
    }
    Unload();
  });
}

// Returns false, with nothing written, at the first parameter that has no name. Otherwise it sets
// the source, text and parameters of the attribute query or the object type. The caller makes sure
// there is a data source.
bool frmVXQuery::WriteQuery() {
  if (m_labelParameters.Visible()) {
    // Row 0 holds the titles, so the row number in the message is also the parameter's number,
    // counted from 1.
    for (int32_t row = 1; row < m_gridParameters.Rows(); ++row) {
      if (!m_gridParameters.TextMatrix(row, 0).empty()) continue;
      ui::MsgBox(ResolveResString(kInvalidParameterName, {com::Variant("#1"), com::Variant(row)}),
                 ui::vbExclamation, Dictionary().UnableToUpdate());
      return false;
    }
  }
  // Collected before the first setter is called, so a failure while reading the grid leaves the
  // stored query unchanged.
  const com::ComPtr<IVxQueryParameters> parameters = ParametersOfGrid();
  queryText_ = FoldLineBreaks(m_textQuery.Text());
  const com::Bstr text(queryText_);
  if (attributeQuery_) {
    com::ThrowIfFailed(attributeQuery_->SetDataSource(dataSource_.Get()));
    com::ThrowIfFailed(attributeQuery_->SetQuery(text));
    com::ThrowIfFailed(attributeQuery_->SetQueryParameters(parameters.Get()));
  } else {
    IVxObjectType& objectType = QueryEditorGiven(objectType_.Get());
    com::ThrowIfFailed(objectType.SetDataSource(dataSource_.Get()));
    com::ThrowIfFailed(objectType.SetQuery(text));
    com::ThrowIfFailed(objectType.SetQueryParameters(parameters.Get()));
  }
  return true;
}

// There are three outcomes: the stored list itself when the parameters were never read, an empty
// list when the section is hidden, and otherwise one parameter for each grid row in its order. A
// diagram type's query does not keep the stored list in the first case.
com::ComPtr<IVxQueryParameters> frmVXQuery::ParametersOfGrid() const {
  // A text never prepared since the opening (no data source, an unreachable one, a text it
  // refuses) leaves the grid hidden although the query may have parameters: storing none
  // would wipe them.
  if (!parameterCountRead_ && storedParameters_ && !IsDiagramTypeQuery()) return storedParameters_;
  com::ComPtr<IVxQueryParameters> parameters;
  com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxQueryParameters, &parameters));
  // A hidden section is no list of parameters: the stored list is emptied.
  if (!m_labelParameters.Visible()) return parameters;
  for (int32_t row = 1; row < m_gridParameters.Rows(); ++row) {
    com::ComPtr<IVxQueryParameter> parameter;
    com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxQueryParameter, &parameter));
    com::ThrowIfFailed(parameter->SetName(com::Bstr(m_gridParameters.TextMatrix(row, 0))));
    // Only the exact text kParameterIsText makes a text parameter; any other entry counts as not
    // text.
    const bool isText = m_gridParameters.TextMatrix(row, 1) == kParameterIsText;
    com::ThrowIfFailed(parameter->SetIsText(isText ? VARIANT_TRUE : VARIANT_FALSE));
    com::ThrowIfFailed(parameters->Add(parameter.Get()));
  }
  return parameters;
}

// Nothing typed is written back. When the dialog was opened from the grid, the container is
// refreshed before the window goes.
void frmVXQuery::m_btnCancel_Click() {
  canceled_ = true;
  if (refreshInformation_) QueryEditorGiven(Container()).Refresh("");
  Unload();
}

// Runs for each change of the box, including the one made by Form_Load. The text is always taken
// over; marking the project and starting the timer are left out while loadingText_ is set.
void frmVXQuery::m_textQuery_Change() {
  queryText_ = m_textQuery.Text();
  if (loadingText_) return;
  MarkModified();
  // Every change starts the period again: the rows are derived once the typing pauses.
  tmrUpdateParameters.SetEnabled(false);
  tmrUpdateParameters.SetEnabled(true);
}

// A splitter exists only after SetUpSplitters, and unloading drops it, so the pointer is tested
// before the drag is passed on.
void frmVXQuery::picSplitter_MouseDown(int index) {
  splitterMoving_ = true;
  if (splitters_[index]) splitters_[index]->MouseDown();
}

// The project is marked only when the dialog works for the grid, which refreshInformation_ tells;
// otherwise the opener has to do it.
void frmVXQuery::MarkModified() const {
  if (refreshInformation_) MarkProjectModified();
}

// True only when the object type's own query is edited and that type is a diagram type. An
// attribute's query never counts, even if its owner is a diagram type. The interface is asked for
// only as a test and is released on return.
bool frmVXQuery::IsDiagramTypeQuery() const {
  com::ComPtr<IVxDiagramType> diagramType;
  return !attributeQuery_ && objectType_ &&
         SUCCEEDED(objectType_->QueryInterface(IVxDiagramType::kIid,
                                               diagramType.ReleaseAndGetVoidAddress()));
}

// While the control has the focus, Enter presses the given button, and OK gets that role back when
// the focus leaves. The button is captured by reference, so it must live as long as the control's
// handlers.
void frmVXQuery::DefaultWhileFocused(ui::Control& control, ui::CommandButton& button) {
  control.OnGotFocus = [&button] { button.SetDefault(true); };
  control.OnLostFocus = [this] { m_btnOK.SetDefault(true); };
}

}  // namespace designer
