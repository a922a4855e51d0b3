/*
 * Keeps symbols in a list where a symbol's id is its index. AddSymbol wraps the symbol with its id
 * and name in an identifier object, and SymbolById goes back through that object. The ids hold
 * only while entries are neither removed nor reordered.
 */
#include "display/SymbolCollection.h"

#include "com/OutParam.h"

namespace display {
namespace {

class SymbolIdentifier : public com::ComObject<ISymbolIdentifier2> {
 public:
  SymbolIdentifier(LONG id, com::Bstr name, ISymbol* symbol)
      : id_(id), name_(std::move(name)), symbol_(symbol) {}

  HRESULT ID(LONG* id) override { return com::Out(id, id_); }
  HRESULT Name(com::Bstr* name) override { return com::Out(name, name_); }
  HRESULT Symbol(ISymbol** symbol) override { return com::Out(symbol, symbol_); }

 private:
  LONG id_;
  com::Bstr name_;
  com::ComPtr<ISymbol> symbol_;
};

}  // namespace

HRESULT SymbolCollectionClass::AddSymbol(ISymbol* symbol, const com::Bstr& name,
                                         ISymbolIdentifier2** id) {
  // Cleared first, so that a failed call leaves the caller no stale pointer; the argument is
  // optional.
  if (id) *id = nullptr;
  if (!symbol) return E_POINTER;
  com::ComPtr<SymbolIdentifier> made;
  // The size before the append is the new index, so the first symbol gets 0.
  if (HRESULT hr = com::MakeObject(&made, static_cast<LONG>(symbols_.size()), name, symbol);
      FAILED(hr))
    return hr;
  symbols_.emplace_back(made.Get());
  return id ? com::Out(id, symbols_.back()) : S_OK;
}

HRESULT SymbolCollectionClass::Count(LONG* count) {
  return com::Out(count, static_cast<LONG>(symbols_.size()));
}

HRESULT SymbolCollectionClass::SymbolById(LONG id, ISymbol** symbol) {
  if (HRESULT hr = com::CheckOut(symbol); FAILED(hr)) return hr;
  // With 3 symbols the ids 0 to 2 are accepted.
  if (id < 0 || static_cast<size_t>(id) >= symbols_.size()) return E_INVALIDARG;
  return symbols_[id]->Symbol(symbol);
}

}  // namespace display
