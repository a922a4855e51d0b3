// The representation rule panel on a feature class of a geodatabase, a file or a server's schema
// named by its connection: the representation class found through the geodatabase's
// representation extension, as an editing host finds it.
#include <ostream>

#include "Commands.h"
#include "HostFailure.h"
#include "RulesWindow.h"
#include "com/ComError.h"
#include "display/ClassIds.h"
#include "display/RepresentationCategories.h"
#include "gdb/DatasetInterfaces.h"
#include "gdb/Engines.h"
#include "gdb/WorkspaceInterfaces.h"
#include "gdb/Workspaces.h"

namespace pagehost {
namespace {

com::ComPtr<IRepresentationClass> FindRepresentationClass(const std::vector<std::string>& args) {
  const std::string& path = args[0];
  if (gdb::GeodatabaseOf(path).engine.namesFile) RequireFileToOpen("geodatabase", path);
  com::ComPtr<IDataWorkspace> workspace;
  try {
    workspace = gdb::OpenWorkspace(path);
  } catch (const com::ComError& failure) {
    throw HostFailure(failure.Description());
  }
  com::ComPtr<IFeatureClass> featureClass;
  const auto features = workspace.As<IFeatureWorkspace>();
  if (!features ||
      features->OpenFeatureClass(com::Bstr(args[1]), featureClass.ReleaseAndGetAddressOf()) !=
          S_OK ||
      !featureClass)
    throw HostFailure("the geodatabase " + path + " holds no feature class named " + args[1]);
  com::ComPtr<IUnknown> extension;
  const auto manager = workspace.As<IWorkspaceExtensionManager>();
  if (!manager || FAILED(manager->FindExtension(display::kClsidRepresentationWorkspaceExtension,
                                                extension.ReleaseAndGetAddressOf())))
    throw HostFailure("cannot read the representations of " + path);
  std::vector<com::ComPtr<IRepresentationClass>> classes;
  if (auto representations = extension.As<IRepresentationWorkspaceExtension>())
    representations->FeatureClassRepresentations(featureClass.Get(), &classes);
  for (const auto& repClass : classes) {
    com::Bstr name;
    repClass->Name(&name);
    if (args.size() < 3 || name.str() == args[2]) return repClass;
  }
  if (args.size() < 3) throw HostFailure("the feature class " + args[1] + " has no representation");
  throw HostFailure("the feature class " + args[1] + " has no representation named " + args[2]);
}

}  // namespace

int RunRulePanel(const std::vector<std::string>& args, std::ostream& out) {
  const com::ComPtr<IRepresentationClass> repClass = FindRepresentationClass(args);
  // The choosers list the effect and placement classes of the categories the host application
  // registers as it is installed; registering again changes nothing.
  display::RegisterRepresentationCategories();
  RulesWindow window(repClass);
  if (!window.ShowModal()) {
    out << "unchanged: " << args[0] << "\n";
    return 0;
  }
  out << "stored: the rules of " << args[1] << " in " << args[0] << "\n";
  return 0;
}

}  // namespace pagehost
