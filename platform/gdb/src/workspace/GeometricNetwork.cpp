/*
 * Creates, opens and reads geometric networks, each stored as one row in gdb_items plus one row
 * per class in gdb_network_classes. Creation checks the name and the classes, writes the rows,
 * then returns the network through OpenGeometricNetwork, the same way an existing one is reached.
 * The object holds just its workspace and name; each count or class lookup reads the class names
 * from the database again.
 */
#include "workspace/GeometricNetwork.h"

#include "com/ComError.h"
#include "com/OutParam.h"
#include "database/ErrorSources.h"
#include "gdb/Database.h"
#include "gdb/DatasetContents.h"
#include "gdb/ResultCodes.h"
#include "gdb/Workspaces.h"
#include "tables/ObjectClass.h"

namespace gdb {

com::ComPtr<IDataset> CreateGeometricNetwork(IDataWorkspace* workspace, const std::string& name,
                                             const std::vector<std::string>& classNames) {
  std::shared_ptr<Database> db = ConnectionOf(workspace);
  // The search has no kind filter, so an item of another kind with the same name also blocks the
  // network.
  Statement exists = db->Prepare("SELECT 1 FROM gdb_items WHERE name = ?");
  exists.Bind(1, com::Variant(name));
  if (exists.Step())
    throw com::ComError(kNameExists, "The name '" + name + "' is in use", kGeodatabaseSource);
  // Every class is checked before anything is written.
  std::vector<std::string> exact;
  for (const std::string& className : classNames) {
    com::ComPtr<ObjectClass> opened = OpenObjectClass(workspace, className);
    if (!opened->Schema().IsFeatureClass())
      throw com::ComError(kObjectNotFound, "'" + className + "' is not a feature class",
                          kGeodatabaseSource);
    // The name from the opened schema is stored rather than the caller's spelling, so later
    // lookups use the class's own name.
    exact.push_back(opened->Schema().name);
  }
  db->Run("INSERT INTO gdb_items (name, kind) VALUES (?, ?)",
          {com::Variant(name), com::Variant(kDatasetGeometricNetwork)});
  // Positions start at 0 and follow the caller's order: classes A and B get 0 and 1, and
  // ClassNames sorts by position, so Class finds them at those same indexes.
  for (size_t i = 0; i < exact.size(); ++i)
    db->Run("INSERT INTO gdb_network_classes (network, position, class_name) VALUES (?, ?, ?)",
            {com::Variant(name), com::Variant(static_cast<int32_t>(i)), com::Variant(exact[i])});
  return com::ComPtr<IDataset>(
      OpenGeometricNetwork(com::ComPtr<IDataWorkspace>(workspace), name).Get());
}

com::ComPtr<GeometricNetwork> OpenGeometricNetwork(const com::ComPtr<IDataWorkspace>& workspace,
                                                   const std::string& name) {
  std::shared_ptr<Database> db = ConnectionOf(workspace.Get());
  // Filtering on kind keeps an item of another kind with this name from being opened as a network.
  Statement s = db->Prepare("SELECT name FROM gdb_items WHERE kind = ? AND name = ?");
  s.Bind(1, com::Variant(kDatasetGeometricNetwork));
  s.Bind(2, com::Variant(name));
  if (!s.Step())
    throw com::ComError(kObjectNotFound, "The geometric network '" + name + "' does not exist",
                        kGeodatabaseSource);
  com::ComPtr<GeometricNetwork> made;
  // The object takes its name from the row, and ClassNames later uses that name as the key into
  // gdb_network_classes.
  com::ThrowIfFailed(com::MakeObject(&made, workspace, s.Text(0)));
  return made;
}

GeometricNetwork::GeometricNetwork(com::ComPtr<IDataWorkspace> workspace, std::string name)
    : workspace_(std::move(workspace)), name_(std::move(name)) {}

HRESULT GeometricNetwork::Name(com::Bstr* name) {
  return com::Out(name, com::Bstr(name_));
}

HRESULT GeometricNetwork::Type(int32_t* type) {
  return com::Out(type, kDatasetGeometricNetwork);
}

HRESULT GeometricNetwork::Workspace(IDataWorkspace** workspace) {
  return com::Out(workspace, workspace_);
}

HRESULT GeometricNetwork::FullName(com::Bstr* fullName) {
  // The pointer is checked first because the lambda writes through it.
  if (HRESULT hr = com::CheckOut(fullName); FAILED(hr)) return hr;
  return com::ComCall(
      [&] { *fullName = com::Bstr(ConnectionOf(workspace_.Get())->Path() + "\\" + name_); });
}

// Nothing is cached, so a network object that stays open sees the class rows as they are at each
// call.
std::vector<std::string> GeometricNetwork::ClassNames() const {
  std::shared_ptr<Database> db = ConnectionOf(workspace_.Get());
  Statement s =
      db->Prepare("SELECT class_name FROM gdb_network_classes WHERE network = ? ORDER BY position");
  s.Bind(1, com::Variant(name_));
  std::vector<std::string> names;
  while (s.Step()) names.push_back(s.Text(0));
  return names;
}

HRESULT GeometricNetwork::ClassCount(int32_t* count) {
  if (HRESULT hr = com::CheckOut(count); FAILED(hr)) return hr;
  return com::ComCall([&] { *count = static_cast<int32_t>(ClassNames().size()); });
}

HRESULT GeometricNetwork::Class(int32_t index, IUnknown** featureClass) {
  return ClassOfList(workspace_.Get(), ClassNames(), index, featureClass);
}

HRESULT GeometricNetwork::ClassByID(int32_t id, IUnknown** featureClass) {
  return ClassOfListByID(workspace_.Get(), ClassNames(), id, "network", featureClass);
}

}  // namespace gdb
