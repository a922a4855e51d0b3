// Sample data to try the windows on: a style file, a geodatabase with a representation and two
// property set files, written into a folder.
#include <unistd.h>

#include <filesystem>
#include <ostream>

#include "Commands.h"
#include "HostFailure.h"
#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "display/Charts.h"
#include "display/Markers.h"
#include "display/RepresentationRule.h"
#include "display/RepresentationWorkspaceExtension.h"
#include "display/SimpleSymbols.h"
#include "display/StyleGallery.h"
#include "display/SymbolLayers.h"
#include "gdb/Classes.h"
#include "gdb/DatasetInterfaces.h"
#include "gdb/FieldInterfaces.h"
#include "gdb/WorkspaceInterfaces.h"
#include "gdb/Workspaces.h"
#include "geometry/Codes.h"
#include "win/NewFile.h"

namespace pagehost {
namespace {

// Creates an object by its class identifier and hands it out as the interface I. A null object
// after a successful call counts as a failure too, so the functions below use the result without
// testing it. The failure message names no file.
template <class I>
com::ComPtr<I> MakeSampleObject(const CLSID& clsid) {
  com::ComPtr<I> object;
  if (FAILED(com::CreateObject(clsid, &object)) || !object)
    throw HostFailure("cannot make the sample data");
  return object;
}

// Fills the empty file `path` made for it; the style is not added to the person's list.
void WriteSampleStyle(const std::string& path) {
  auto gallery = MakeSampleObject<StyleGallery>(display::StyleGalleryObject::kClsid);
  // AddItem below is given no path, so the target file has to be set before the first item is
  // added.
  gallery.As<StyleGalleryStorage>()->SetTargetFile(com::Bstr(path));
  auto road = MakeSampleObject<ILineSymbol>(display::SimpleLineSymbolClass::kClsid);
  road->SetWidth(2);
  auto well = MakeSampleObject<MarkerSymbol>(display::SimpleMarkerSymbolClass::kClsid);
  well->SetSize(8);
  auto parcel = MakeSampleObject<FillSymbol>(display::SimpleFillSymbolClass::kClsid);
  // A chart, which opens in the chart symbol editor.
  auto landUse = MakeSampleObject<ISymbol>(display::PieChartSymbolClass::kClsid);
  // The table borrows raw pointers: road, well, parcel and landUse must stay alive until the loop
  // is done. Its order is the order in which the items are added.
  const std::pair<IUnknown*, const char*> items[] = {{road.Get(), "Road"},
                                                     {well.Get(), "Well"},
                                                     {parcel.Get(), "Parcel"},
                                                     {landUse.Get(), "Land use"}};
  for (const auto& [object, name] : items) {
    auto item = MakeSampleObject<StyleGalleryItem>(display::StyleGalleryItemClass::kClsid);
    // The item gets its object and name before AddItem hands it to the gallery.
    item->SetItem(object);
    item->SetName(com::Bstr(name));
    // The throw leaves the file as it is; WriteSampleData, which made it, removes it.
    if (FAILED(gallery->AddItem(item.Get()))) throw HostFailure("cannot write " + path);
  }
}

// Sets the field up through its edit interface and returns it as IField, the form in which
// AddField is given it.
com::ComPtr<IField> SampleField(const char* name, int32_t type) {
  auto field = MakeSampleObject<IFieldEdit>(gdb::kClsidField);
  field->SetName(name);
  field->SetType(type);
  return field.As<IField>();
}

// Builds a polygon class "Parcels" with a representation class "ParcelRep" on it, then gives that
// class two rules of one inserted layer each. The file at `path` has already been made by the
// caller, which also removes it when this throws.
void WriteSampleGeodatabase(const std::string& path) {
  const com::ComPtr<IDataWorkspace> workspace = gdb::CreateWorkspace(path);
  auto fields = MakeSampleObject<IFieldsEdit>(gdb::kClsidFields);
  fields->AddField(SampleField("OBJECTID", gdb::kFieldOID).Get());
  auto definition = MakeSampleObject<IGeometryDefEdit>(gdb::kClsidGeometryDef);
  definition->SetGeometryType(geometry::kGeometryPolygon);
  // SampleField returns the plain IField, so the next line asks the same object for its edit
  // interface again to attach the polygon definition, before the field joins the others.
  auto shape = SampleField("SHAPE", gdb::kFieldGeometry);
  shape.As<IFieldEdit>()->SetGeometryDef(definition.As<IGeometryDef>().Get());
  fields->AddField(shape.Get());
  com::ComPtr<IFeatureClass> parcels;
  com::ComPtr<IUnknown> extension;
  com::ComPtr<IRepresentationClass> repClass;
  com::ComPtr<IRepresentationRules> rules;
  // The order matters, as each call needs what an earlier one gave: the extension makes the
  // representation class from parcels, and repClass gives the rules. The || chain stops at the
  // first failure, so no later call runs on a pointer that was not filled. The feature class must
  // answer exactly S_OK; the other calls may answer any success code.
  if (workspace.As<IFeatureWorkspace>()->CreateFeatureClass(
          "Parcels", fields.As<IFields>().Get(), nullptr, nullptr, 1, "", "",
          parcels.ReleaseAndGetAddressOf()) != S_OK ||
      FAILED(workspace.As<IWorkspaceExtensionManager>()->FindExtension(
          display::RepresentationWorkspaceExtension::kClsid, extension.ReleaseAndGetAddressOf())) ||
      FAILED(extension.As<IRepresentationWorkspaceExtension>()->CreateRepresentationClass(
          parcels.Get(), com::Bstr("ParcelRep"), repClass.ReleaseAndGetAddressOf())) ||
      FAILED(repClass->Rules(rules.ReleaseAndGetAddressOf())))
    throw HostFailure("cannot write " + path);
  const std::pair<const char*, CLSID> layers[] = {
      {"Parcel", display::FillLayerClass::kClsid},
      {"Boundary stone", display::MarkerLayerClass::kClsid}};
  // Each pass makes one rule and one layer: "Parcel" gets a fill layer, "Boundary stone" a marker
  // layer. Only a layer that offers IBasicMarkerSymbol is given a placement.
  for (const auto& [name, layerClass] : layers) {
    auto rule = MakeSampleObject<IRepresentationRule>(display::RepresentationRuleClass::kClsid);
    rule->SetName(com::Bstr(name));
    auto layer = MakeSampleObject<IBasicSymbol>(layerClass);
    // A parcel's boundary stone stands at its centre: the parcels are polygons.
    if (const auto marker = layer.As<IBasicMarkerSymbol>())
      marker->SetMarkerPlacement(
          MakeSampleObject<IMarkerPlacement>(display::PolygonCenterPlacementClass::kClsid).Get());
    rule->InsertLayer(0, layer.Get());
    LONG id = 0;
    if (FAILED(rules->Add(rule.Get(), &id))) throw HostFailure("cannot write " + path);
  }
}

}  // namespace

// Writes all four files or reports a HostFailure; 0 is returned only after the last one is
// written. The caller must pass the folder as args[0], since the count is not checked here.
int WriteSampleData(const std::vector<std::string>& args, std::ostream& out) {
  const std::filesystem::path folder = args[0];
  std::error_code error;
  // With an error code given, a folder that cannot be made does not throw here; making the first
  // file in it then fails and is reported with that file's path. A folder that exists already is
  // no error.
  std::filesystem::create_directories(folder, error);
  const std::string style = (folder / "Sample.style").string();
  const std::string geodatabase = (folder / "Sample.gdb").string();
  const std::string kml = (folder / "kml.txt").string();
  const std::string wms = (folder / "wms.txt").string();
  // All looked for first, so that none is written where another is refused.
  for (const std::string& path : {style, geodatabase, kml, wms})
    if (const std::string present = win::PresentAlready(path); !present.empty())
      throw HostFailure(present);
  std::vector<std::string> made;
  // Records a path only once its file was made without error, so the cleanup below never deletes a
  // file this run did not make. The file is made while the argument is worked out, before this
  // body runs.
  const auto madeNew = [&made](const std::string& path, int err) {
    if (err != 0) throw HostFailure(win::NewFileRefusal(path, err));
    made.push_back(path);
  };
  // Each path is recorded before its contents are filled in. If the geodatabase fails, for
  // example, `made` holds the style and the geodatabase, both are deleted, and the two text files
  // were never begun.
  try {
    madeNew(style, win::MakeNewFile(style));
    WriteSampleStyle(style);
    madeNew(geodatabase, win::MakeNewFile(geodatabase));
    // This inner try only rewords a ComError so that it names the file; the HostFailure it throws
    // still passes through the outer catch, which does the deleting.
    try {
      WriteSampleGeodatabase(geodatabase);
    } catch (const com::ComError& error) {
      // SQLite's reason ("disk I/O error") names no file.
      throw HostFailure("cannot write " + geodatabase + ": " + error.Description());
    }
    madeNew(kml, win::WriteNewFile(kml,
                                   "# the KML capability of a map server\n"
                                   "FeatureLimit=1000\nDpi=96\n"));
    madeNew(wms, win::WriteNewFile(wms,
                                   "# the WMS capability of a map server\n"
                                   "Title=Parcels\nAbstract=Parcels of the city\n"));
  } catch (...) {
    // None half written, so that the next try finds the folder as this one did.
    for (const std::string& path : made) ::unlink(path.c_str());
    // Passes on the same exception, so the caller still gets the message that tells what failed.
    throw;
  }
  out << "written: " << style << " (Road, Well, Parcel, Land use), " << geodatabase
      << " (Parcels, ParcelRep), " << kml << ", " << wms << "\n";
  return 0;
}

}  // namespace pagehost
