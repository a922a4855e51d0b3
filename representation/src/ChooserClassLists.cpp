// The class lists of the choosers: every class of the model's effect or placement category,
// created once to learn its name and what it does with each input type.
#include <algorithm>
#include <array>

#include "ClassChoosers.h"
#include "RepresentationWalk.h"
#include "com/ComponentCategories.h"
#include "display/RepresentationCategories.h"
#include "ui/Application.h"
#include "ui/Constants.h"

namespace representation {
namespace {

// The position in this array is the index into `EffectLists::byInput` and into the `accepts` array
// of `BuildPlacementList`: input type 3 is at index 1, so its effects are in `byInput[1]` and its
// answer goes to `acceptsLine`. Reordering it means reordering those too.
constexpr std::array<ovraGeometryType, 3> kChooserInputTypes{1, 3, 4};

struct EffectLists {
  bool built = false;
  std::array<std::vector<EffectListEntry>, 3> byInput;
};

EffectLists& TheEffectLists() {
  static EffectLists lists;
  return lists;
}

std::vector<PlacementListEntry>& ThePlacementList() {
  static std::vector<PlacementListEntry> list;
  return list;
}

// The hourglass while the classes are created.
class WaitCursor {
 public:
  // The pointer in force is kept, not assumed to be the default, so a caller's own pointer comes
  // back when the build ends, by whichever way the scope is left.
  WaitCursor() : previous_(ui::App().MousePointer()) { ui::App().SetMousePointer(ui::vbHourglass); }
  ~WaitCursor() { ui::App().SetMousePointer(previous_); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  int16_t previous_;
};

// The classes implementing the category and requiring nothing else; none without the
// categories manager.
std::vector<CLSID> CategoryClasses(const CATID& category) {
  constexpr DWORD kInprocLocalOrRemote = 7;
  com::ComPtr<ICatInformation> categories;
  if (FAILED(quenta::QwCreateInstance(CLSID_StdComponentCategoriesMgr, nullptr,
                                      kInprocLocalOrRemote, ICatInformation::kIid,
                                      categories.ReleaseAndGetVoidAddress())) ||
      !categories)
    return {};
  com::ComPtr<IEnumGUID> classes;
  if (FAILED(categories->EnumClassesOfCategories(1, &category, 0, nullptr,
                                                 classes.ReleaseAndGetAddressOf())) ||
      !classes)
    return {};
  std::vector<CLSID> found;
  CLSID clsid;
  // One class is asked for per call, and any answer but S_OK with one class ends the loop. An
  // enumeration that breaks off midway therefore still yields the classes found before it.
  ULONG fetched = 0;
  while (classes->Next(1, &clsid, &fetched) == S_OK && fetched == 1) found.push_back(clsid);
  return found;
}

// The list name of a class's object; false when it has no attributes.
bool ListName(IUnknown* object, std::string* name) {
  const auto attributes = com::ComPtr<IUnknown>(object).As<IGraphicAttributes>();
  if (!attributes) return false;
  com::Bstr text;
  attributes->ClassName(&text);
  *name = text.str();
  return true;
}

// Ordinal comparison, as wcscmp: an upper-case initial sorts before a lower-case one.
bool NameBefore(const std::string& a, const std::string& b) {
  return a.compare(b) < 0;
}

void BuildEffectLists(EffectLists& lists) {
  const WaitCursor wait;
  for (const CLSID& clsid : CategoryClasses(display::CATID_GeometricEffects)) {
    const auto effect = CreateRunning<IGeometricEffect>(clsid);
    std::string name;
    // A registered class that cannot be created or has no attributes is passed over, so one bad
    // registration does not cost the chooser the others.
    if (!effect || !ListName(effect.Get(), &name)) continue;
    for (size_t i = 0; i < kChooserInputTypes.size(); ++i) {
      // Zero means no output for this input. It is set anew for each type, so a call that writes
      // nothing leaves the class out of that list. A class answering 4, 0 and 3 is listed for
      // input types 1 and 4 only.
      LONG output = 0;
      effect->OutputType(kChooserInputTypes[i], &output);
      if (output != 0) lists.byInput[i].push_back({name, clsid, output});
    }
  }
  // Grouped by output type first, then by name: (4, "A"), (1, "b"), (1, "C") becomes C, b, A.
  // Equal entries keep the order of the enumeration.
  for (auto& list : lists.byInput)
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
      return a.outputType != b.outputType ? a.outputType < b.outputType
                                          : NameBefore(a.name, b.name);
    });
}

void BuildPlacementList(std::vector<PlacementListEntry>& list) {
  const WaitCursor wait;
  for (const CLSID& clsid : CategoryClasses(display::CATID_MarkerPlacements)) {
    const auto placement = CreateRunning<IMarkerPlacement>(clsid);
    PlacementListEntry entry;
    if (!placement || !ListName(placement.Get(), &entry.name)) continue;
    entry.clsid = clsid;
    // The pointers lead into this pass's `entry`, so the answers must be written before the entry
    // is moved into the list.
    bool* const accepts[] = {&entry.acceptsPoint, &entry.acceptsLine, &entry.acceptsPolygon};
    for (size_t i = 0; i < kChooserInputTypes.size(); ++i) {
      VARIANT_BOOL answer = VARIANT_FALSE;
      placement->AcceptGeometryType(kChooserInputTypes[i], &answer);
      *accepts[i] = answer != VARIANT_FALSE;
    }
    // A placement that accepts none of the three types is still kept here; the dialog then shows
    // it under no group.
    list.push_back(std::move(entry));
  }
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& a, const auto& b) { return NameBefore(a.name, b.name); });
}

}  // namespace

// The reference is to a list that lives as long as the process, but its elements go when
// `ForgetChooserClassLists` runs.
const std::vector<EffectListEntry>& EffectList(ovraGeometryType inputType) {
  static const std::vector<EffectListEntry> kNoEffects;
  EffectLists& lists = TheEffectLists();
  if (!lists.built) {
    // Set before the build, so a call arriving while the classes are being created gets the lists
    // as they stand instead of starting a second build.
    lists.built = true;
    BuildEffectLists(lists);
  }
  // An input type outside the three gets the shared empty list, so the caller needs no check of
  // its own.
  const auto at = std::find(kChooserInputTypes.begin(), kChooserInputTypes.end(), inputType);
  return at == kChooserInputTypes.end() ? kNoEffects
                                        : lists.byInput[at - kChooserInputTypes.begin()];
}

const std::vector<PlacementListEntry>& PlacementList() {
  std::vector<PlacementListEntry>& list = ThePlacementList();
  if (list.empty()) BuildPlacementList(list);
  return list;
}

void ForgetChooserClassLists() {
  // Assigning a fresh value also clears `built`, without which `EffectList` would go on returning
  // empty lists.
  TheEffectLists() = EffectLists{};
  ThePlacementList().clear();
}

}  // namespace representation
