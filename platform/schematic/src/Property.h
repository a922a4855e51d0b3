// Property: a property of an element type, of kind discrete (2060), bounded
// (2061), textual (2063) or direct (2064). QueryInterface answers the kind's
// own interface only (IVxDiscreteProperty, IVxBoundedProperty, IVxTypedProperty).
#pragma once

#include <string>
#include <vector>

#include "EffectTable.h"
#include "com/Object.h"
#include "schematic/PropertyInterfaces.h"
#include "schematic/TypeInterfaces.h"

namespace schematic {

class ElementType;
class Filter;
class FlagModel;

// One object serves all four kinds, so it inherits all three kind interfaces whatever its own kind
// is. A C++ cast to any of them therefore succeeds; the limit to the kind's own interface is kept
// in QueryFallback, and callers should ask through QueryInterface.
class Property : public com::ComObject<IEffectOwner, INameMember, IElementTypeMember>,
                 public IVxTypedProperty,
                 public IVxBoundedProperty,
                 public IVxDiscreteProperty {
 public:
  // Stores its arguments unchecked: test the kind with IsKnownKind beforehand. The type is written
  // with its namespace because the method ElementType hides the class name inside this class;
  // FlagModel needs the same.
  Property(schematic::ElementType* owner, std::string name, LONG kind, LONG effectCode);
  ~Property() override;

  static bool IsKnownKind(LONG kind);

  // The interface bases each declare the three IUnknown methods. Overriding them here sends a call
  // through any base to the single reference count in ComObject.
  HRESULT QueryInterface(REFIID iid, void** ppv) override {
    return ComObject::QueryInterface(iid, ppv);
  }
  ULONG AddRef() override { return ComObject::AddRef(); }
  ULONG Release() override { return ComObject::Release(); }

  HRESULT Name(com::Bstr* name) override;
  HRESULT SetName(const com::Bstr& name) override;
  HRESULT Kind(LONG* kind) override;
  HRESULT ElementType(IVxElementType** elementType) override;
  HRESULT FlagModel(IVxFlagModel** flagModel) override;
  HRESULT SetFlagModel(IVxFlagModel* flagModel) override;
  HRESULT Attribute(IVxAttribute** attribute) override;
  HRESULT GetEffect(LONG code, com::Variant* value) override;
  HRESULT SetEffect(LONG code, const com::Variant& value) override;
  HRESULT RemoveEffect(LONG code) override;
  HRESULT IsEffectSet(LONG code, VARIANT_BOOL* isSet) override;
  HRESULT Delete() override;
  HRESULT EffectCode(LONG* code) override;
  HRESULT Filters(IVxFilterList** filters) override;
  HRESULT RemoveFilter(LONG position) override;
  HRESULT CreateBoundedFilter(LONG position, const com::Bstr& name, const com::Variant& lower,
                              const com::Variant& upper, IVxBoundedFilter** filter) override;
  HRESULT CreateDiscreteFilter(LONG position, const com::Bstr& name, const com::Variant& value,
                               IVxDiscreteFilter** filter) override;

  const std::string& NameText() const { return name_; }
  LONG KindCode() const { return kind_; }
  LONG ElementEffectCode() const { return effectCode_; }
  schematic::ElementType* Owner() const { return owner_; }
  EffectTable& Effects() { return effects_; }
  com::ComPtr<schematic::FlagModel>& DisplayFlagModel() { return flagModel_; }
  // Gives the list itself, not a copy. Adding or erasing here would bypass the name check and the
  // Detach call.
  std::vector<com::ComPtr<Filter>>& FilterItems() { return filters_; }
  // The 1-based position of a filter of this property (0 when it is not one).
  LONG PositionOf(const Filter* filter) const;
  bool FilterNameTaken(const std::string& name, const Filter* except) const;
  void RemoveFilterObject(Filter& filter);
  void Detach();

 protected:
  HRESULT QueryFallback(REFIID iid, void** ppv) override;

 private:
  // Picks one of the three IVxProperty bases by kind.
  IVxProperty* AsProperty();
  // Inserts a new filter; the kind follows the property's.
  com::ComPtr<Filter> InsertFilter(LONG position, const com::Bstr& name);

  // Not counted, so it does not keep the element type alive; Detach must clear it before that type
  // goes. Null means deleted.
  schematic::ElementType* owner_;
  std::string name_;
  // Set once in the constructor; interface answers, filter kind and name comparison all rest on
  // it.
  LONG kind_;
  LONG effectCode_;
  EffectTable effects_;
  com::ComPtr<schematic::FlagModel> flagModel_;
  // The order is the filters' position order: index 0 is position 1.
  std::vector<com::ComPtr<Filter>> filters_;
};

}  // namespace schematic
