#include "symbology/framework/ObjectRoot.h"

#include "com/ClassRegistry.h"
#include "com/ErrorInfo.h"
#include "com/OutParam.h"

namespace symbology {
namespace {

// The IUnknown part of both tear-offs: a count of its own, the owner held meanwhile, every
// QueryInterface answered by the owner's own.
template <class Interface>
class TearOff : public Interface {
 public:
  explicit TearOff(ObjectRootBase* owner) : owner_(owner) { owner_->OwnUnknown()->AddRef(); }
  virtual ~TearOff() { owner_->OwnUnknown()->Release(); }
  TearOff(const TearOff&) = delete;
  TearOff& operator=(const TearOff&) = delete;

  HRESULT QueryInterface(REFIID iid, void** ppv) override {
    return owner_->OwnUnknown()->QueryInterface(iid, ppv);
  }
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  ObjectRootBase* Owner() const { return owner_; }

 private:
  ObjectRootBase* owner_;
  std::atomic<ULONG> refs_{1};
};

class ClassIdTearOff final : public TearOff<ClassIdentity> {
 public:
  using TearOff::TearOff;

  HRESULT GetClassID(CLSID* clsid) override { return Owner()->GetClassID(clsid); }

  HRESULT GetProgID(com::Bstr* progId) override {
    if (!progId) return E_POINTER;
    // A class keeping the default GetClassID writes nothing: the null identifier is asked then.
    CLSID clsid = GUID_NULL;
    if (FAILED(Owner()->GetClassID(&clsid))) return E_FAIL;
    com::Bstr found;
    if (HRESULT hr = ProgIDFromCLSID(clsid, &found); FAILED(hr)) return hr;
    *progId = found;
    return S_OK;
  }
};

class ErrorInfoTearOff final : public TearOff<ISupportErrorInfo> {
 public:
  using TearOff::TearOff;

  HRESULT InterfaceSupportsErrorInfo(REFIID /*iid*/) override { return S_OK; }
};

}  // namespace

std::atomic<long>& LiveObjectCount() {
  static std::atomic<long> count{0};
  return count;
}

// A null out pointer and IUnknown are answered before the tail by ComObject's own unknown.
HRESULT ObjectRootBase::QueryCommonTail(REFIID iid, void** ppv) {
  *ppv = nullptr;
  if (iid == ISupportErrorInfo::kIid) {
    if (!OffersRichErrorInfo()) return E_NOINTERFACE;
    *ppv = static_cast<ISupportErrorInfo*>(new ErrorInfoTearOff(this));
    return S_OK;
  }
  if (iid == ClassIdentity::kIid) {
    *ppv = static_cast<ClassIdentity*>(new ClassIdTearOff(this));
    return S_OK;
  }
  return E_NOINTERFACE;
}

}  // namespace symbology
