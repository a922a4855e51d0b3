/*
 * Records in the registry which classes implement or require which component categories, and
 * answers queries from there. A class is marked by a key under its own CLSID key; for implemented
 * categories the category's key also lists the classes in the order they were attached. Attach and
 * Detach keep the two in step, and ClassesOfCategory joins them into the list that the manager,
 * the enumerator object and CategoryClassEnumerator work from. The enumerators walk a list taken
 * earlier, so registry changes made meanwhile do not show in it.
 */
#include "com/ComponentCategories.h"
#include "com/OutParam.h"

#include <algorithm>
#include <cstdio>

#include "com/ClassDeclaration.h"
#include "com/ClassRegistry.h"
#include "win/RegistryKey.h"
#include "win/RegistryStore.h"
#include "win/Text.h"

namespace com {
namespace {

// This value of a category's key keeps the order of registration, which the subkeys under each
// class cannot tell.
constexpr const char* kOrderValue = "Implementations";

std::string CategoryKey(REFCATID catid) {
  return "Component Categories\\" + GuidToString(catid);
}
std::string ClassCategoryKey(REFCLSID clsid, bool required, REFCATID catid) {
  return "CLSID\\" + GuidToString(clsid) +
         (required ? "\\Required Categories\\" : "\\Implemented Categories\\") +
         GuidToString(catid);
}

// Splits the zero-terminated names of the list: the bytes "A\0B\0\0" give A and B, the empty piece
// at the end being skipped. A value that is absent or of another type gives an empty list.
std::vector<std::string> ReadOrder(const win::RegistryKey& key) {
  std::vector<std::string> names;
  std::optional<win::RegistryKey::Value> value = key.GetValue(kOrderValue);
  if (!value || value->type != win::REG_MULTI_SZ) return names;
  size_t start = 0;
  while (start < value->bytes.size()) {
    size_t end = value->bytes.find('\0', start);
    // A last name without its terminator runs to the end of the data.
    if (end == std::string::npos) end = value->bytes.size();
    if (end > start) names.push_back(value->bytes.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

// Ends each name with a zero and the list with one more, so A and B take five bytes. An empty list
// is a single zero, which ReadOrder reads back as no names.
win::LONG WriteOrder(win::RegistryKey& key, const std::vector<std::string>& names) {
  std::string bytes;
  for (const std::string& name : names) bytes += name + '\0';
  return key.SetValue(kOrderValue, win::REG_MULTI_SZ, bytes + '\0');
}

HRESULT Win32(win::LONG code) {
  return HRESULT_FROM_WIN32(static_cast<uint32_t>(code));
}

// The key's presence is the whole record; nothing is read from inside it.
bool HasCategory(REFCLSID clsid, bool required, REFCATID catid) {
  return win::RegistryKeyExists(win::HKEY_CLASSES_ROOT, ClassCategoryKey(clsid, required, catid));
}

std::vector<CATID> RequiredCategories(REFCLSID clsid) {
  std::vector<CATID> out;
  win::RegistryKey key = win::RegistryKey::Open(
      win::HKEY_CLASSES_ROOT, "CLSID\\" + GuidToString(clsid) + "\\Required Categories");
  for (const std::string& name : key.SubKeyNames())
    if (auto catid = ParseGuid(name)) out.push_back(*catid);
  return out;
}

// A count of ULONG(-1) switches that half of the test off. The required half works from the
// class's side: each category the class requires must be among those the caller lists, so a
// requiredCount of 0 admits only classes that require nothing.
bool Qualifies(REFCLSID clsid, ULONG implementedCount, const CATID* implemented,
               ULONG requiredCount, const CATID* required) {
  if (implementedCount != ULONG(-1))
    for (ULONG i = 0; i < implementedCount; ++i)
      if (!HasCategory(clsid, false, implemented[i])) return false;
  if (requiredCount != ULONG(-1)) {
    for (const CATID& need : RequiredCategories(clsid))
      if (std::find(required, required + requiredCount, need) == required + requiredCount)
        return false;
  }
  return true;
}

// Walks its own copy of a GUID list, so the list stays the same for as long as the enumerator
// lives.
class GuidEnumerator final : public ComObject<IEnumGUID> {
 public:
  explicit GuidEnumerator(std::vector<GUID> items) : items_(std::move(items)) {}
  HRESULT Next(ULONG count, GUID* items, ULONG* fetched) override {
    if (HRESULT hr = com::CheckOut(items); FAILED(hr)) return hr;
    ULONG n = 0;
    while (n < count && next_ < items_.size()) items[n++] = items_[next_++];
    if (fetched) *fetched = n;
    // A short batch is told by S_FALSE: of five items, Next(3) gives three with S_OK, and another
    // Next(3) gives two with S_FALSE.
    return n == count ? S_OK : S_FALSE;
  }
  HRESULT Skip(ULONG count) override {
    // Stopping at the end keeps next_ a valid position: with five items and next_ at 3, Skip(4)
    // leaves it at 5.
    next_ = std::min(items_.size(), next_ + count);
    return next_ < items_.size() ? S_OK : S_FALSE;
  }
  HRESULT Reset() override {
    next_ = 0;
    return S_OK;
  }
  HRESULT Clone(IEnumGUID** copy) override {
    if (HRESULT hr = com::CheckOut(copy); FAILED(hr)) return hr;
    ComPtr<GuidEnumerator> clone;
    if (HRESULT hr = MakeObject(&clone, items_); FAILED(hr)) return hr;
    // The clone goes on from the same position, and from then on the two move independently.
    clone->next_ = next_;
    *copy = clone.Detach();
    return S_OK;
  }

 private:
  std::vector<GUID> items_;
  size_t next_ = 0;
};

class CategoryManager final : public ComObject<ICatRegister, ICatInformation> {
 public:
  static constexpr GUID kClsid = CLSID_StdComponentCategoriesMgr;
  static constexpr const char* kDescription = "Component Categories Manager";

  HRESULT RegisterCategories(ULONG count, const CATEGORYINFO* infos) override {
    // A null array is accepted when the count is zero, as there is nothing to read.
    if (count && !infos) return E_POINTER;
    for (ULONG i = 0; i < count; ++i) {
      win::RegistryKey key =
          win::RegistryKey::Create(win::HKEY_CLASSES_ROOT, CategoryKey(infos[i].catid));
      if (!key.IsOpen()) return Win32(key.Result());
      char lcid[16];
      // Each description is stored under its locale identifier in plain hexadecimal, 1033 becoming
      // "409". GetCategoryDesc must build the name the same way to find it.
      std::snprintf(lcid, sizeof lcid, "%x", static_cast<unsigned>(infos[i].lcid));
      if (win::LONG code = key.SetString(lcid, win::Left(infos[i].szDescription, 127)))
        return Win32(code);
    }
    return S_OK;
  }

  // Deleting the category's key takes its descriptions and its order list along. The marks under
  // the classes' own keys stay.
  HRESULT UnRegisterCategories(ULONG count, const CATID* catids) override {
    if (count && !catids) return E_POINTER;
    for (ULONG i = 0; i < count; ++i)
      win::RegistryDeleteTree(win::HKEY_CLASSES_ROOT, CategoryKey(catids[i]));
    return S_OK;
  }

  HRESULT RegisterClassImplCategories(REFCLSID clsid, ULONG count, const CATID* catids) override {
    return Attach(clsid, false, count, catids);
  }
  HRESULT UnRegisterClassImplCategories(REFCLSID clsid, ULONG count, const CATID* catids) override {
    return Detach(clsid, false, count, catids);
  }
  HRESULT RegisterClassReqCategories(REFCLSID clsid, ULONG count, const CATID* catids) override {
    return Attach(clsid, true, count, catids);
  }
  HRESULT UnRegisterClassReqCategories(REFCLSID clsid, ULONG count, const CATID* catids) override {
    return Detach(clsid, true, count, catids);
  }

  HRESULT EnumClassesOfCategories(ULONG implementedCount, const CATID* implemented,
                                  ULONG requiredCount, const CATID* required,
                                  IEnumGUID** classes) override {
    if (HRESULT hr = com::CheckOut(classes); FAILED(hr)) return hr;
    // ULONG(-1) means no restriction rather than a length, so its array may be null.
    if ((implementedCount && implementedCount != ULONG(-1) && !implemented) ||
        (requiredCount && requiredCount != ULONG(-1) && !required))
      return E_INVALIDARG;
    std::vector<CLSID> candidates;
    // A class found in several categories becomes a candidate once, at the place where it was
    // first met.
    auto add = [&](const std::vector<CLSID>& list) {
      for (const CLSID& c : list)
        if (std::find(candidates.begin(), candidates.end(), c) == candidates.end())
          candidates.push_back(c);
    };
    // Without a list of implemented categories, the candidates come from every category under
    // "Component Categories"; names that are not GUIDs are passed over.
    if (implementedCount == ULONG(-1) || implementedCount == 0) {
      win::RegistryKey all = win::RegistryKey::Open(win::HKEY_CLASSES_ROOT, "Component Categories");
      for (const std::string& name : all.SubKeyNames())
        if (auto catid = ParseGuid(name)) add(ClassesOfCategory(*catid));
    } else {
      for (ULONG i = 0; i < implementedCount; ++i) add(ClassesOfCategory(implemented[i]));
    }
    std::vector<CLSID> result;
    // Gathering only brought in classes of at least one category; the full test of both lists is
    // made here.
    for (const CLSID& c : candidates)
      if (Qualifies(c, implementedCount, implemented, requiredCount, required)) result.push_back(c);
    ComPtr<GuidEnumerator> enumerator;
    if (HRESULT hr = MakeObject(&enumerator, std::move(result)); FAILED(hr)) return hr;
    *classes = enumerator.Detach();
    return S_OK;
  }

  HRESULT IsClassOfCategories(REFCLSID clsid, ULONG implementedCount, const CATID* implemented,
                              ULONG requiredCount, const CATID* required) override {
    return Qualifies(clsid, implementedCount, implemented, requiredCount, required) ? S_OK
                                                                                    : S_FALSE;
  }

  HRESULT GetCategoryDesc(REFCATID catid, LCID lcid, Bstr* description) override {
    if (HRESULT hr = com::CheckOut(description); FAILED(hr)) return hr;
    win::RegistryKey key = win::RegistryKey::Open(win::HKEY_CLASSES_ROOT, CategoryKey(catid));
    char name[16];
    // Only the exact locale is looked up: a description stored as "409" is not found for another
    // one.
    std::snprintf(name, sizeof name, "%x", static_cast<unsigned>(lcid));
    std::optional<std::string> text = key.IsOpen() ? key.GetString(name) : std::nullopt;
    if (!text) return static_cast<HRESULT>(0x80040160);  // CAT_E_NODESCRIPTION
    *description = Bstr(*text);
    return S_OK;
  }

 private:
  // Marks the class first and then, for an implemented category, adds it to the category's order
  // list. A failure returns at once and leaves the entries already written.
  HRESULT Attach(REFCLSID clsid, bool required, ULONG count, const CATID* catids) {
    if (count && !catids) return E_POINTER;
    for (ULONG i = 0; i < count; ++i) {
      win::RegistryKey key = win::RegistryKey::Create(win::HKEY_CLASSES_ROOT,
                                                      ClassCategoryKey(clsid, required, catids[i]));
      if (!key.IsOpen()) return Win32(key.Result());
      // Required categories keep no order list, so the class's key is all they need.
      if (required) continue;
      // Create rather than Open, so a class can be attached before its category has been
      // registered.
      win::RegistryKey category =
          win::RegistryKey::Create(win::HKEY_CLASSES_ROOT, CategoryKey(catids[i]));
      if (!category.IsOpen()) return Win32(category.Result());
      std::vector<std::string> order = ReadOrder(category);
      const std::string name = GuidToString(clsid);
      // Attaching a class again keeps its first place in the order and writes nothing.
      if (std::find(order.begin(), order.end(), name) == order.end()) {
        order.push_back(name);
        if (win::LONG code = WriteOrder(category, order)) return Win32(code);
      }
    }
    return S_OK;
  }

  // Undoes Attach: deletes the class's key and takes the class out of the category's order list. A
  // category whose key does not open is skipped, since there is no list to correct.
  HRESULT Detach(REFCLSID clsid, bool required, ULONG count, const CATID* catids) {
    if (count && !catids) return E_POINTER;
    for (ULONG i = 0; i < count; ++i) {
      win::RegistryDeleteTree(win::HKEY_CLASSES_ROOT, ClassCategoryKey(clsid, required, catids[i]));
      if (required) continue;
      // The shortened list is written back through this key, hence the full access.
      win::RegistryKey category = win::RegistryKey::Open(
          win::HKEY_CLASSES_ROOT, CategoryKey(catids[i]), win::KEY_ALL_ACCESS);
      if (!category.IsOpen()) continue;
      std::vector<std::string> order = ReadOrder(category);
      std::erase(order, GuidToString(clsid));
      WriteOrder(category, order);
    }
    // Remove the emptied parent keys, as unregistering leaves no trace.
    const std::string parent = "CLSID\\" + GuidToString(clsid) +
                               (required ? "\\Required Categories" : "\\Implemented Categories");
    win::RegistryKey left = win::RegistryKey::Open(win::HKEY_CLASSES_ROOT, parent);
    // The parent stays while another category of the class remains under it.
    if (left.IsOpen() && left.SubKeyNames().empty()) {
      left.Close();
      win::RegistryDeleteTree(win::HKEY_CLASSES_ROOT, parent);
    }
    return S_OK;
  }
};

// Steps through the classes of one category. SetCategory loads the list, and until it or Reset is
// called Next finds nothing.
class CategoryEnumeratorObject final : public ComObject<ICategoryClassEnumerator> {
 public:
  static constexpr GUID kClsid = CLSID_CategoryClassEnumerator;
  static constexpr const char* kDescription = "Category Class Enumerator";

  HRESULT SetCategory(REFCATID catid) override {
    catid_ = catid;
    return Reset();
  }
  HRESULT Reset() override {
    // Reads the registry again, so a reset also picks up classes attached or detached since,
    // unlike the reset of GuidEnumerator.
    classes_ = ClassesOfCategory(catid_);
    next_ = 0;
    return S_OK;
  }
  HRESULT Next(CLSID* clsid) override {
    if (HRESULT hr = com::CheckOut(clsid); FAILED(hr)) return hr;
    if (next_ >= classes_.size()) {
      *clsid = GUID_NULL;
      return S_FALSE;
    }
    *clsid = classes_[next_++];
    return S_OK;
  }

 private:
  CATID catid_ = GUID_NULL;
  std::vector<CLSID> classes_;
  size_t next_ = 0;
};

// Both classes are part of the platform: creatable from the start.
const bool kCategoriesRegistered = [] {
  // The class table is a function-local static, made on first use, so it is ready even while
  // static objects are still being initialized.
  RegisterClass(ClassInfoOf<CategoryManager>());
  RegisterClass(ClassInfoOf<CategoryEnumeratorObject>());
  return true;
}();

}  // namespace

// Lists the classes that implement a category: first those in the category's order list, then
// those found by scanning all class keys.
std::vector<CLSID> ClassesOfCategory(REFCATID catid) {
  // One look at the registry: its file is checked once, not at each of the hundreds of keys read.
  win::RegistryOperation look;
  std::vector<CLSID> out;
  win::RegistryKey key = win::RegistryKey::Open(win::HKEY_CLASSES_ROOT, CategoryKey(catid));
  for (const std::string& name : ReadOrder(key)) {
    std::optional<GUID> clsid = ParseGuid(name);
    // The class's own key decides: a name left in the order list after that key was removed is
    // dropped.
    if (clsid && HasCategory(*clsid, false, catid)) out.push_back(*clsid);
  }
  // A class's registration script may write its "Implemented Categories" key itself, as
  // registrar scripts do, without the manager: such classes follow, in key order.
  const win::RegistryKey classes = win::RegistryKey::Open(win::HKEY_CLASSES_ROOT, "CLSID");
  for (const std::string& name : classes.SubKeyNames()) {
    std::optional<GUID> clsid = ParseGuid(name);
    // The search of `out` keeps a class already listed by the first pass from appearing twice.
    if (clsid && std::find(out.begin(), out.end(), *clsid) == out.end() &&
        HasCategory(*clsid, false, catid))
      out.push_back(*clsid);
  }
  return out;
}

CategoryClassEnumerator::CategoryClassEnumerator(REFCATID catid)
    : classes_(ClassesOfCategory(catid)) {}

// Creates the next class that can be made and offers `iid`, passing over those that fail. With
// three classes of which the second fails, the calls give the first, the third, and then false.
bool CategoryClassEnumerator::CreateNext(REFIID iid, void** object, CLSID* clsid) {
  // Both results are cleared first, so a false return leaves no old pointer or identifier behind.
  if (object) *object = nullptr;
  if (clsid) *clsid = GUID_NULL;
  if (!object) return false;
  while (next_ < classes_.size()) {
    // Moving on before the attempt means that a class that fails is not tried again.
    const CLSID& candidate = classes_[next_++];
    if (SUCCEEDED(CoCreateInstance(candidate, nullptr, CLSCTX_ALL, iid, object)) && *object) {
      if (clsid) *clsid = candidate;
      return true;
    }
  }
  return false;
}

}  // namespace com
