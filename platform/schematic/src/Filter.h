// Filter: a filter of a bounded (2061) or discrete (2060) property. Its
// position is its 1-based place in the property's list, so positions stay
// 1..n after a removal.
#pragma once

#include <string>
#include <vector>

#include "EffectTable.h"
#include "PatternModel.h"
#include "com/Object.h"
#include "schematic/PropertyInterfaces.h"

namespace schematic {

class Property;

// The two typed filter interfaces stand outside the ComObject list and bring their own IUnknown
// methods.
class Filter : public com::ComObject<IEffectOwner, ISubSymbolEffectOwner, IPropertyMember,
                                     IVxSubElementKind>,
               public IVxBoundedFilter,
               public IVxDiscreteFilter {
 public:
  // The owner is stored uncounted. The kind should be one of the two property kinds, since it
  // decides which typed interface the filter offers.
  Filter(schematic::Property* owner, std::string name, LONG kind)
      : owner_(owner), name_(std::move(name)), kind_(kind) {}

  // These three overrides send the IUnknown methods of all bases to ComObject, so there is a
  // single reference count and a single identity whichever interface a client holds.
  HRESULT QueryInterface(REFIID iid, void** ppv) override {
    return ComObject::QueryInterface(iid, ppv);
  }
  ULONG AddRef() override { return ComObject::AddRef(); }
  ULONG Release() override { return ComObject::Release(); }

  HRESULT Position(LONG* position) override;
  HRESULT Name(com::Bstr* name) override;
  HRESULT SetName(const com::Bstr& name) override;
  // Inside this class the name Property now means this method, which is why the class is written
  // schematic::Property.
  HRESULT Property(IVxProperty** property) override;
  HRESULT PatternModels(IVxPatternModelList** patternModels) override;
  HRESULT AddPatternModel(IVxPatternModel* patternModel) override;
  HRESULT RemovePatternModel(IVxPatternModel* patternModel) override;
  HRESULT SubSymbolEffects(IVxSubSymbolEffectList** effects) override;
  HRESULT GetEffect(LONG code, com::Variant* value) override;
  HRESULT SetEffect(LONG code, const com::Variant& value) override;
  HRESULT RemoveEffect(LONG code) override;
  HRESULT IsEffectSet(LONG code, VARIANT_BOOL* isSet) override;
  HRESULT IsSubSymbolEffectSet(const com::Bstr& subSymbol, LONG code, VARIANT_BOOL* isSet) override;
  HRESULT GetSubSymbolEffect(const com::Bstr& subSymbol, LONG code, com::Variant* value) override;
  HRESULT SetSubSymbolEffect(const com::Bstr& subSymbol, LONG code,
                             const com::Variant& value) override;
  HRESULT RemoveSubSymbolEffect(const com::Bstr& subSymbol, LONG code) override;
  HRESULT Kind(LONG* kind) override;

  const std::string& NameText() const { return name_; }
  EffectTable& Effects() { return effects_; }
  NamedEffectTable& SubSymbolEffectTable() { return subSymbolEffects_; }
  std::vector<com::ComPtr<PatternModel>>& PatternModelItems() { return patternModels_; }
  IVxFilter* AsFilter();
  void DropPatternModel(const PatternModel* model);
  // Must be called before the owning property goes away, as owner_ would otherwise dangle while
  // clients still hold the filter.
  void Detach() { owner_ = nullptr; }

 protected:
  HRESULT QueryFallback(REFIID iid, void** ppv) override;

 private:
  // Not counted, which avoids a reference cycle with a property that holds its filters. Null means
  // detached, so test it before use.
  schematic::Property* owner_;
  std::string name_;
  // Never reassigned in this class, so the set of interfaces a filter answers to stays fixed for
  // its lifetime, as COM requires.
  LONG kind_;
  EffectTable effects_;
  NamedEffectTable subSymbolEffects_;
  std::vector<com::ComPtr<PatternModel>> patternModels_;
};

}  // namespace schematic
