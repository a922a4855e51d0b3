/*
 * Closes the current project and fills a combo with the project's layout algorithms, choosing the
 * default one. The helpers that read the project throw on failure, and the filler wraps its steps
 * in IgnoringFailures, so a failed step loses its own result while the later steps still run.
 */
#include "foundation/VexloUtilsExt.h"

#include "com/ClassIdentifier.h"
#include "com/VbError.h"
#include "foundation/DatasetManager.h"
#include "foundation/IgnoringFailures.h"
#include "foundation/Start.h"
#include "schematic/LayoutInterfaces.h"
#include "ui/ComboBox.h"
#include "win/Text.h"

namespace designer::VexloUtilsExt {

namespace {

// A returned list is never null: a missing project, a project without the layout interface and a
// null list all throw.
com::ComPtr<IVxLayoutAlgorithmList> ProjectAlgorithms() {
  if (!Start::Program().g_oProject) throw com::VbError(com::kVbObjectNotSet);
  auto layout = Start::Program().g_oProject.As<IVxProjectLayout>();
  if (!layout) throw com::VbError(com::kVbTypeMismatch);
  com::ComPtr<IVxLayoutAlgorithmList> list;
  com::ThrowIfFailed(layout->LayoutAlgorithms(list.ReleaseAndGetAddressOf()));
  if (!list) throw com::VbError(com::kVbObjectNotSet);
  return list;
}

std::string NameOf(IVxLayoutAlgorithm& algorithm) {
  com::Bstr name;
  com::ThrowIfFailed(algorithm.Name(&name));
  return name.str();
}

bool IsDefault(IVxLayoutAlgorithm& algorithm) {
  com::ComPtr<IClassIdentifier> clsid;
  com::ThrowIfFailed(algorithm.ClassID(clsid.ReleaseAndGetAddressOf()));
  if (!clsid) throw com::VbError(com::kVbObjectNotSet);
  com::Variant text;
  com::ThrowIfFailed(clsid->Value(&text));
  return win::EqualsNoCase(com::ToText(text), kDefaultLayoutAlgorithm);
}

}  // namespace

void CloseProject() {
  if (Start::Program().g_oSchematicObjectMgr)
    Start::Program().g_oSchematicObjectMgr->CloseCurrentProject();
}

// Returns the entry count, one past the last index, when nothing matches. The filler relies on
// this to fall back to the first entry.
int32_t FindEntryIgnoringCase(const ui::ComboBox& combo, const std::string& name) {
  const int32_t count = combo.ListCount();
  for (int32_t i = 0; i < count; ++i) {
    if (win::EqualsNoCase(combo.List(i), name)) return i;
  }
  return count;
}

void FillLayoutAlgorithmCombo(ui::ComboBox& combo, bool addEmpty) {
  IgnoringFailures("clearing the list", [&] { combo.Clear(); });
  if (addEmpty) IgnoringFailures("adding the empty entry", [&] { combo.AddItem(""); });
  com::ComPtr<IVxLayoutAlgorithmList> algorithms;
  IgnoringFailures("reading the algorithms", [&] { algorithms = ProjectAlgorithms(); });
  LONG count = 0;
  if (algorithms)
    IgnoringFailures("counting the algorithms",
                     [&] { com::ThrowIfFailed(algorithms->Count(&count)); });
  // A sorted combo moves entries as later ones arrive: the default is found by name at the end.
  com::ComPtr<IVxLayoutAlgorithm> defaultAlgorithm;
  // Stays 0 when no default turns up, which selects the empty entry if one was added to an
  // unsorted combo.
  int32_t index = 0;
  for (LONG i = 1; i <= count; ++i) {
    // Each algorithm is guarded on its own. If its name cannot be read it is skipped; if only its
    // class id fails, the name is already listed but cannot become the default.
    IgnoringFailures("listing an algorithm", [&] {
      com::ComPtr<IVxLayoutAlgorithm> algorithm;
      com::ThrowIfFailed(algorithms->Item(i, algorithm.ReleaseAndGetAddressOf()));
      if (!algorithm) throw com::VbError(com::kVbObjectNotSet);
      combo.AddItem(NameOf(*algorithm));
      if (!IsDefault(*algorithm)) return;
      if (combo.Sorted()) {
        defaultAlgorithm = algorithm;
      } else {
        // Later entries do not move this one in an unsorted combo. With an empty entry first and
        // the default listed second, the index is 2.
        index = combo.NewIndex();
      }
    });
  }
  if (combo.Sorted() && defaultAlgorithm) {
    IgnoringFailures("finding the default",
                     [&] { index = FindEntryIgnoringCase(combo, NameOf(*defaultAlgorithm)); });
  }
  IgnoringFailures("choosing the entry", [&] {
    // An index past the end falls back to entry 0, and an empty combo gets no selection.
    if (index < combo.ListCount()) {
      combo.SetListIndex(index);
    } else if (combo.ListCount() > 0) {
      combo.SetListIndex(0);
    }
  });
}

}  // namespace designer::VexloUtilsExt
