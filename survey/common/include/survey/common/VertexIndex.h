// Numbering the vertices of a multi-part geometry as one sequence.
#pragma once

#include <cstdint>

struct IGeometry;

namespace survey {

// The position of vertex `vertexIndex` of part `partIndex` among all the geometry's vertices,
// counted in order over the parts; -1 when the geometry has no such vertex. For a geometry of
// one part, or one without parts or vertices, `vertexIndex` itself.
int32_t GetGlobalVertexIndex(IGeometry* geometry, int32_t partIndex, int32_t vertexIndex);

}  // namespace survey
