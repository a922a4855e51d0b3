#include "dialogs/frmVXAddModel.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "com/Bstr.h"
#include "com/ComError.h"
#include "com/VbError.h"
#include "schematic/PropertyInterfaces.h"

namespace designer {

namespace {

// How an element type uses a flag model added here: as a pole.
constexpr LONG kPoleFlagModelUse = 2056;

std::vector<std::string> FlagModelNamesOf(IVxFlagModelList* models) {
  if (!models) throw com::VbError(com::kVbObjectNotSet);
  LONG count = 0;
  com::ThrowIfFailed(models->Count(&count));
  std::vector<std::string> names;
  for (LONG i = 1; i <= count; ++i) {
    com::ComPtr<IVxFlagModel> model;
    com::ThrowIfFailed(models->Item(i, model.ReleaseAndGetAddressOf()));
    com::Bstr name;
    com::ThrowIfFailed(model->Name(&name));
    names.push_back(name.str());
  }
  return names;
}

}  // namespace

frmVXAddModel::frmVXAddModel() : DialogSeam("frmVXAddModel", "m_btnOK", "m_btnCancel") {
  auto loaded = std::move(OnLoad);
  OnLoad = [this, loaded] {
    loaded();
    Form_Load();
  };
  auto confirmed = std::move(confirmButton.OnClick);
  confirmButton.OnClick = [this, confirmed] {
    AddChosenFlagModel();
    confirmed();
  };
  OnUnload = [this](int16_t&) { Form_Unload(); };
}

void frmVXAddModel::SetGraType(com::ComPtr<IVxElementType> elementType) {
  Record("GraType");
  graType_ = std::move(elementType);
}

void frmVXAddModel::Setfwhat(int16_t what) {
  RecordText("fwhat", std::to_string(what));
  fwhat_ = what;
}

void frmVXAddModel::SetProject(com::ComPtr<IVxProject> project) {
  Record("Project");
  project_ = std::move(project);
}

bool frmVXAddModel::ForElementType() const {
  return fwhat_ != kPatternModelOfBoundedFilter && fwhat_ != kPatternModelOfDiscreteFilter;
}

void frmVXAddModel::RequireElementTypeInputs() const {
  if (!graType_ || !project_) throw com::VbError(com::kVbObjectNotSet);
}

void frmVXAddModel::Form_Load() {
  if (!ForElementType()) return;
  RequireElementTypeInputs();
  com::ComPtr<IVxFlagModelList> carried;
  com::ThrowIfFailed(graType_->FlagModels(carried.ReleaseAndGetAddressOf()));
  const std::vector<std::string> carriedNames = FlagModelNamesOf(carried.Get());
  com::ComPtr<IVxFlagModelList> offered;
  com::ThrowIfFailed(project_->FlagModels(offered.ReleaseAndGetAddressOf()));
  for (const std::string& name : FlagModelNamesOf(offered.Get())) {
    if (std::find(carriedNames.begin(), carriedNames.end(), name) == carriedNames.end())
      m_combo.AddItem(name);
  }
  if (m_combo.ListCount() > 0) m_combo.SetListIndex(0);
}

void frmVXAddModel::AddChosenFlagModel() {
  if (!ForElementType() || m_combo.Text().empty()) return;
  RequireElementTypeInputs();
  com::ComPtr<IVxFlagModel> model;
  com::ThrowIfFailed(project_->GetFlagModel(m_combo.Text(), model.ReleaseAndGetAddressOf()));
  if (model) com::ThrowIfFailed(graType_->AddFlagModel(model.Get(), kPoleFlagModelUse));
}

void frmVXAddModel::Form_Unload() {
  graType_ = nullptr;
  project_ = nullptr;
}

}  // namespace designer
