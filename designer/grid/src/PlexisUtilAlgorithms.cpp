// PlexisUtil: a diagram type's layout algorithm list "_Algos", built from the project's layout
// algorithms or read back from its stored form, and the look-up of an algorithm by name.
//
// Stored form (written by the dataset manager): for entries k = 1..n in list order, two values
// each, "<AlgoCLSID>" = the entry's settings, then "k" = the AlgoCLSID text. Reading takes the
// names and values at the 0-based positions 0, 2, 4, ...
#include <algorithm>

#include "ComponentCategory.h"
#include "EntryList.h"
#include "NamedValueStore.h"
#include "com/VbError.h"
#include "foundation/BuilderAlgoProxy.h"
#include "foundation/FailureBox.h"
#include "foundation/ListEntry.h"
#include "foundation/Start.h"
#include "foundation/Utilitaires.h"
#include "grid/PlexisUtil.h"
#include "grid/PlexisUtilBuilders.h"
#include "schematic/DatasetInterfaces.h"
#include "schematic/LayoutInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "win/Text.h"

namespace designer::PlexisUtil {

namespace {

// One layout algorithm of the project with what the list needs of it.
struct Algorithm {
  com::ComPtr<IVxLayoutAlgorithm> object;
  std::string name;
  std::string clsid;
};

std::string NameOf(IVxLayoutAlgorithm* algorithm) {
  com::Bstr name;
  com::ThrowIfFailed(algorithm->Name(&name));
  return name.str();
}

std::vector<Algorithm> LayoutAlgorithmsOf(IVxProject* project) {
  if (!project) throw com::VbError(com::kVbObjectNotSet);
  com::ComPtr<IVxProjectLayout> layout = com::ComPtr<IVxProject>(project).As<IVxProjectLayout>();
  if (!layout) throw com::VbError(com::kVbTypeMismatch);
  com::ComPtr<IVxLayoutAlgorithmList> list;
  com::ThrowIfFailed(layout->LayoutAlgorithms(list.ReleaseAndGetAddressOf()));
  LONG count = 0;
  com::ThrowIfFailed(list->Count(&count));
  std::vector<Algorithm> algorithms;
  for (LONG i = 1; i <= count; ++i) {
    Algorithm algorithm;
    com::ThrowIfFailed(list->Item(i, algorithm.object.ReleaseAndGetAddressOf()));
    algorithm.name = NameOf(algorithm.object.Get());
    com::ComPtr<IClassIdentifier> clsid;
    com::ThrowIfFailed(algorithm.object->ClassID(clsid.ReleaseAndGetAddressOf()));
    algorithm.clsid = ClassIdText(clsid.Get());
    algorithms.push_back(std::move(algorithm));
  }
  return algorithms;
}

// The layout algorithms of the project that owns the diagram type.
std::vector<Algorithm> ProjectAlgorithms(IUnknown* diagramType) {
  auto objectType = As<IVxObjectType>(diagramType);
  if (!objectType) throw com::VbError(com::kVbTypeMismatch);
  com::ComPtr<IVxProject> project;
  com::ThrowIfFailed(objectType->Project(project.ReleaseAndGetAddressOf()));
  return LayoutAlgorithmsOf(project.Get());
}

void SetParameterValue(IPropertySet* settings, IVxAlgorithmParameters* parameters,
                       const std::string& name) {
  com::Variant value;
  com::ThrowIfFailed(parameters->GetParameter(com::Bstr(name), &value));
  com::ThrowIfFailed(settings->SetValue(com::Bstr(name), value));
}

// A new entry for an algorithm offering parameters, or none. "Enabled" is the algorithm's own
// flag unless `enabled` says otherwise.
com::ComPtr<BuilderAlgoProxy> MakeEntry(const Algorithm& algorithm, std::optional<bool> enabled) {
  auto parameters = algorithm.object.As<IVxAlgorithmParameters>();
  if (!parameters) return nullptr;
  if (!enabled) {
    VARIANT_BOOL own = VARIANT_FALSE;
    com::ThrowIfFailed(algorithm.object->Enabled(&own));
    enabled = own != VARIANT_FALSE;
  }
  const auto names = ParameterNames(parameters.Get());
  com::ComPtr<BuilderAlgoProxy> entry;
  com::ThrowIfFailed(com::MakeObject(&entry));
  IPropertySet* settings = entry->PropertySet().Get();
  com::ThrowIfFailed(
      settings->SetValue("Enabled", com::Variant(static_cast<int16_t>(*enabled ? 1 : 0))));
  com::ThrowIfFailed(
      settings->SetValue("Overridable", com::Variant(static_cast<int16_t>(names ? 1 : 0))));
  com::ThrowIfFailed(settings->SetValue("AlgoName", com::Variant(algorithm.name)));
  entry->SetAlgoCLSID(algorithm.clsid);
  if (names) {
    for (const std::string& name : *names) SetParameterValue(settings, parameters.Get(), name);
  }
  return entry;
}

// Adds the algorithm's parameters that the settings lack, with their current values; what the
// settings hold stays. Names compare as the property set compares them, ignoring case.
void AddMissingParameters(IPropertySet* settings, const Algorithm& algorithm) {
  auto parameters = algorithm.object.As<IVxAlgorithmParameters>();
  if (!parameters) return;
  const auto names = ParameterNames(parameters.Get());
  if (!names) return;
  for (const std::string& name : *names) {
    com::Variant held;
    if (FAILED(settings->GetValue(com::Bstr(name), &held))) {
      SetErrorInfo(0, nullptr);
      SetParameterValue(settings, parameters.Get(), name);
    }
  }
}

void Append(ICollection* list, const com::ComPtr<BuilderAlgoProxy>& entry) {
  com::ThrowIfFailed(list->Add(com::Variant(entry), {}, {}, {}));
}

std::vector<com::ComPtr<BuilderAlgoProxy>> Entries(ICollection* list) {
  LONG count = 0;
  com::ThrowIfFailed(list->Count(&count));
  std::vector<com::ComPtr<BuilderAlgoProxy>> entries;
  for (LONG i = 1; i <= count; ++i) {
    com::Variant item;
    com::ThrowIfFailed(list->Item(com::Variant(int32_t{i}), &item));
    auto entry = EntryFrom<BuilderAlgoProxy>(item);
    if (!entry) throw com::VbError(com::kVbTypeMismatch);
    entries.push_back(entry);
  }
  return entries;
}

// The stored entries, in stored order: the count is half the values, a half rounded to even.
std::vector<com::ComPtr<BuilderAlgoProxy>> ReadStoredEntries(IPropertySet* stored) {
  com::Variant names, values;
  com::ThrowIfFailed(stored->GetAllValues(&names, &values));
  const uint32_t valueCount = values.parray ? values.parray->ElementCount() : 0;
  const int32_t count = com::ToInt32(com::Variant(valueCount / 2.0));
  std::vector<com::ComPtr<BuilderAlgoProxy>> entries;
  for (int32_t k = 0; k < count; ++k) {
    const auto at = static_cast<uint32_t>(2 * k);
    auto settings = As<IPropertySet>(values.parray->At(at).punkVal.Get());
    if (!settings) throw com::VbError(com::kVbTypeMismatch);
    com::ComPtr<BuilderAlgoProxy> entry;
    com::ThrowIfFailed(com::MakeObject(&entry));
    entry->SetAlgoCLSID(com::ToText(names.parray->At(at)));
    entry->SetPropertySet(settings.Get());
    entries.push_back(entry);
  }
  return entries;
}

// Whether a stored entry names a class that is a layout algorithm of that name.
bool IsPresentByName(const std::vector<com::ComPtr<BuilderAlgoProxy>>& stored,
                     const std::string& name) {
  return std::any_of(stored.begin(), stored.end(), [&](const auto& entry) {
    auto object = Utilitaires::CreateObjectFromClsid(entry->AlgoCLSID());
    auto algorithm = object.template As<IVxLayoutAlgorithm>();
    return algorithm && NameOf(algorithm.Get()) == name;
  });
}

}  // namespace

std::optional<std::vector<std::string>> ParameterNames(IVxAlgorithmParameters* parameters) {
  com::ComPtr<IVxNamedItemList> names;
  com::ThrowIfFailed(parameters->ParameterNames(names.ReleaseAndGetAddressOf()));
  if (!names) return std::nullopt;
  LONG count = 0;
  com::ThrowIfFailed(names->Count(&count));
  std::vector<std::string> out;
  for (LONG i = 1; i <= count; ++i) {
    com::ComPtr<IVxNamedItem> item;
    com::ThrowIfFailed(names->Item(i, item.ReleaseAndGetAddressOf()));
    com::Bstr name;
    com::ThrowIfFailed(item->Name(&name));
    out.push_back(name.str());
  }
  return out;
}

com::ComPtr<ICollection> GetAlgos(IUnknown* diagramType) {
  if (!diagramType) return nullptr;
  if (auto algos = ReadEntryList(diagramType, kAlgos)) return algos;
  try {
    InitAlgos(diagramType);
  } catch (const std::exception&) {
    SetErrorInfo(0, nullptr);
  }
  return ReadEntryList(diagramType, kAlgos);
}

void InitAlgos(IUnknown* diagramType) {
  const auto algorithms = ProjectAlgorithms(diagramType);
  std::vector<std::string> names;
  for (const Algorithm& algorithm : algorithms) {
    if (std::find(names.begin(), names.end(), algorithm.name) != names.end()) continue;
    // Ordinal: byte order of the texts.
    names.insert(std::upper_bound(names.begin(), names.end(), algorithm.name), algorithm.name);
  }
  auto list = NewEntryList();
  for (const std::string& name : names) {
    for (const Algorithm& algorithm : algorithms) {
      if (algorithm.name != name) continue;
      if (auto entry = MakeEntry(algorithm, std::nullopt)) Append(list.Get(), entry);
    }
  }
  StoreEntryList(diagramType, kAlgos, list.Get());
}

void LoadAlgos(IUnknown* diagramType) {
  auto diagramClass = GetDiagramClass(diagramType);
  if (!diagramClass) return;
  auto storedAlgorithms = diagramClass.As<IVxStoredAlgorithms>();
  if (!storedAlgorithms) throw com::VbError(com::kVbTypeMismatch);
  com::ComPtr<IPropertySet> stored;
  com::ThrowIfFailed(storedAlgorithms->Algorithms(stored.ReleaseAndGetAddressOf()));
  if (!stored) {
    InitAlgos(diagramType);
    return;
  }
  const auto storedEntries = ReadStoredEntries(stored.Get());
  auto list = NewEntryList();
  for (const auto& entry : storedEntries) Append(list.Get(), entry);

  const auto algorithms = ProjectAlgorithms(diagramType);
  for (const Algorithm& algorithm : algorithms) {
    if (IsPresentByName(storedEntries, algorithm.name)) {
      // Class id texts compare ignoring case: another algorithm's entry is never touched, and
      // an algorithm that no entry carries is one new to the list.
      const auto entries = Entries(list.Get());
      auto own = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) {
        return win::EqualsNoCase(entry->AlgoCLSID(), algorithm.clsid);
      });
      if (own != entries.end()) {
        AddMissingParameters((*own)->PropertySet().Get(), algorithm);
        continue;
      }
    }
    if (auto entry = MakeEntry(algorithm, true)) Append(list.Get(), entry);
  }

  const auto entries = Entries(list.Get());
  for (LONG i = static_cast<LONG>(entries.size()); i >= 1; --i) {
    const std::string& clsid = entries[static_cast<size_t>(i) - 1]->AlgoCLSID();
    const bool inProject = std::any_of(algorithms.begin(), algorithms.end(), [&](const auto& a) {
      return win::EqualsNoCase(a.clsid, clsid);
    });
    if (!inProject) com::ThrowIfFailed(list->Remove(com::Variant(int32_t{i})));
  }
  StoreEntryList(diagramType, kAlgos, list.Get());
}

void MoveAlgo(IUnknown* diagramType, int16_t source, int16_t target) {
  auto algos = GetAlgos(diagramType);
  if (!algos) throw com::VbError(com::kVbObjectNotSet);
  MoveEntry(algos.Get(), source, target);
}

com::ComPtr<IClassIdentifier> AlgorithmNameToCLSID(const std::string& name) {
  try {
    for (const Algorithm& algorithm : LayoutAlgorithmsOf(Start::Program().g_oProject.Get())) {
      if (!win::EqualsNoCase(algorithm.name, name)) continue;
      com::ComPtr<com::ClassIdentifier> clsid;
      com::ThrowIfFailed(com::MakeObject(&clsid));
      com::ThrowIfFailed(clsid->SetValue(com::Variant(algorithm.clsid)));
      return clsid;
    }
  } catch (const std::exception& failure) {
    ShowFailureBox(failure, FailureTitle(15008, "PlexisUtil.AlgorithmNameToCLSID"));
  }
  return nullptr;
}

}  // namespace designer::PlexisUtil
