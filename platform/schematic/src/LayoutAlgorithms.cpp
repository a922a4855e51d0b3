/*
 * Implements the layout algorithms, their named parameters and the editor that lets a user change
 * them. Running an algorithm reaches ArrangeView, which hands the algorithm's name to the view's
 * diagram; the parameter values are not passed along on that path. Parameterized layouts hold a
 * list of names and values fixed in its names at construction, and only the values change
 * afterwards. The editor works through interfaces alone: it reads all parameters first, shows the
 * outside editor, and writes the old values back when the answer is not accepted.
 */
#include "LayoutAlgorithms.h"

#include <algorithm>

#include "Diagram.h"
#include "ObjectList.h"
#include "schematic/Errors.h"
#include "ui/CommonDialog.h"
#include "win/Text.h"

namespace schematic {
namespace {

inline constexpr char kNamedItemListName[] = "IVxNamedItemList";
using NamedItemList = ObjectList<IVxNamedItemList, IVxNamedItem, kNamedItemListName>;

// A read-only name in the list that ParameterNames hands out; it holds its own copy of the text,
// so later changes to the algorithm do not reach it.
class NamedItem : public com::ComObject<IVxNamedItem> {
 public:
  explicit NamedItem(std::string name) : name_(std::move(name)) {}
  HRESULT Name(com::Bstr* name) override {
    return Member("IVxNamedItem.Name", [&] { PutText(name, name_); });
  }

 private:
  std::string name_;
};

// The parameters of an algorithm as names and values, empty without IVxAlgorithmParameters.
SettingList ParametersOf(IVxLayoutAlgorithm* algorithm) {
  SettingList out;
  com::ComPtr<IVxAlgorithmParameters> parameters;
  // A failed query is a normal answer here, not an error: the geographic layout lacks this
  // interface, so it yields an empty list.
  if (FAILED(algorithm->QueryInterface(IVxAlgorithmParameters::kIid,
                                       parameters.ReleaseAndGetVoidAddress())))
    return out;
  com::ComPtr<IVxNamedItemList> names;
  com::ThrowIfFailed(parameters->ParameterNames(names.ReleaseAndGetAddressOf()));
  for (auto& item : ListItems<IVxNamedItem>(names.Get())) {
    com::Bstr name;
    com::ThrowIfFailed(item->Name(&name));
    com::Variant value;
    // Each value is fetched by the name just listed, so the result keeps the order of the
    // algorithm's own list; EditParameters restores in that order.
    com::ThrowIfFailed(parameters->GetParameter(name, &value));
    out.emplace_back(name.str(), value);
  }
  return out;
}

}  // namespace

bool IsOpenView(IVxDiagramView* view) {
  // The cast yields null both for a null view and for another implementation of the interface, so
  // either one answers false. A view of the right class still counts as closed when it has no
  // diagram.
  auto* own = dynamic_cast<DiagramView*>(view);
  return own && own->DiagramPtr();
}

// Separates two refusals: a null view is E_INVALIDARG, a closed or foreign one is kVxNotOwned.
void ArrangeView(IVxDiagramView* view, const std::string& algorithm) {
  if (!view) Refuse(E_INVALIDARG, "No view to arrange.");
  if (!IsOpenView(view)) Refuse(kVxNotOwned, "The view is closed, or not a view of the model.");
  // The cast cannot give null here, since IsOpenView has just made the same cast and found a
  // diagram behind it.
  dynamic_cast<DiagramView*>(view)->DiagramPtr()->Arrange(algorithm);
}

ParameterizedLayout::ParameterizedLayout(std::string name, CLSID clsid, SettingList parameters)
    : LayoutAlgorithm(std::move(name), clsid), parameters_(std::move(parameters)) {}

HRESULT ParameterizedLayout::ParameterNames(IVxNamedItemList** names) {
  return Member("IVxAlgorithmParameters.ParameterNames", [&] {
    com::RequireOut(names);
    *names = nullptr;
    // No parameters is a success without a list: the caller gets S_FALSE and a null pointer, so it
    // must not rely on S_OK alone.
    if (parameters_.empty()) return S_FALSE;
    // The list is filled completely before it is detached into the out parameter. If making an
    // item throws, the caller still sees null and the partial list is released.
    auto list = NewList<NamedItemList>();
    for (const auto& [name, value] : parameters_) {
      com::ComPtr<NamedItem> item;
      com::ThrowIfFailed(com::MakeObject(&item, name));
      list->Items().emplace_back(item.Get());
    }
    *names = list.Detach();
    return S_OK;
  });
}

HRESULT ParameterizedLayout::GetParameter(const com::Bstr& name, com::Variant* value) {
  return Member("IVxAlgorithmParameters.GetParameter", [&] {
    com::RequireOut(value);
    // Names match without regard to case, so "levelspacing" finds "LevelSpacing" and gives 40.0 on
    // a new hierarchical layout.
    auto it = std::find_if(parameters_.begin(), parameters_.end(),
                           [&](const auto& p) { return win::EqualsNoCase(p.first, name.str()); });
    if (it == parameters_.end()) Refuse(E_INVALIDARG, "No parameter named '" + name.str() + "'.");
    *value = it->second;
  });
}

HRESULT ParameterizedLayout::SetParameter(const com::Bstr& name, const com::Variant& value) {
  return Member("IVxAlgorithmParameters.SetParameter", [&] {
    auto it = std::find_if(parameters_.begin(), parameters_.end(),
                           [&](const auto& p) { return win::EqualsNoCase(p.first, name.str()); });
    // An unknown name is refused rather than added, which keeps the set of parameters as the
    // constructor gave it.
    if (it == parameters_.end()) Refuse(E_INVALIDARG, "No parameter named '" + name.str() + "'.");
    // The value replaces the old one as it comes, with no check of its type or range.
    it->second = value;
  });
}

// The first parameter is stored as an integer and both spacings as doubles; the variant type is
// part of the default that callers read back.
HierarchicalLayout::HierarchicalLayout()
    : ParameterizedLayout("Hierarchical", kClsid,
                          {{"Direction", com::Variant(int32_t{0})},
                           {"LevelSpacing", com::Variant(40.0)},
                           {"NodeSpacing", com::Variant(20.0)}}) {}

GeographicLayout::GeographicLayout() : LayoutAlgorithm("Geographic", kClsid) {}

TreeLayout::TreeLayout()
    : ParameterizedLayout("Tree", kClsid, {{"BranchSpacing", com::Variant(30.0)}}) {}

HRESULT AlgorithmEditor::HasEditableParameters(IVxLayoutAlgorithm* algorithm,
                                               VARIANT_BOOL* editable) {
  return Member("IVxAlgorithmEditor.HasEditableParameters", [&] {
    if (!algorithm) Refuse(E_INVALIDARG, "No layout algorithm given.");
    // Asks the algorithm for its actual parameters, so one that has the interface but lists no
    // names also answers false.
    PutBool(editable, !ParametersOf(algorithm).empty());
  });
}

HRESULT AlgorithmEditor::EditParameters(IVxLayoutAlgorithm* algorithm) {
  return Member("IVxAlgorithmEditor.EditParameters", [&] {
    if (!algorithm) Refuse(E_INVALIDARG, "No layout algorithm given.");
    // The snapshot must be taken before the editor runs, because the editor may change the
    // algorithm while it is open. If LevelSpacing goes from 40 to 60 and the user cancels, the
    // loop below sets it back to 40.
    SettingList before = ParametersOf(algorithm);
    if (before.empty()) Refuse(E_UNEXPECTED, "The layout algorithm has no parameters to edit.");
    com::Bstr name;
    com::ThrowIfFailed(algorithm->Name(&name));
    ui::EditorAnswer answer = ui::RunOutsideEditor("AlgorithmEditor", name.str());
    // Accepted edits need no further step here: whatever the algorithm holds now stays.
    if (answer.accepted) return;
    // A cancelled editor leaves the parameters as they were.
    auto parameters = com::ComPtr<IVxLayoutAlgorithm>(algorithm).As<IVxAlgorithmParameters>();
    // The first value that is refused ends the loop with an error, leaving the later ones
    // unrestored.
    for (const auto& [parameter, value] : before)
      com::ThrowIfFailed(parameters->SetParameter(parameter, value));
  });
}

}  // namespace schematic
