// Registers the creatable classes of the model in the process as the library loads.
#include "DataSource.h"
#include "Importers.h"
#include "ListClasses.h"
#include "VxCommand.h"
#include "VxDatasetConverter.h"
#include "VxFieldName.h"
#include "VxProject.h"
#include "VxQueryParameter.h"
#include "VxUserData.h"
#include "VxValueList.h"
#include "com/ClassDeclaration.h"
#include "com/ComError.h"
#include "gdb/Catalog.h"
#include "schematic/Classes.h"
#include "schematic/Datasets.h"

namespace schematic {
namespace {

// Does all its work in the constructor, which runs once for the single instance below during
// static initialisation. It first has the compiler compare class ids, then registers each
// creatable class, and last adds the catalog provider that opens, creates and lists schematic
// datasets.
struct Registrar {
  Registrar() {
    // These checks cost nothing at run time: the build stops if a class's own id drifts from the
    // constant of the same name that other code can use. A class added here with such a constant
    // needs both an assertion and a registration.
    static_assert(VxProject::kClsid == kClsidVxProject);
    static_assert(VxFieldNameList::kClsid == kClsidVxFieldNameList);
    static_assert(VxFieldName::kClsid == kClsidVxFieldName);
    static_assert(VxAttributeList::kClsid == kClsidVxAttributeList);
    static_assert(VxQueryParameters::kClsid == kClsidVxQueryParameters);
    static_assert(VxElementTypeSet::kClsid == kClsidVxElementTypeSet);
    static_assert(VxDiagramTypeSet::kClsid == kClsidVxDiagramTypeSet);
    static_assert(VxSubSymbolList::kClsid == kClsidVxSubSymbolList);
    static_assert(VxQueryParameter::kClsid == kClsidVxQueryParameter);
    static_assert(VxUserData::kClsid == kClsidVxUserData);
    static_assert(VxValueList::kClsid == kClsidVxValueList);
    static_assert(VxDatasetConverter::kClsid == kClsidVxDatasetConverter);
    static_assert(VxCommand::kClsid == kClsidVxCommand);
    static_assert(VxEditorTool::kClsid == kClsidVxEditorTool);
    com::RegisterClass(com::ClassInfoOf<VxProject>());
    com::RegisterClass(com::ClassInfoOf<VxFieldNameList>());
    com::RegisterClass(com::ClassInfoOf<VxFieldName>());
    com::RegisterClass(com::ClassInfoOf<VxAttributeList>());
    com::RegisterClass(com::ClassInfoOf<VxQueryParameters>());
    com::RegisterClass(com::ClassInfoOf<VxQueryParameter>());
    com::RegisterClass(com::ClassInfoOf<VxValueList>());
    com::RegisterClass(com::ClassInfoOf<VxElementTypeSet>());
    com::RegisterClass(com::ClassInfoOf<VxDiagramTypeSet>());
    com::RegisterClass(com::ClassInfoOf<VxSubSymbolList>());
    com::RegisterClass(com::ClassInfoOf<VxUserData>());
    com::RegisterClass(com::ClassInfoOf<VxDatasetConverter>());
    com::RegisterClass(com::ClassInfoOf<VxCommand>());
    com::RegisterClass(com::ClassInfoOf<VxEditorTool>());
    // Each number makes a distinct class from the one template, so each of the 8 kinds needs its
    // own registration.
    com::RegisterClass(com::ClassInfoOf<VxDataSourceKind<1>>());
    com::RegisterClass(com::ClassInfoOf<VxDataSourceKind<2>>());
    com::RegisterClass(com::ClassInfoOf<VxDataSourceKind<3>>());
    com::RegisterClass(com::ClassInfoOf<VxDataSourceKind<4>>());
    com::RegisterClass(com::ClassInfoOf<VxDataSourceKind<5>>());
    com::RegisterClass(com::ClassInfoOf<VxDataSourceKind<6>>());
    com::RegisterClass(com::ClassInfoOf<VxDataSourceKind<7>>());
    com::RegisterClass(com::ClassInfoOf<VxDataSourceKind<8>>());
    com::RegisterClass(com::ClassInfoOf<VxFeatureLayerImporter>());
    com::RegisterClass(com::ClassInfoOf<VxObjectImporter>());
    // "<geodatabase>\<dataset name>" names a schematic dataset in the catalog.
    gdb::RegisterCatalogProvider(
        {gdb::kCategorySchematicDataset,
         [](IDataWorkspace* workspace, const std::string& name) -> com::ComPtr<IUnknown> {
           // A ComError while opening becomes a null result; other exceptions pass through. The
           // creating callback below has no such catch, so its errors reach the caller.
           try {
             return com::ComPtr<IUnknown>(OpenDataset(workspace, name).Get());
           } catch (const com::ComError&) {
             return nullptr;
           }
         },
         [](IDataWorkspace* workspace, const std::string& name) { CreateDataset(workspace, name); },
         ListDatasets});
  }
};

// Nothing uses this object by name; it exists for its constructor. The language does not fix its
// order against statics in other source files, so the constructor must not depend on those being
// ready.
const Registrar registrar;

}  // namespace
}  // namespace schematic
