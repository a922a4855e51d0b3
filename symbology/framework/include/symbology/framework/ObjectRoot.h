// ObjectRoot: the base of every COM class of the module, platform/com's ComObject (counting and
// aggregation) with what the in-house framework adds: the class's name and identifier, a final
// release, the class flags and the common tail of QueryInterface (IUnknown, ISupportErrorInfo
// for classes that offer rich error information, and a ClassIdentity tear-off for every request).
//
//   class CThingPage : public symbology::ObjectRoot<IThing> { ... };
//   symbology::CreateObjectRoot<CThingPage>   // the create function of its object map row
#pragma once

#include <atomic>

#include "com/Bstr.h"
#include "com/Object.h"

namespace symbology {

// Asked of any object of the module: its class identifier and its ProgID.
struct ClassIdentity : IUnknown {
  COM_INTERFACE_ID("{9F9650F1-5F49-4041-BA0F-D10BAFF1D7BC}");
  virtual HRESULT GetClassID(CLSID* clsid) = 0;
  // The versioned ProgID the registry holds for the class.
  virtual HRESULT GetProgID(com::Bstr* progId) = 0;
};

// Live framework objects and outstanding server locks of the module.
std::atomic<long>& LiveObjectCount();

// What the framework asks of an object whatever its interfaces.
class ObjectRootBase {
 public:
  ObjectRootBase() { ++LiveObjectCount(); }
  virtual ~ObjectRootBase() { --LiveObjectCount(); }
  ObjectRootBase(const ObjectRootBase&) = delete;
  ObjectRootBase& operator=(const ObjectRootBase&) = delete;

  virtual const char* GetClassName() const { return "Unknown"; }
  // S_OK without writing anything, unless the class names its identifier.
  virtual HRESULT GetClassID(CLSID* /*clsid*/) { return S_OK; }
  // Runs as the last reference goes, before the destructors.
  virtual void FinalRelease() {}
  // The first class flag: whether the class offers rich error information.
  virtual bool OffersRichErrorInfo() const { return false; }

  // The object's own (non-delegating) unknown.
  virtual IUnknown* OwnUnknown() = 0;

 protected:
  // The tail every class's QueryInterface ends in, after its own interfaces.
  HRESULT QueryCommonTail(REFIID iid, void** ppv);
};

template <class... Interfaces>
class ObjectRoot : public com::ComObject<Interfaces...>, public ObjectRootBase {
 public:
  IUnknown* OwnUnknown() override { return this->NonDelegatingUnknown(); }

 protected:
  HRESULT QueryFallback(REFIID iid, void** ppv) override { return QueryCommonTail(iid, ppv); }
};

namespace detail {
// The most derived class of every framework object: its destructor runs first, so the final
// release comes before the class's own destructors.
template <class T>
class FinalObject final : public T {
 public:
  using T::T;
  ~FinalObject() override { this->FinalRelease(); }
};
}  // namespace detail

// The create function of T's object map row: aggregated only through IUnknown; without an
// outer object the new object is asked for `iid` and destroyed when it has none.
template <class T>
HRESULT CreateObjectRoot(IUnknown* outer, REFIID iid, void** ppv) {
  return com::CreateInstance<detail::FinalObject<T>>(outer, iid, ppv);
}

}  // namespace symbology
