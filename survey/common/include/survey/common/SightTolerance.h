// How far a sight may disagree with what else the book gives its point and still be the
// instrument's noise: 0.1 and 2 parts in a thousand of its distance, in the distance's unit. The
// sight checks and a point shot twice from one setup hold sights to the same limit.
#pragma once

namespace survey {

inline double SightTolerance(double distance) {
  return 0.1 + 0.002 * distance;
}

}  // namespace survey
