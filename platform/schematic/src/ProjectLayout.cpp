// VxProject: its layout algorithms, one object per class of their category,
// kept for the project's life so that their flags and parameters stay.
#include <algorithm>

#include "LayoutAlgorithms.h"
#include "ObjectList.h"
#include "VxProject.h"
#include "com/ClassRegistry.h"
#include "com/ComponentCategories.h"
#include "win/Text.h"

namespace schematic {
namespace {

// Needed as a named array because it serves as a template argument.
inline constexpr char kLayoutAlgorithmListName[] = "IVxLayoutAlgorithmList";
using LayoutAlgorithmList =
    ObjectList<IVxLayoutAlgorithmList, IVxLayoutAlgorithm, kLayoutAlgorithmListName>;

}  // namespace

// The classes of the category in registration order; a class that cannot be
// created is left out.
std::vector<com::ComPtr<IVxLayoutAlgorithm>> VxProject::CurrentAlgorithms() {
  // The list is rebuilt on each call from the classes registered now. An object already made for a
  // class is carried over by its CLSID, which is what preserves its settings.
  std::vector<std::pair<CLSID, com::ComPtr<IVxLayoutAlgorithm>>> now;
  for (const CLSID& clsid : com::ClassesOfCategory(kCatidLayoutAlgorithms)) {
    auto kept = std::find_if(algorithms_.begin(), algorithms_.end(),
                             [&](const auto& a) { return a.first == clsid; });
    com::ComPtr<IVxLayoutAlgorithm> algorithm;
    if (kept != algorithms_.end())
      algorithm = kept->second;
    else if (FAILED(com::CreateObject(clsid, &algorithm)))
      continue;
    now.emplace_back(clsid, algorithm);
  }
  // Replacing the whole vector also releases the project's hold on algorithms whose class has left
  // the category. If such a class comes back, it starts with a new object and fresh settings.
  algorithms_ = std::move(now);
  std::vector<com::ComPtr<IVxLayoutAlgorithm>> out;
  for (const auto& a : algorithms_) out.push_back(a.second);
  return out;
}

HRESULT VxProject::LayoutAlgorithms(IVxLayoutAlgorithmList** algorithms) {
  return Member("IVxProjectLayout.LayoutAlgorithms",
                [&] { HandOutList<LayoutAlgorithmList>(CurrentAlgorithms(), algorithms); });
}

// Compares the text of each algorithm's class identifier with the one asked for, ignoring case.
// The search goes through CurrentAlgorithms, so looking up one algorithm may create those of the
// category that do not exist yet.
HRESULT VxProject::GetLayoutAlgorithm(const com::Bstr& classId, IVxLayoutAlgorithm** algorithm) {
  return Member("IVxProjectLayout.GetLayoutAlgorithm", [&] {
    com::ComPtr<IVxLayoutAlgorithm> found;
    for (auto& candidate : CurrentAlgorithms()) {
      com::ComPtr<IClassIdentifier> id;
      // An algorithm that cannot give its identifier ends the whole lookup with that error, even
      // if a later one would match.
      com::ThrowIfFailed(candidate->ClassID(id.ReleaseAndGetAddressOf()));
      com::Variant text;
      com::ThrowIfFailed(id->Value(&text));
      if (win::EqualsNoCase(com::ToText(text), classId.str())) {
        found = candidate;
        break;
      }
    }
    // With no match, found is still null here and goes to PutObject as it is, without a refusal.
    return PutObject(algorithm, found);
  });
}

HRESULT VxProject::AlgorithmEditor(IVxAlgorithmEditor** editor) {
  return Member("IVxProjectLayout.AlgorithmEditor", [&] {
    // Unlike the algorithms, the editor is not kept: each call makes a new one. The qualified name
    // is needed because the method's own name hides the class.
    com::ComPtr<schematic::AlgorithmEditor> made;
    com::ThrowIfFailed(com::MakeObject(&made));
    return PutObject(editor, made);
  });
}

}  // namespace schematic
