/*
 * Turns feature classes and other object classes into element types of the open project, by two
 * routes that both end in ImportObjectClass. One asks for catalog paths through an editor and
 * takes the kind from each layer; the other is handed an object and a kind by its caller. Both
 * first find the project from the dataset and then the diagram type by name.
 */
#include "Importers.h"

#include <optional>
#include <sstream>
#include <vector>

#include "Member.h"
#include "ObjectClassImport.h"
#include "VxProject.h"
#include "gdb/Catalog.h"
#include "gdb/DatasetInterfaces.h"
#include "ui/CommonDialog.h"
#include "ui/MessageBox.h"

namespace schematic {

namespace {

constexpr const char* kImportFromFeatureLayersTitle = "Import From Feature Layers";
constexpr const char* kNoFeatureLayersText =
    "There are no feature layers to import from: no map is open here.\n\nImport From Feature "
    "Classes/Tables makes element types of the feature classes and tables of a geodatabase.";

// The feature class a catalog path names, or null.
com::ComPtr<IDataset> FeatureClassAt(const std::string& path) {
  // A path may resolve to several objects; the first in the feature class category wins. A path
  // that yields only other categories gives null.
  for (const auto& object : gdb::ResolveCatalogPath(path)) {
    com::Bstr category;
    com::ThrowIfFailed(object->Category(&category));
    if (category.str() == gdb::kCategoryFeatureClass) return ObjectClassOf(object.Get());
  }
  return nullptr;
}

}  // namespace

HRESULT VxFeatureLayerImporter::Import(LONG ownerWindow, IUnknown* dataset,
                                       const com::Bstr& diagramTypeName, VARIANT_BOOL* imported) {
  return Member("IVxFeatureImporter.Import", [&] {
    com::RequireOut(imported);
    *imported = VARIANT_FALSE;
    VxProject& project = OpenProjectOfDataset(dataset);
    // Looked up before the editor runs, so if this throws the user has not been asked for
    // anything.
    auto diagramType = DiagramTypeNamed(project, diagramTypeName.str());
    // The layers are those of the map the host application shows; standing alone there is
    // none, which a person on a display is told.
    ui::EditorInputs inputs;
    inputs.window = [](ui::WindowHandle) -> std::optional<ui::EditorAnswer> {
      ui::MsgBox(kNoFeatureLayersText, ui::vbInformation, kImportFromFeatureLayersTitle);
      return ui::EditorAnswer{};
    };
    ui::EditorAnswer answer =
        ui::RunOutsideEditor(kFeatureLayerImporterEditor, "Diagram type: " + diagramTypeName.str(),
                             static_cast<ui::WindowHandle>(ownerWindow), inputs);
    if (!answer.accepted) return;
    // Every layer is found before any element type is made, so a wrong one changes nothing.
    std::vector<com::ComPtr<IDataset>> layers;
    // One path per line. "A\r\n\r\nB" is read as "A\r", "\r" and "B": the first is trimmed to "A",
    // the second becomes empty and is skipped, and two layers remain.
    std::istringstream lines(answer.value);
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty()) continue;
      auto layer = FeatureClassAt(line);
      if (!layer) Refuse(E_INVALIDARG, "'" + line + "' names no feature class.");
      layers.push_back(layer);
    }
    for (const auto& layer : layers)
      ImportObjectClass(project, layer.Get(), ElementKindOf(layer.Get()), diagramType.Get());
    // Reached only after each import has returned. An accepted answer with nothing but blank lines
    // gives false.
    PutBool(imported, !layers.empty());
  });
}

HRESULT VxObjectImporter::Import(IUnknown* object, IUnknown* dataset,
                                 const com::Bstr& diagramTypeName, VARIANT_BOOL associate,
                                 LONG kind) {
  return Member("IObjectImporter.Import", [&] {
    VxProject& project = OpenProjectOfDataset(dataset);
    auto diagramType = DiagramTypeNamed(project, diagramTypeName.str());
    // The diagram type is looked up even when associate is false, but then null is passed on. The
    // temporary from ObjectClassOf lives until the call ends, so its raw pointer stays valid
    // throughout.
    ImportObjectClass(project, ObjectClassOf(object).Get(), kind,
                      associate ? diagramType.Get() : nullptr);
  });
}

}  // namespace schematic
