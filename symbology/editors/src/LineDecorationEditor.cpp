/*
 * Runs the modal editing of a line decoration on a clone, and hands the clone back only when the
 * dialog ends with OK. EditDecoration prepares the clone and a preview line to carry it, then the
 * command handlers edit decoration_ and redraw. The property pages show one element at a time.
 * RebuildPages sets lastChosen_ together with the tabs, so the two keep naming the same element.
 */
#include "symbology/editors/LineDecorationEditor.h"

#include "LineDecorationEditorIds.h"
#include "display/ClassIds.h"
#include "symbology/editors/EditorArguments.h"
#include "symbology/editors/PageEnumeration.h"
#include "symbology/framework/PageCategories.h"
#include "symbology/framework/RunningObject.h"
#include "ui/ComboBox.h"

namespace symbology {
namespace {

namespace decoration_ids = line_decoration_editor_ids;

constexpr CLSID kDecorationPreviewLineClass = display::kClsidCartographicLineSymbol;
constexpr CLSID kSimpleDecorationElementClass = display::kClsidSimpleLineDecorationElement;
constexpr CLSID kDecorationListTransformationClass = display::kClsidDisplayTransformation;

}  // namespace

CLineDecorationEditor::CLineDecorationEditor(win::HWND parent)
    : CEditorDialog({decoration_ids::kDialog, decoration_ids::kPreview, decoration_ids::kUnitsList,
                     decoration_ids::kPageTabs, decoration_ids::kPageArea, "CLineDecorationEditor",
                     "LineDecorationEditor"},
                    parent, false),
      types_(ItemAs<ui::ComboBox>(decoration_ids::kTypeList)) {
  // The element entries get a transformation of their own because DrawElementEntry fits it to each
  // entry's rectangle in turn, which would disturb the one the preview draws with.
  CreateRunningAs(kDecorationListTransformationClass, &listTransformation_);
  frameBrush_ = win::CreateSolidBrush(win::RGB(0, 0, 0));

  HandleCommand(decoration_ids::kAddElement, win::BN_CLICKED, [this] { OnAddElement(); });
  HandleCommand(decoration_ids::kRemoveElement, win::BN_CLICKED, [this] { OnRemoveElement(); });
  // The argument is a step relative to the selected entry: -1 moves the element towards the start
  // of the list, 1 towards its end.
  HandleCommand(decoration_ids::kElementUp, win::BN_CLICKED, [this] { OnMoveElement(-1); });
  HandleCommand(decoration_ids::kElementDown, win::BN_CLICKED, [this] { OnMoveElement(1); });
  HandleCommand(decoration_ids::kCopyElement, win::BN_CLICKED, [this] { OnCopyElement(); });
  HandleCommand(decoration_ids::kPasteElement, win::BN_CLICKED, [this] { OnPasteElement(); });
  HandleCommand(decoration_ids::kTypeList, win::CBN_SELCHANGE, [this] { OnTypeChange(); });
  HandleCommand(decoration_ids::kElementList, win::LBN_SELCHANGE, [this] { OnElementSelect(); });
  HandleCommand(decoration_ids::kStraightLine, win::BN_CLICKED, [this] {
    straight_ = true;
    RedrawPreview();
  });
  HandleCommand(decoration_ids::kJaggedLine, win::BN_CLICKED, [this] {
    straight_ = false;
    RedrawPreview();
  });
}

CLineDecorationEditor::~CLineDecorationEditor() {
  if (frameBrush_) win::DeleteObject(frameBrush_);
}

HRESULT CLineDecorationEditor::EditDecoration(LineDecoration** decoration, ILineSymbol* line,
                                              VARIANT_BOOL* changed, VARIANT_BOOL showUnits) {
  if (HRESULT hr = CheckEditArguments(decoration, changed); FAILED(hr)) return hr;
  com::ComPtr<LineDecoration> clone;
  // A clone call that succeeds but yields nothing is refused too, since the code below uses
  // decoration_ without testing it.
  if (HRESULT hr = CloneForEditing(*decoration, &clone); FAILED(hr) || !clone) return E_INVALIDARG;
  showUnits_ = showUnits != VARIANT_FALSE;
  decoration_ = clone;

  line_.Reset();
  if (line) CloneForEditing(line, &line_);
  com::ComPtr<LineProperties> properties;
  if (line_) com::QueryTo(line_.Get(), &properties);
  // The substitute line covers two cases: no line was passed or cloned, and the cloned line has no
  // LineProperties, without which no decoration can be attached to it.
  if (!properties && SUCCEEDED(CreateRunningAs(kDecorationPreviewLineClass, &line_)) && line_)
    com::QueryTo(line_.Get(), &properties);
  if (properties) properties->SetDecoration(decoration_.Get());

  // This has to come before DoModal, because OnInitDialog builds the pages and the type selection
  // for element 0.
  EnsureElement();
  if (DoModal() == win::IDOK) HandBack(decoration, decoration_, changed);
  return S_OK;
}

void CLineDecorationEditor::EnsureElement() {
  if (ElementCount() > 0) return;
  com::ComPtr<LineDecorationElement> element;
  if (SUCCEEDED(CreateRunningAs(kSimpleDecorationElementClass, &element)) && element)
    decoration_->AddElement(element.Get());
}

// The order matters. RebuildPages(0) sets lastChosen_ before FillElementList selects entry 0, so a
// selection notice for that entry finds nothing to change. FillTypeList has to precede
// SelectElementType, which looks the class up among the filled entries.
bool CLineDecorationEditor::OnInitDialog() {
  InitFrame();
  InitUnits(showUnits_);
  RebuildPages(0);
  FillElementList();
  FillTypeList();
  SelectElementType(0);
  InitButtons();
  BindPreview();
  ConnectSite();
  return true;
}

void CLineDecorationEditor::OnOK() {
  ApplyPagesAndClose();
}

void CLineDecorationEditor::OnDestroy() {
  CEditorDialog::OnDestroy();
  types_.Clear();
}

// Every rebuild makes its element the last chosen one, so that a click on another entry always
// shows that entry's element.
void CLineDecorationEditor::RebuildPages(int32_t index) {
  lastChosen_ = index;
  EditorPageArrays arrays;
  // An index without an element leaves the arrays empty, so the tabs are filled from nothing and
  // the preview is still redrawn.
  if (auto element = ElementAt(index))
    CollectPages({kSymbolPropertyPagesCategory, element.Get()}, arrays);
  FillTabs(arrays);
  RedrawPreview();
}

}  // namespace symbology
