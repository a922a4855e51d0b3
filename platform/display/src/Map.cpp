/*
 * Lists a map's layers that answer a given interface, optionally looking inside groups.
 * Map::Layers reads the interface id from the identifier, lets Collect gather the matches, and
 * wraps them in a LayerList that the caller steps through with Next.
 */
#include "display/Map.h"

#include "com/ClassIdentifier.h"
#include "com/OutParam.h"

namespace display {
namespace {

// Holds its own vector of references, so layers added to or taken from the map later don't alter a
// list already handed out.
class LayerList : public com::ComObject<IEnumLayer> {
 public:
  explicit LayerList(std::vector<com::ComPtr<ILayer>> layers) : layers_(std::move(layers)) {}

  HRESULT Reset() override {
    next_ = 0;
    return S_OK;
  }
  HRESULT Next(ILayer** layer) override {
    if (HRESULT hr = com::CheckOut(layer); FAILED(hr)) return hr;
    // At the end the output stays null and S_FALSE comes back, which SUCCEEDED() accepts, so
    // callers must test for S_OK or the pointer.
    if (next_ == layers_.size()) return S_FALSE;
    return layers_[next_++].CopyTo(layer);
  }

 private:
  std::vector<com::ComPtr<ILayer>> layers_;
  size_t next_ = 0;
};

// Adds `layer` when it answers `iid` and, when `recursive`, then the group's children in order.
HRESULT Collect(ILayer* layer, REFIID iid, bool recursive,
                std::vector<com::ComPtr<ILayer>>* found) {
  com::ComPtr<IUnknown> answer;
  if (SUCCEEDED(layer->QueryInterface(iid, answer.ReleaseAndGetVoidAddress())))
    found->emplace_back(layer);
  com::ComPtr<ICompositeLayer> group;
  // The group itself was tested above, so it precedes its children, and a group that doesn't match
  // is still searched.
  if (!recursive || FAILED(com::QueryTo(layer, &group))) return S_OK;
  int32_t count = 0;
  if (HRESULT hr = group->Count(&count); FAILED(hr)) return hr;
  for (int32_t i = 0; i < count; ++i) {
    com::ComPtr<ILayer> child;
    if (HRESULT hr = group->Layer(i, child.ReleaseAndGetAddressOf()); FAILED(hr)) return hr;
    if (!child) continue;
    if (HRESULT hr = Collect(child.Get(), iid, recursive, found); FAILED(hr)) return hr;
  }
  return S_OK;
}

}  // namespace

HRESULT Map::Layers(IClassIdentifier* uid, VARIANT_BOOL recursive, IEnumLayer** layers) {
  if (HRESULT hr = InjectedResult("Layers"); FAILED(hr)) return hr;
  if (HRESULT hr = com::CheckOut(layers); FAILED(hr)) return hr;
  com::ComPtr<IUID> identifier;
  CLSID iid{};
  // The identifier's GUID serves as the interface id for QueryInterface; the null GUID is refused.
  if (FAILED(com::QueryTo(uid, &identifier)) || FAILED(identifier->Guid(&iid, nullptr)) ||
      iid == GUID_NULL)
    return E_INVALIDARG;
  std::vector<com::ComPtr<ILayer>> found;
  for (const auto& layer : layers_)
    if (HRESULT hr = Collect(layer.Get(), iid, recursive != VARIANT_FALSE, &found); FAILED(hr))
      return hr;
  com::ComPtr<LayerList> list;
  if (HRESULT hr = com::MakeObject(&list, std::move(found)); FAILED(hr)) return hr;
  *layers = list.Detach();
  return S_OK;
}

}  // namespace display
