// PropertyTransfer over a property object's properties: values pass by kind (a colour, a line)
// and always as new objects, so that the giver and the receiver share nothing.
#include "display/ColorInterfaces.h"
#include "display/PropertyObject.h"
#include "display/SymbolInterfaces.h"

namespace display {
namespace {

constexpr const char* kTransferColor = "Color";
constexpr const char* kTransferOutline = "Outline";
// What a symbol given whole hands to another: the properties both have.
constexpr const char* kTransferredBySymbol[] = {"Color", "Width", "Size", "Outline"};

// An object is judged by the interfaces it answers to, not by its class. Null answers no, and the
// reference gained by the question is released with `as`.
template <class I>
bool Answers(IUnknown* object) {
  com::ComPtr<I> as;
  return object && SUCCEEDED(object->QueryInterface(I::kIid, as.ReleaseAndGetVoidAddress()));
}

// Null means either that the name is absent or that its value is not an object, so callers need
// one test. The pointer leads into the map itself and holds only while that entry stays.
const com::ComPtr<IUnknown>* HeldObject(const Properties& values, std::string_view name) {
  const auto it = values.find(name);
  return it == values.end() ? nullptr : std::get_if<com::ComPtr<IUnknown>>(&it->second);
}

// Puts a copy of `object` under `name` when the receiver has such a property.
HRESULT PutCopy(Properties* values, std::string_view name, const com::ComPtr<IUnknown>& object,
                bool* applied) {
  if (!HeldObject(*values, name)) return S_OK;
  com::ComPtr<IUnknown> copy;
  // The entry is replaced only once the copy exists, so a failed copy leaves the receiver's old
  // value.
  if (HRESULT hr = CopyObject(object, &copy); FAILED(hr)) return hr;
  values->insert_or_assign(std::string(name), copy);
  *applied = true;
  return S_OK;
}

}  // namespace

HRESULT TransferValue(IUnknown* self, const Properties& values, IUnknown* sample,
                      com::Variant* value) {
  if (!value) return E_POINTER;
  if (!sample) return E_INVALIDARG;
  value->Clear();
  com::ComPtr<IUnknown> found;
  // A line sample is met by the outline held, or failing that by the giver itself when it is a
  // line symbol.
  if (Answers<IColor>(sample)) {
    if (const auto* color = HeldObject(values, kTransferColor)) found = *color;
  } else if (Answers<ILineSymbol>(sample)) {
    if (const auto* outline = HeldObject(values, kTransferOutline))
      found = *outline;
    else if (Answers<ILineSymbol>(self))
      found = self;
  }
  if (!found) return S_FALSE;
  com::ComPtr<IUnknown> copy;
  if (HRESULT hr = CopyObject(found, &copy); FAILED(hr)) return hr;
  *value = com::Variant(copy);
  return S_OK;
}

HRESULT ApplyValue(Properties* values, const com::Variant& value) {
  if ((value.vt != VT_UNKNOWN && value.vt != VT_DISPATCH) || !value.punkVal) return E_INVALIDARG;
  const com::ComPtr<IUnknown>& object = value.punkVal;
  bool applied = false;
  HRESULT hr = S_OK;
  // A line offered to a receiver without an outline falls through to the last branch and hands
  // over its properties like other symbols.
  if (Answers<IColor>(object.Get())) {
    hr = PutCopy(values, kTransferColor, object, &applied);
  } else if (Answers<ILineSymbol>(object.Get()) && HeldObject(*values, kTransferOutline)) {
    hr = PutCopy(values, kTransferOutline, object, &applied);
  } else if (com::ComPtr<IPropertyObject> symbol; SUCCEEDED(object.As(&symbol))) {
    // Changes gather in a copy that is moved in at the end, so a failure at the third property
    // leaves the first two unapplied as well.
    Properties taken = *values;
    for (const char* name : kTransferredBySymbol) {
      const auto from = symbol->Values().find(name);
      const auto into = taken.find(name);
      // Both sides must hold the same kind of value: a number never replaces an object.
      if (from == symbol->Values().end() || into == taken.end() ||
          from->second.index() != into->second.index())
        continue;
      Properties one{{name, from->second}};
      if (FAILED(hr = CopyProperties(one, &one))) return hr;
      into->second = one.begin()->second;
      applied = true;
    }
    *values = std::move(taken);
  }
  if (FAILED(hr)) return hr;
  return applied ? S_OK : S_FALSE;
}

}  // namespace display
