/*
 * Adds an existing model of the project to an object: a pattern model to a filter, or a flag model
 * to an element type. fwhat_ selects between the two and must be set, with the matching object and
 * the project, before the window loads. Form_Load offers the models the object does not carry yet,
 * and OK looks up the chosen name again and attaches what it finds.
 */
#include "dialogs/frmVXAddModel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ProjectListNames.h"
#include "com/VbError.h"
#include "win/Text.h"

namespace designer {

namespace {

// How an element type uses a flag model added here: as a pole.
constexpr LONG kPoleFlagModelUse = 2056;

// Turns a null pointer into the object-not-set error before it is dereferenced. The reference is
// borrowed and lasts only as long as the pointer holds the object.
template <class Object>
Object& Given(const com::ComPtr<Object>& object) {
  if (!object) throw com::VbError(com::kVbObjectNotSet);
  return *object.Get();
}

}  // namespace

frmVXAddModel::frmVXAddModel()
    : ObjectDialog("frmVXAddModel", 5910, 1695, "11506", kFlagHelpContextId) {
  m_labelName.Move(120, 180, 1335, 255);
  m_combo.Move(1560, 120, 4095, 315);
  m_btnOK.SetCaption("11599");
  m_btnOK.Move(3000, 720, 1215, 375);
  m_btnCancel.SetCaption("11600");
  m_btnCancel.Move(4440, 720, 1215, 375);
  SetButtons(m_btnOK, m_btnCancel);

  OnLoad = [this] { Form_Load(); };
  m_btnOK.OnClick = [this] { m_btnOK_Click(); };
  m_btnCancel.OnClick = [this] { Unload(); };
}

bool frmVXAddModel::ForPatternModel() const {
  return fwhat_ == kPatternModelOfBoundedFilter || fwhat_ == kPatternModelOfDiscreteFilter;
}

// Every value of fwhat_ other than the bounded one leads to the discrete filter, so callers ask
// ForPatternModel first.
IVxFilter& frmVXAddModel::Filter() const {
  if (fwhat_ == kPatternModelOfBoundedFilter) return Given(boundedProp_);
  return Given(discreteProp_);
}

IVxProject& frmVXAddModel::GivenProject() const {
  return Given(project_);
}

void frmVXAddModel::Form_Load() {
  const bool pattern = ForPatternModel();
  // One window serves both uses and may be opened again for the other, so the caption and the help
  // topic are set at each load.
  SetCaption(pattern ? "11509" : "11506");
  SetHelpContextId(pattern ? kPatternHelpContextId : kFlagHelpContextId);
  m_combo.Clear();
  if (pattern)
    ListPatternModels();
  else
    ListFlagModels();
  // The first model is preselected. An empty list leaves no selection, and OK then closes the
  // window without adding anything.
  if (m_combo.ListCount() > 0) m_combo.SetListIndex(0);
  LoadStep();
}

// Offers the project's pattern models minus those the filter carries. Case is ignored in the
// comparison: a carried "Dash" also keeps "dash" out of the list.
void frmVXAddModel::ListPatternModels() {
  com::ComPtr<IVxPatternModelList> carried;
  com::ThrowIfFailed(Filter().PatternModels(carried.ReleaseAndGetAddressOf()));
  const std::vector<std::string> carriedNames = ListedNames<IVxPatternModel>(carried.Get());
  com::ComPtr<IVxPatternModelList> offered;
  com::ThrowIfFailed(GivenProject().PatternModels(offered.ReleaseAndGetAddressOf()));
  for (const std::string& name : ListedNames<IVxPatternModel>(offered.Get())) {
    const bool carriedAlready =
        std::any_of(carriedNames.begin(), carriedNames.end(),
                    [&](const std::string& other) { return win::EqualsNoCase(name, other); });
    if (!carriedAlready) m_combo.AddItem(name);
  }
}

void frmVXAddModel::ListFlagModels() {
  com::ComPtr<IVxFlagModelList> carried;
  com::ThrowIfFailed(Given(graType_).FlagModels(carried.ReleaseAndGetAddressOf()));
  const std::vector<std::string> carriedNames = ListedNames<IVxFlagModel>(carried.Get());
  com::ComPtr<IVxFlagModelList> offered;
  com::ThrowIfFailed(GivenProject().FlagModels(offered.ReleaseAndGetAddressOf()));
  for (const std::string& name : ListedNames<IVxFlagModel>(offered.Get())) {
    // Flag model names are compared exactly, unlike pattern model names, so "Pole" and "pole"
    // count as two models here.
    if (std::find(carriedNames.begin(), carriedNames.end(), name) == carriedNames.end())
      m_combo.AddItem(name);
  }
}

void frmVXAddModel::m_btnOK_Click() {
  // A failure keeps the dialog open under "Unable to update", as the other dialogs do.
  Attempt([this] {
    const std::string chosen = m_combo.Text();
    if (!chosen.empty() && ForPatternModel()) {
      com::ComPtr<IVxPatternModel> model;
      com::ThrowIfFailed(GivenProject().GetPatternModel(chosen, model.ReleaseAndGetAddressOf()));
      // The model is looked up by name when OK is pressed. If the project gives none for that
      // name, nothing is added and the window still closes.
      if (model) com::ThrowIfFailed(Filter().AddPatternModel(model.Get()));
    } else if (!chosen.empty()) {
      com::ComPtr<IVxFlagModel> model;
      com::ThrowIfFailed(GivenProject().GetFlagModel(chosen, model.ReleaseAndGetAddressOf()));
      if (model) com::ThrowIfFailed(Given(graType_).AddFlagModel(model.Get(), kPoleFlagModelUse));
    }
    Unload();
  });
}

// Drops the references so that a closed dialog does not keep the element type or the project
// alive. Both must be set again before the next opening, since Given throws on null.
void frmVXAddModel::Unloaded() {
  graType_ = nullptr;
  project_ = nullptr;
}

}  // namespace designer
