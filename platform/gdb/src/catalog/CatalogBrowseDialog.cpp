// CatalogBrowseDialog: the request goes to the user script as an outside
// editor; the answer's paths are resolved and filtered here.
#include "catalog/CatalogBrowseDialog.h"

#include <sstream>
#include <string_view>

#include "catalog/CatalogObject.h"
#include "com/ComError.h"
#include "com/OutParam.h"
#include "gdb/Engines.h"
#include "gdb/ServerPassword.h"
#include "ui/CommonDialog.h"

namespace gdb {

HRESULT CatalogBrowseDialog::Title(com::Bstr* title) {
  return com::Out(title, title_);
}
HRESULT CatalogBrowseDialog::SetTitle(const com::Bstr& title) {
  title_ = title.str();
  return S_OK;
}
HRESULT CatalogBrowseDialog::ButtonCaption(com::Bstr* c) {
  return com::Out(c, buttonCaption_);
}
HRESULT CatalogBrowseDialog::SetButtonCaption(const com::Bstr& caption) {
  buttonCaption_ = caption.str();
  return S_OK;
}
HRESULT CatalogBrowseDialog::StartingLocation(com::Bstr* l) {
  return com::Out(l, startingLocation_);
}
HRESULT CatalogBrowseDialog::SetStartingLocation(const com::Bstr& location) {
  startingLocation_ = location.str();
  return S_OK;
}
HRESULT CatalogBrowseDialog::AllowMultiSelect(VARIANT_BOOL* allow) {
  return com::Out(allow, multiSelect_ ? VARIANT_TRUE : VARIANT_FALSE);
}
HRESULT CatalogBrowseDialog::SetAllowMultiSelect(VARIANT_BOOL allow) {
  multiSelect_ = allow != VARIANT_FALSE;
  return S_OK;
}

HRESULT CatalogBrowseDialog::ObjectFilter(IObjectFilter** filter) {
  if (HRESULT hr = com::CheckOut(filter); FAILED(hr)) return hr;
  if (filters_.empty()) return S_OK;
  return filters_[current_].CopyTo(filter);
}

HRESULT CatalogBrowseDialog::SetObjectFilter(IObjectFilter* filter) {
  filters_.clear();
  current_ = 0;
  if (filter) filters_.emplace_back(filter);
  return S_OK;
}

HRESULT CatalogBrowseDialog::AddFilter(IObjectFilter* filter, VARIANT_BOOL isDefault) {
  if (!filter) return E_INVALIDARG;
  filters_.emplace_back(filter);
  if (isDefault) current_ = filters_.size() - 1;
  return S_OK;
}

HRESULT CatalogBrowseDialog::FilterCount(int32_t* count) {
  return com::Out(count, static_cast<int32_t>(filters_.size()));
}

HRESULT CatalogBrowseDialog::Filter(int32_t index, IObjectFilter** filter) {
  if (HRESULT hr = com::CheckOut(filter); FAILED(hr)) return hr;
  if (index < 0 || static_cast<size_t>(index) >= filters_.size()) return E_INVALIDARG;
  return filters_[static_cast<size_t>(index)].CopyTo(filter);
}

std::string CatalogBrowseDialog::Subject() const {
  std::string filters;
  for (const auto& filter : filters_) {
    com::Bstr name;
    filter->Name(&name);
    filters += (filters.empty() ? "" : ", ") + name.str();
  }
  // Whether a geodatabase alone answers, or a dataset in it must be named.
  const bool geodatabase = AdmitsCategory(startingLocation_, kCategoryGeodatabase);
  // Whether a new dataset may be asked for: the catalog makes some kind that may be chosen.
  bool creatable = false;
  for (const std::string& category : CreatableCategories())
    creatable = creatable || AdmitsCategory(startingLocation_, category);
  return "Title: " + title_ + "\nButton: " + buttonCaption_ + "\nStart: " + startingLocation_ +
         "\nFilters: " + filters + "\nMultiple: " + (multiSelect_ ? "Yes" : "No") +
         "\nGeodatabase: " + (geodatabase ? "Yes" : "No") + "\nNew: " + (creatable ? "Yes" : "No");
}

// Without filters every object may be chosen; with filters, any of them may admit it.
bool CatalogBrowseDialog::Admitted(ICatalogObject* object) const {
  if (filters_.empty()) return true;
  for (const auto& filter : filters_) {
    VARIANT_BOOL can = VARIANT_FALSE;
    if (SUCCEEDED(filter->CanChooseObject(object, &can)) && can) return true;
  }
  return false;
}

bool CatalogBrowseDialog::AdmitsCategory(const std::string& path,
                                         const std::string& category) const {
  com::ComPtr<CatalogObject> probe;
  com::ThrowIfFailed(com::MakeObject(&probe, SplitCatalogPath(path).second, path, category,
                                     [] { return com::ComPtr<IUnknown>(); }));
  return Admitted(static_cast<ICatalogObject*>(probe.Get()));
}

void CatalogBrowseDialog::CreateAdmitted(const std::string& path) const {
  for (const std::string& category : CreatableCategories()) {
    if (!AdmitsCategory(path, category)) continue;
    CreateCatalogDataset(path, category);
    return;
  }
  throw com::ComError(E_INVALIDARG, "Nothing that may be chosen here can be made new",
                      "Geodatabase");
}

HRESULT CatalogBrowseDialog::DoModal(int32_t hWnd, IEnumGxObject** selection,
                                     VARIANT_BOOL* chosen) {
  if (HRESULT hr = com::CheckOut(selection, chosen); FAILED(hr)) return hr;
  *chosen = VARIANT_FALSE;
  return com::ComCall([&] {
    // A person browsing picks among the datasets of a geodatabase that may be chosen. Each
    // Location entered is asked for anew: a login declined before is asked for again. Why one
    // cannot be listed goes to the browser, to be said at once.
    ui::EditorInputs inputs;
    inputs.lister = [this](const std::string& geodatabase) {
      RestartServerPasswordAsking();
      std::vector<ui::ListedItem> items;
      for (CatalogDataset& dataset : ListCatalogDatasets(geodatabase))
        if (AdmitsCategory(JoinCatalogPath(geodatabase, dataset.name), dataset.category))
          items.push_back({std::move(dataset.category), std::move(dataset.name)});
      return items;
    };
    // A new dataset's geodatabase may be a file yet to be made: which Locations are files is the
    // engines' rule, not the browser's.
    inputs.namesFile = [](const std::string& place) { return EngineOf(place).namesFile; };
    ui::EditorAnswer answer = ui::RunOutsideEditor(kCatalogBrowseEditor, Subject(),
                                                   static_cast<ui::WindowHandle>(hWnd), inputs);
    std::vector<com::ComPtr<ICatalogObject>> objects;
    if (answer.accepted) {
      std::istringstream lines(answer.value);
      for (std::string path; std::getline(lines, path);) {
        if (!path.empty() && path.back() == '\r') path.pop_back();
        if (path.empty()) continue;
        if (path.rfind(kNewDatasetMark, 0) == 0) {
          path.erase(0, std::string_view(kNewDatasetMark).size());
          CreateAdmitted(path);
        }
        std::vector<com::ComPtr<ICatalogObject>> resolved = ResolveCatalogPath(path);
        // A chosen path that names nothing that opens (a login refused, a missing dataset)
        // fails the browse with the reason, for the caller to report.
        if (resolved.empty())
          throw com::ComError(E_FAIL, UnresolvedCatalogPathReason(path), "Geodatabase");
        for (auto& object : resolved)
          if (Admitted(object.Get()) && (multiSelect_ || objects.empty()))
            objects.push_back(object);
      }
    }
    *chosen = objects.empty() ? VARIANT_FALSE : VARIANT_TRUE;
    com::ComPtr<EnumGxObject> list;
    com::ThrowIfFailed(com::MakeObject(&list, std::move(objects)));
    *selection = static_cast<IEnumGxObject*>(list.Detach());
  });
}

}  // namespace gdb
