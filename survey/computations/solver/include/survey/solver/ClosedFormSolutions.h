// Station positions computed directly, without iteration, from two or three tie points.
//
// Model (see StationSolver.h): directions r are clockwise radians on the instrument's circle,
// distances s horizontal meters, tie points (Easting, Northing) in meters. The solutions are
//  - SolveTwoPointStation: the similarity transformation (rotation and scale) that carries the
//    two measured polar points onto the two known points;
//  - SolveDistanceAndAngle: the plane triangle of two targets and the station from the angle at
//    the station and the distance to the first target (law of sines; two solutions in the
//    ambiguous case);
//  - SolveCassiniResection: Cassini's three-point resection from three directions.
// They are exact for exact observations (to rounding, some 1e-9 m at a few hundred meters).
// Reference: Ghilani and Wolf, "Elementary Surveying", the three-point resection.
//
// Observation and point arguments are arrays of the pair or triple, first element first.
#pragma once

#include <cstdint>

#include "survey/solver/SolverRecords.h"

namespace survey::StationSolver {

// The station from two tie points with directions and distances. 1 when solved, 0 when the two
// measured points coincide.
int16_t SolveTwoPointStation(const SolverObservation* observations, const SolverTiePoint* points,
                             double& northing, double& easting);

// The station from the directions to two tie points and the distance to the first; the distance
// to the second is used only when the targets lie in one line with the station. Answers 0 (no
// solution), 1 (one; the second outputs become kUndefined) or 2 (two: the distance is longer than
// the baseline and the angle at the station acute).
int16_t SolveDistanceAndAngle(const SolverObservation* observations, const SolverTiePoint* points,
                              double& northing, double& easting, double& secondNorthing,
                              double& secondEasting);

// Cassini's resection from the directions to three tie points; reads only the directions and
// the Easting and Northing values. 1 when solved, 0 when the station lies on (or too near) the
// circle through the three points.
int16_t SolveCassiniResection(const SolverObservation* observations, const SolverTiePoint* points,
                              double& northing, double& easting);

// The free station of exactly two tie points with directions of which one has a distance: the
// position by SolveDistanceAndAngle and the orientation from the first element of the pair.
// Residuals become 0 where an observation exists and kUndefined where it does not, with no
// outlier flags; the standard deviations stay as given. Answers kSolved,
// kSolvedWithSecondSolution (the second records then hold the other position), kUnusableTiePoints
// when the tie points offer no such pair, or kTooFewObservations when the triangle has no
// solution.
int16_t SolveTwoTiePoints(const SolverObservation* observations, const SolverTiePoint* tiePoints,
                          int16_t n, SolverValue& easting, SolverValue& northing,
                          SolverValue& orientation, SolverValue& secondEasting,
                          SolverValue& secondNorthing, SolverValue& secondOrientation,
                          SolverResidual* directionResiduals, SolverResidual* distanceResiduals);

}  // namespace survey::StationSolver
