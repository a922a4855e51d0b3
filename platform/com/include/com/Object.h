// The object base every COM class of the system derives from.
//
// ComObject<I1, I2, ...> implements IUnknown for the listed interfaces (and the
// base interfaces they name), keeps the reference count, and supports
// aggregation: created with an outer unknown, the object's interfaces delegate
// QueryInterface, AddRef and Release to the outer, and the outer holds the
// object through its non-delegating unknown. A class that aggregates another
// object forwards unknown identifiers to it by overriding QueryFallback.
#pragma once

#include <atomic>
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

#include "com/ComPtr.h"

namespace com {

namespace detail {
template <class I>
concept HasBaseInterface = requires {
  typename I::BaseInterface;
};

// Casts `self` to the interface of the chain I -> I::BaseInterface -> ... that
// `iid` names, or null.
template <class I, class Self>
void* FindInChain(Self* self, REFIID iid) {
  I* as = static_cast<I*>(self);
  if (iid == I::kIid) return as;
  if constexpr (HasBaseInterface<I>) {
    using B = typename I::BaseInterface;
    if constexpr (!std::is_same_v<B, IUnknown>) return FindInChain<B>(as, iid);
  }
  return nullptr;
}

// Counts live objects, so that a server can tell whether it may be unloaded.
std::atomic<long>& LiveObjectCount();
}  // namespace detail

template <class... Interfaces>
class ComObject : public Interfaces... {
 public:
  ComObject() { ++detail::LiveObjectCount(); }
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;
  virtual ~ComObject() { --detail::LiveObjectCount(); }

  // Delegating unknown: every interface of the object answers through it. Not aggregated, the
  // object calls its own unknown directly rather than through a virtual call.
  HRESULT QueryInterface(REFIID iid, void** ppv) override {
    return outer_ ? outer_->QueryInterface(iid, ppv) : inner_.QueryInterface(iid, ppv);
  }
  ULONG AddRef() override { return outer_ ? outer_->AddRef() : inner_.AddRef(); }
  ULONG Release() override { return outer_ ? outer_->Release() : inner_.Release(); }

  // The outer unknown when aggregated, else the object's own identity.
  IUnknown* ControllingUnknown() { return outer_ ? outer_ : &inner_; }
  // The non-delegating unknown an aggregating outer holds.
  IUnknown* NonDelegatingUnknown() { return &inner_; }
  bool IsAggregated() const { return outer_ != nullptr; }

  // Runs once after construction, with the count held at one; a failure
  // destroys the object. Aggregating classes create their inner objects here.
  virtual HRESULT FinalConstruct() { return S_OK; }

  // Whether the class may be created with an outer unknown.
  static constexpr bool kAggregatable = true;

  template <class T, class... Args>
  friend HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** ppv, Args&&... args);

 protected:
  // Identifiers that no listed interface answers: tear-offs and blind
  // forwarding to an aggregated inner object.
  virtual HRESULT QueryFallback(REFIID /*iid*/, void** ppv) {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }

 private:
  void* FindInterface(REFIID iid) {
    void* found = nullptr;
    ((found = found ? found : detail::FindInChain<Interfaces>(this, iid)), ...);
    return found;
  }

  // The unknown an aggregating outer holds. It finds its object from its own address rather than
  // keeping a pointer to it: that would cost every object eight bytes.
  class NonDelegating final : public IUnknown {
   public:
    HRESULT QueryInterface(REFIID iid, void** ppv) override {
      if (!ppv) return E_POINTER;
      if (iid == IUnknown::kIid) {
        *ppv = static_cast<IUnknown*>(this);
        AddRef();
        return S_OK;
      }
      ComObject* owner = Owner();
      if (void* found = owner->FindInterface(iid)) {
        *ppv = found;
        owner->AddRef();
        return S_OK;
      }
      return owner->QueryFallback(iid, ppv);
    }
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override {
      ULONG left = --refs_;
      if (left == 0) delete Owner();
      return left;
    }
    std::atomic<ULONG> refs_{0};

   private:
    ComObject* Owner();
  };

  NonDelegating& OwnNonDelegating() { return inner_; }

  IUnknown* outer_ = nullptr;  // not counted: the outer owns us
  // Last, and allowed to share its tail padding, so that a derived class's first small member
  // takes the room behind the count.
  [[no_unique_address]] NonDelegating inner_;
};

// The object is a ComObject, whose member this is: the offset of a member of a class without
// virtual bases is fixed, which g++ and clang give through offsetof.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
template <class... Interfaces>
ComObject<Interfaces...>* ComObject<Interfaces...>::NonDelegating::Owner() {
  return reinterpret_cast<ComObject*>(reinterpret_cast<char*>(this) - offsetof(ComObject, inner_));
}
#pragma GCC diagnostic pop

// Creates a T, optionally aggregated by `outer`, and returns its interface `iid`.
// With an outer, only IUnknown may be asked (the outer gets the non-delegating
// unknown); a class that refuses aggregation answers CLASS_E_NOAGGREGATION.
template <class T, class... Args>
HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** ppv, Args&&... args) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (outer && (iid != IUnknown::kIid || !T::kAggregatable)) return CLASS_E_NOAGGREGATION;
  T* object = new (std::nothrow) T(std::forward<Args>(args)...);
  if (!object) return E_OUTOFMEMORY;
  object->outer_ = outer;
  // Its own unknown by its final class: called directly, not through the vtable.
  auto& inner = object->OwnNonDelegating();
  inner.AddRef();
  HRESULT hr = object->FinalConstruct();
  if (SUCCEEDED(hr)) hr = inner.QueryInterface(iid, ppv);
  inner.Release();
  return hr;
}

// Creates a T that is not aggregated and holds it by its class type, for code
// of the same module that calls the class directly.
template <class T, class... Args>
HRESULT MakeObject(ComPtr<T>* out, Args&&... args) {
  if (!out) return E_POINTER;
  out->Reset();
  T* object = new (std::nothrow) T(std::forward<Args>(args)...);
  if (!object) return E_OUTOFMEMORY;
  IUnknown* inner = object->NonDelegatingUnknown();
  inner->AddRef();
  HRESULT hr = object->FinalConstruct();
  if (SUCCEEDED(hr)) *out = object;
  inner->Release();
  return hr;
}

}  // namespace com
