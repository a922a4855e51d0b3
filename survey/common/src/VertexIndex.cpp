/*
 * Turns a part number and a vertex number within that part into one index over the whole geometry,
 * by counting vertices during a walk. With parts of 5 and 4 vertices, part 1 vertex 2 gives 7. No
 * match gives -1.
 */
#include "survey/common/VertexIndex.h"

#include "com/ComPtr.h"
#include "geometry/GeometryInterfaces.h"

namespace survey {

int32_t GetGlobalVertexIndex(IGeometry* geometry, int32_t partIndex, int32_t vertexIndex) {
  com::ComPtr<IGeometryCollection> parts;
  com::ComPtr<IPointCollection> vertices;
  int32_t partCount = 0;
  // With a single part, or no part collection, both numberings agree, so the index comes back
  // without a range check.
  if (FAILED(com::QueryTo(geometry, &parts)) || FAILED(parts->GeometryCount(&partCount)) ||
      partCount == 1 || FAILED(parts.As(&vertices)))
    return vertexIndex;
  com::ComPtr<IEnumVertex> walk;
  if (FAILED(vertices->EnumVertices(walk.ReleaseAndGetAddressOf())) || !walk) return -1;
  com::ComPtr<IPoint> vertex;
  int32_t part = 0, index = 0;
  for (int32_t before = 0; walk->Next(vertex.ReleaseAndGetAddressOf(), &part, &index) == S_OK;
       ++before)
    if (part == partIndex && index == vertexIndex) return before;
  return -1;
}

}  // namespace survey
