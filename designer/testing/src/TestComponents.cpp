/*
 * Puts test layout algorithms and a builder into the class table, where code can create them by
 * class id. RegisterAlgorithms copies each spec into a slot and registers that slot's creator; the
 * creator later reads the slot, builds an object with its own copy of the spec and remembers it in
 * Latest(). Slots, registered class ids and the latest algorithm are static and shared by all
 * tests in the process, so they last until replaced or revoked.
 */
#include "testing/TestComponents.h"

#include <array>

#include "com/ClassIdentifier.h"
#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/ComponentCategories.h"
#include "com/Object.h"
#include "schematic/BuilderInterfaces.h"
#include "schematic/Components.h"

namespace designer::testing {

namespace {

// A creator receives no argument saying which spec is meant, so each slot needs its own function.
// Raising this count alone would leave null entries at the end of kProgIds and kCreators.
constexpr size_t kSlots = 6;
constexpr std::array<const char*, kSlots> kProgIds = {
    "PlexisTest.Algorithm0.1", "PlexisTest.Algorithm1.1", "PlexisTest.Algorithm2.1",
    "PlexisTest.Algorithm3.1", "PlexisTest.Algorithm4.1", "PlexisTest.Algorithm5.1"};

std::array<AlgorithmSpec, kSlots>& Specs() {
  static std::array<AlgorithmSpec, kSlots> specs;
  return specs;
}

std::vector<CLSID>& Registered() {
  static std::vector<CLSID> registered;
  return registered;
}

HRESULT NewText(com::Bstr* out, const std::string& text) {
  *out = com::Bstr(text);
  return S_OK;
}

// Failures throw instead of coming back as an HRESULT; on success the caller owns the reference
// placed in out.
HRESULT NewClassIdentifier(IClassIdentifier** out, const std::string& text) {
  com::ComPtr<com::ClassIdentifier> clsid;
  com::ThrowIfFailed(com::MakeObject(&clsid));
  com::ThrowIfFailed(clsid->SetValue(com::Variant(text)));
  *out = clsid.Detach();
  return S_OK;
}

// A named item of a parameter list.
class NamedItem : public com::ComObject<IVxNamedItem> {
 public:
  explicit NamedItem(std::string name) : name_(std::move(name)) {}
  HRESULT Name(com::Bstr* name) override { return NewText(name, name_); }

 private:
  std::string name_;
};

class NamedItemList : public com::ComObject<IVxNamedItemList> {
 public:
  HRESULT Count(LONG* count) override {
    *count = static_cast<LONG>(items_.size());
    return S_OK;
  }
  // Goes through Item for the range check; after a bad index found is still null, so the caller
  // gets null together with E_INVALIDARG.
  HRESULT ItemUnknown(LONG index, IUnknown** item) override {
    com::ComPtr<IVxNamedItem> found;
    HRESULT hr = Item(index, found.ReleaseAndGetAddressOf());
    *item = found.Detach();
    return hr;
  }
  // The temporary ComPtr adds a reference that Detach hands to the caller, so the list keeps its
  // own.
  HRESULT Item(LONG index, IVxNamedItem** item) override {
    // Indexes start at 1: with three items, 3 reads items_[2] and 4 is refused. Without the first
    // test, 0 would pass the size check and read before the first item.
    if (index < 1 || static_cast<size_t>(index) > items_.size()) return E_INVALIDARG;
    *item = com::ComPtr<IVxNamedItem>(items_[static_cast<size_t>(index) - 1]).Detach();
    return S_OK;
  }
  HRESULT Add(IVxNamedItem* item) override {
    items_.emplace_back(item);
    return S_OK;
  }
  HRESULT Remove(LONG) override { return E_NOTIMPL; }
  HRESULT Clear() override { return E_NOTIMPL; }

 private:
  std::vector<com::ComPtr<IVxNamedItem>> items_;
};

// The members every test algorithm shares; `Extra` adds the parameter interface.
template <class... Extra>
class AlgorithmBase : public com::ComObject<IVxLayoutAlgorithm, Extra...> {
 public:
  // The object owns this copy, so SetEnabled and SetParameter do not alter the slot, and the next
  // object created starts from the registered values again.
  explicit AlgorithmBase(AlgorithmSpec spec) : spec_(std::move(spec)) {}

  HRESULT Name(com::Bstr* name) override { return NewText(name, spec_.name); }
  HRESULT ClassID(IClassIdentifier** classId) override {
    return NewClassIdentifier(classId, spec_.clsid);
  }
  HRESULT CanExecute(IVxDiagramView*, VARIANT_BOOL* canExecute) override {
    return Enabled(canExecute);
  }
  HRESULT Enabled(VARIANT_BOOL* enabled) override {
    *enabled = spec_.enabled ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT SetEnabled(VARIANT_BOOL enabled) override {
    spec_.enabled = enabled != VARIANT_FALSE;
    return S_OK;
  }
  HRESULT SetProject(IVxProject*) override { return S_OK; }
  HRESULT Execute(IVxDiagramView*, IVxLayoutProgress*) override { return S_OK; }
  // Stays 0 however often Execute is called, since Execute only reports success.
  HRESULT RunCount(LONG* runs) override {
    *runs = 0;
    return S_OK;
  }

 protected:
  AlgorithmSpec spec_;
};

using PlainAlgorithm = AlgorithmBase<>;

// Used when offersParameters is true. PlainAlgorithm lacks the parameter interface altogether,
// which differs from having it and answering S_FALSE for want of a list.
class Algorithm : public AlgorithmBase<IVxAlgorithmParameters> {
 public:
  using AlgorithmBase::AlgorithmBase;

  HRESULT ParameterNames(IVxNamedItemList** names) override {
    *names = nullptr;
    // No list gives null and S_FALSE, whereas an empty list gives S_OK and a list whose count is
    // 0.
    if (!spec_.parameters) return S_FALSE;
    com::ComPtr<NamedItemList> list;
    com::ThrowIfFailed(com::MakeObject(&list));
    for (const auto& parameter : *spec_.parameters) {
      com::ComPtr<NamedItem> item;
      com::ThrowIfFailed(com::MakeObject(&item, parameter.first));
      list->Add(item.Get());
    }
    *names = list.Detach();
    return S_OK;
  }
  HRESULT GetParameter(const com::Bstr& name, com::Variant* value) override {
    if (!spec_.parameters) return E_INVALIDARG;
    for (const auto& parameter : *spec_.parameters) {
      // Names must match exactly, letter case included; of two equal names the first one's value
      // is returned.
      if (parameter.first == name.str()) {
        *value = parameter.second;
        return S_OK;
      }
    }
    return E_INVALIDARG;
  }
  // A name the algorithm lacks changes nothing.
  HRESULT SetParameter(const com::Bstr& name, const com::Variant& value) override {
    if (!spec_.parameters) return E_INVALIDARG;
    for (auto& parameter : *spec_.parameters) {
      // The loop goes on after a match, so equal names all take the new value.
      if (parameter.first == name.str()) parameter.second = value;
    }
    // Also reached when no name matched, so S_OK does not prove that a value was stored;
    // GetParameter answers E_INVALIDARG for such a name.
    return S_OK;
  }
};

// Holds a reference, so the algorithm outlives its creator's release until the next creation or
// RevokeAlgorithms.
com::ComPtr<IVxLayoutAlgorithm>& Latest() {
  static com::ComPtr<IVxLayoutAlgorithm> latest;
  return latest;
}

template <size_t N>
HRESULT CreateAlgorithm(IUnknown* outer, REFIID iid, void** ppv) {
  // The slot is read at creation, not at registration.
  const HRESULT hr = Specs()[N].offersParameters
                         ? com::CreateInstance<Algorithm>(outer, iid, ppv, Specs()[N])
                         : com::CreateInstance<PlainAlgorithm>(outer, iid, ppv, Specs()[N]);
  if (SUCCEEDED(hr)) {
    // Asks for the layout interface whatever iid the caller wanted, so creating through IUnknown
    // is noted too. Done only on success, when *ppv holds an object.
    static_cast<IUnknown*>(*ppv)->QueryInterface(IVxLayoutAlgorithm::kIid,
                                                 Latest().ReleaseAndGetVoidAddress());
  }
  return hr;
}

// Entry i must be CreateAlgorithm<i>: RegisterAlgorithms fills slot i and pairs it with
// kCreators[i], so a swapped entry would build from another algorithm's spec.
constexpr std::array<com::CreateFunction, kSlots> kCreators = {
    CreateAlgorithm<0>, CreateAlgorithm<1>, CreateAlgorithm<2>,
    CreateAlgorithm<3>, CreateAlgorithm<4>, CreateAlgorithm<5>};

void RegisterInCategory(REFCLSID clsid, REFCATID category) {
  com::ComPtr<ICatRegister> categories;
  com::ThrowIfFailed(com::CreateObject(CLSID_StdComponentCategoriesMgr, &categories));
  // The call expects a count and an array; the address of the one category serves as an array of
  // length 1.
  com::ThrowIfFailed(categories->RegisterClassImplCategories(clsid, 1, &category));
}

// ClassID answers a different identifier from kClsid, under which the class is registered, so what
// a caller sees depends on which of the two it reads.
class LowerCaseBuilder : public com::ComObject<IVxBuilder, IVxDiagramTypeBuilder, IVxRuleType> {
 public:
  static constexpr GUID kClsid = com::GuidLiteral("{0C3E9A51-7B2D-4F68-A1C4-93E5D7F20B86}");
  static constexpr const char* kProgId = "PlexisTest.LowerCaseBuilder.1";

  HRESULT Name(com::Bstr* name) override { return NewText(name, "Lower Case Builder"); }
  HRESULT ClassID(IClassIdentifier** classId) override {
    com::ComPtr<LowerCaseValue> value;
    HRESULT hr = com::MakeObject(&value);
    *classId = value.Detach();
    return hr;
  }
  // Makes a new set at each call, and SetPropertySet discards what it is given, so settings
  // written to this builder are not read back.
  HRESULT PropertySet(IPropertySet** settings) override {
    com::ComPtr<com::PropertySet> made;
    com::ThrowIfFailed(com::MakeObject(&made));
    *settings = made.Detach();
    return S_OK;
  }
  HRESULT SetPropertySet(IPropertySet*) override { return S_OK; }
  HRESULT DefaultPropertySet(IPropertySet** settings) override { return PropertySet(settings); }
  HRESULT DiagramClass(IUnknown** diagramClass) override {
    *diagramClass = nullptr;
    return S_FALSE;
  }
  HRESULT SetDiagramClass(IUnknown*) override { return S_OK; }
  HRESULT BuilderName(com::Bstr* name) override { return Name(name); }

 private:
  // A class identifier whose text keeps the letter case it was written in.
  class LowerCaseValue : public com::ComObject<IClassIdentifier> {
   public:
    HRESULT Value(com::Variant* value) override {
      *value = com::Variant("{54f59a65-e433-40d5-9aed-eeb956f915e3}");
      return S_OK;
    }
    HRESULT SetValue(const com::Variant&) override { return E_NOTIMPL; }
    // Callers have to compare the text from Value themselves, which is where the letter case
    // matters.
    HRESULT Compare(IClassIdentifier*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  };
};

}  // namespace

void RegisterAlgorithms(const std::vector<AlgorithmSpec>& specs) {
  // Clears the earlier classes first: after five algorithms, registering two leaves two, and the
  // old specs in slots 2 to 4 have no class leading to them.
  RevokeAlgorithms();
  for (size_t i = 0; i < specs.size() && i < kSlots; ++i) {
    Specs()[i] = specs[i];
    com::ClassInfo info;
    // A class id that cannot be parsed throws here; the specs before it stay registered and
    // listed, so RevokeAlgorithms still removes them.
    com::ThrowIfFailed(CLSIDFromString(specs[i].clsid, &info.clsid));
    info.progId = kProgIds[i];
    info.create = kCreators[i];
    com::RegisterClass(info);
    RegisterInCategory(info.clsid, schematic::kCatidLayoutAlgorithms);
    Registered().push_back(info.clsid);
  }
}

void RevokeAlgorithms() {
  for (const CLSID& clsid : Registered()) com::RevokeClass(clsid);
  Registered().clear();
  // Without this the static pointer would keep the last algorithm alive after its class is gone.
  Latest().Reset();
}

com::ComPtr<IVxLayoutAlgorithm> LatestAlgorithm() {
  return Latest();
}

// Not entered in Registered(), so RevokeAlgorithms leaves the builder in place and it needs its
// own revoke call.
void RegisterLowerCaseBuilder() {
  com::RegisterClass(com::ClassInfoOf<LowerCaseBuilder>());
  RegisterInCategory(LowerCaseBuilder::kClsid, schematic::kCatidBuilders);
}

void RevokeLowerCaseBuilder() {
  com::RevokeClass(LowerCaseBuilder::kClsid);
}

HRESULT FakeDiagramClass::Name(com::Bstr* name) {
  return NewText(name, "Feeders");
}

// Hands out the stored object itself with an added reference, not a copy, so changes made through
// it show in stored.
HRESULT FakeDiagramClass::Algorithms(IPropertySet** settings) {
  *settings = com::ComPtr<IPropertySet>(stored).Detach();
  return stored ? S_OK : S_FALSE;
}

HRESULT FakeDiagramClass::SetAlgorithms(IPropertySet* settings) {
  // Takes a reference of its own; null clears the settings, after which Algorithms answers
  // S_FALSE.
  stored = settings;
  return S_OK;
}

}  // namespace designer::testing
