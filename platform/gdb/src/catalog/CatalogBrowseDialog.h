// CatalogBrowseDialog: the dialog that lets the user choose catalog objects,
// answered from the toolkit's user script (see gdb/Catalog.h).
#pragma once

#include <string>
#include <vector>

#include "com/Object.h"
#include "gdb/Catalog.h"

namespace gdb {

class CatalogBrowseDialog : public com::ComObject<ICatalogBrowseDialog, IObjectFilterList> {
 public:
  static constexpr GUID kClsid = kClsidCatalogBrowseDialog;
  static constexpr const char* kDescription = "CatalogBrowseDialog Class";

  HRESULT Title(com::Bstr* title) override;
  HRESULT SetTitle(const com::Bstr& title) override;
  HRESULT ButtonCaption(com::Bstr* caption) override;
  HRESULT SetButtonCaption(const com::Bstr& caption) override;
  HRESULT StartingLocation(com::Bstr* location) override;
  HRESULT SetStartingLocation(const com::Bstr& location) override;
  HRESULT AllowMultiSelect(VARIANT_BOOL* allow) override;
  HRESULT SetAllowMultiSelect(VARIANT_BOOL allow) override;
  HRESULT ObjectFilter(IObjectFilter** filter) override;
  HRESULT SetObjectFilter(IObjectFilter* filter) override;
  HRESULT DoModal(int32_t hWnd, IEnumGxObject** selection, VARIANT_BOOL* chosen) override;

  HRESULT AddFilter(IObjectFilter* filter, VARIANT_BOOL isDefault) override;
  HRESULT FilterCount(int32_t* count) override;
  HRESULT Filter(int32_t index, IObjectFilter** filter) override;

 private:
  std::string Subject() const;
  bool Admitted(ICatalogObject* object) const;
  // Whether an object of the category at `path` may be chosen.
  bool AdmitsCategory(const std::string& path, const std::string& category) const;
  // Makes the new dataset the answer asked for, of the first creatable category admitted.
  void CreateAdmitted(const std::string& path) const;

  std::string title_;
  std::string buttonCaption_;
  std::string startingLocation_;
  bool multiSelect_ = false;
  std::vector<com::ComPtr<IObjectFilter>> filters_;
  size_t current_ = 0;
};

}  // namespace gdb
