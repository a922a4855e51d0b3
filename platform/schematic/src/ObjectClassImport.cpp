/*
 * Turns a feature class or table into an element type of an open project. The input objects are
 * first resolved to a project, a diagram type and an IDataset. ImportObjectClass then finds or
 * adds the data source for the class's workspace, creates the element type under a free name and
 * stores the source and class id in its named values. Failed COM calls and refusals leave these
 * functions as exceptions.
 */
#include "ObjectClassImport.h"

#include <filesystem>
#include <functional>

#include "DataSource.h"
#include "Member.h"
#include "ProjectRegistry.h"
#include "VxDataset.h"
#include "VxProject.h"
#include "gdb/CatalogInterfaces.h"
#include "gdb/DatasetInterfaces.h"
#include "geometry/Codes.h"
#include "schematic/Errors.h"
#include "schematic/UserDataKey.h"

namespace schematic {

namespace {

// `base`, else `base` with the first number from 1 that makes it free.
std::string FreeName(const std::string& base,
                     const std::function<bool(const std::string&)>& taken) {
  // With "Pipes" and "Pipes1" taken, the result is "Pipes2"; the bare name wins when it is free.
  if (!taken(base)) return base;
  for (int n = 1;; ++n)
    if (std::string name = base + std::to_string(n); !taken(name)) return name;
}

std::string PathOf(IDataWorkspace* workspace) {
  com::Bstr path;
  com::ThrowIfFailed(workspace->PathName(&path));
  return path.str();
}

// The project's geodatabase data source on the workspace's file, added when there is none.
com::ComPtr<IVxDataSource> DataSourceOf(VxProject& project, IDataWorkspace* workspace) {
  // Sources are matched by this path as plain text, so two spellings of one path count as
  // different files.
  const std::string path = PathOf(workspace);
  for (const auto& source : project.DataSourceItems()) {
    com::ComPtr<IUnknown> connection;
    // A data source that cannot be reached is no match.
    if (!dynamic_cast<DataSource*>(source.Get()) ||
        FAILED(source->Connection(connection.ReleaseAndGetAddressOf())))
      continue;
    // A connection that is not a data workspace has no path to compare and is passed over.
    auto other = connection.As<IDataWorkspace>();
    if (other && PathOf(other.Get()) == path) return source;
  }
  com::ComPtr<IVxDataSource> made;
  com::ThrowIfFailed(com::CreateInstance<VxDataSourceKind<6>>(
      nullptr, IVxDataSource::kIid, reinterpret_cast<void**>(made.ReleaseAndGetAddressOf())));
  // The file name without folder and extension is the base, so a path ending in "city.gdb" gives
  // "city", or "city1" when that name is in use.
  std::string name = FreeName(std::filesystem::path(path).stem().string(), [&](const auto& n) {
    return project.DataSourceNameTaken(n, nullptr);
  });
  com::ThrowIfFailed(made->SetName(name));
  com::ThrowIfFailed(made->SetConnectionString(path));
  com::ThrowIfFailed(made->SetConnection(workspace));
  com::ThrowIfFailed(made->SetAutoOpen(VARIANT_TRUE));
  // The source joins the project after its name, connection and auto-open flag are set, so a
  // failure in those steps throws before the project holds it.
  com::ThrowIfFailed(project.AddDataSource(made.Get()));
  return made;
}

}  // namespace

VxProject& OpenProjectOfDataset(IUnknown* dataset) {
  com::ComPtr<IVxDatasetIdentity> identity;
  // Offering the interface is not enough: the cast also demands this library's own VxDataset,
  // whose key finds the project in the registry.
  auto* own = dataset && SUCCEEDED(com::QueryTo(dataset, &identity))
                  ? dynamic_cast<VxDataset*>(identity.Get())
                  : nullptr;
  if (!own) Refuse(E_INVALIDARG, "The object is not a schematic dataset.");
  VxProject* project = ProjectRegistry::OpenProjectOf(own->Key());
  if (!project) Refuse(kVxNoDataset, "The schematic dataset's project is not open.");
  return *project;
}

com::ComPtr<IVxDiagramType> DiagramTypeNamed(VxProject& project, const std::string& name) {
  com::ComPtr<IVxDiagramType> diagramType;
  com::ThrowIfFailed(project.GetDiagramType(name, diagramType.ReleaseAndGetAddressOf()));
  // The lookup can succeed and still hand back null, so a missing type is tested apart from a
  // failed call.
  if (!diagramType) Refuse(E_INVALIDARG, "The project has no diagram type '" + name + "'.");
  return diagramType;
}

com::ComPtr<IDataset> ObjectClassOf(IUnknown* object) {
  com::ComPtr<IDataset> dataset;
  if (object && SUCCEEDED(com::QueryTo(object, &dataset))) return dataset;
  com::ComPtr<ICatalogObjectName> named;
  if (object && SUCCEEDED(com::QueryTo(object, &named))) {
    com::ComPtr<IName> name;
    com::ComPtr<IUnknown> opened;
    com::ThrowIfFailed(named->InternalObjectName(name.ReleaseAndGetAddressOf()));
    com::ThrowIfFailed(name->Open(opened.ReleaseAndGetAddressOf()));
    // A catalog name can open to other kinds of dataset, so the opened object must also offer
    // IObjectClassInfo.
    if (SUCCEEDED(com::QueryTo(opened.Get(), &dataset)) && opened.As<IObjectClassInfo>())
      return dataset;
  }
  Refuse(E_INVALIDARG, "The object is neither a feature class nor a table.");
}

LONG ElementKindOf(IDataset* objectClass) {
  // A table has no IFeatureClassInfo, so its shape stays null and it becomes a node, as point and
  // polygon classes do.
  int32_t shape = geometry::kGeometryNull;
  if (auto featureClass = com::ComPtr<IUnknown>(objectClass).As<IFeatureClassInfo>())
    com::ThrowIfFailed(featureClass->ShapeType(&shape));
  return shape == geometry::kGeometryPolyline ? kVxLink : kVxNode;
}

com::ComPtr<IVxElementType> ImportObjectClass(VxProject& project, IDataset* objectClass, LONG kind,
                                              IVxDiagramType* diagramType) {
  // An IDataset need not be a class or table; this is settled before the project is changed.
  auto info = com::ComPtr<IUnknown>(objectClass).As<IObjectClassInfo>();
  if (!info) Refuse(E_INVALIDARG, "The object is neither a feature class nor a table.");
  com::Bstr className;
  int32_t classId = 0;
  com::ComPtr<IDataWorkspace> workspace;
  com::ThrowIfFailed(objectClass->Name(&className));
  com::ThrowIfFailed(info->ObjectClassID(&classId));
  com::ThrowIfFailed(objectClass->Workspace(workspace.ReleaseAndGetAddressOf()));
  auto dataSource = DataSourceOf(project, workspace.Get());

  // The class name is tested against the project's element types, so importing "Roads" a second
  // time gives "Roads1".
  std::string name = FreeName(
      className.str(), [&](const std::string& n) { return project.FindElementType(n) != nullptr; });
  com::ComPtr<IVxElementType> elementType;
  com::ThrowIfFailed(project.CreateElementType(name, kind, nullptr, VARIANT_FALSE,
                                               elementType.ReleaseAndGetAddressOf()));
  auto values = elementType.As<IVxUserDataValues>();
  // These two values tie the element type to its class: the id is read together with the data
  // source stored beside it.
  com::ThrowIfFailed(
      values->SetValue(UserDataKey("_ObjectClassDS").Get(), com::Variant(dataSource)));
  com::ThrowIfFailed(values->SetValue(UserDataKey("_ObjectClassID").Get(), com::Variant(classId)));
  if (diagramType) com::ThrowIfFailed(diagramType->Associate(elementType.Get()));
  return elementType;
}

}  // namespace schematic
