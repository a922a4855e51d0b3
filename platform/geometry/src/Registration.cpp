// The geometry classes, registered in the process as the library loads so
// that any server or host can create them by class identifier.
#include "EnvelopeGeometry.h"
#include "Point.h"
#include "PointCollectionGeometry.h"
#include "Rectangle.h"
#include "SpatialReference.h"
#include "SpatialReferenceEnvironment.h"
#include "Units.h"
#include "com/ClassDeclaration.h"

namespace geometry {
namespace {

struct Registrar {
  Registrar() {
    com::RegisterClass(com::ClassInfoOf<Point>());
    com::RegisterClass(com::ClassInfoOf<EnvelopeGeometry>());
    com::RegisterClass(com::ClassInfoOf<Polyline>());
    com::RegisterClass(com::ClassInfoOf<Polygon>());
    com::RegisterClass(com::ClassInfoOf<Multipoint>());
    com::RegisterClass(com::ClassInfoOf<Rectangle>());
    com::RegisterClass(com::ClassInfoOf<LinearUnit>());
    com::RegisterClass(com::ClassInfoOf<AngularUnit>());
    com::RegisterClass(com::ClassInfoOf<UnknownSystem>());
    com::RegisterClass(com::ClassInfoOf<GeographicSystem>());
    com::RegisterClass(com::ClassInfoOf<ProjectedSystem>());
    com::RegisterClass(com::ClassInfoOf<SpatialReferenceEnvironment>());
  }
};
const Registrar registrar;

}  // namespace
}  // namespace geometry
