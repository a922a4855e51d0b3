// The least-squares free station: the station's Easting and Northing (meters), the orientation
// of its direction circle (radians) and a scale of its distances, from mean directions and
// horizontal distances to at most ten tie points.
//
// Model (equations in tie point order, only those whose tie point has a position and whose
// observation is defined):
//   direction_i = atan2(E_i - E0, N_i - N0) - o,   sigma_i = sqrt(sigma_dir^2 + (sigma_d / d_i)^2)
//   distance_i  = scale * d_i,                     sigma_D = the effective distance sigma,
// with d_i the distance from the station to tie point i and sigma_d the caller's distance sigma.
// Design rows: direction [-dN/q, dE/q, -1, 0] with q = dE^2 + dN^2; distance
// [-dE/(d*s), -dN/(d*s), 0, d/s^2] (the scale's column and the position's are divided by s^2
// against the exact Jacobian, which weights the distances by 1/s^2; s stays within parts per
// thousand of 1, so this keeps the solver's results). Given unknowns are taken out of the normals.
//
// A free position starts from a robust search: candidates from pairs and triples of tie points
// (ProvisionalStations.h) are grouped by the number of observations they reject (beyond three
// sigma) and the best group's medians are taken. Gauss-Newton steps follow (at most 10, or 20 in
// robust mode with 1/l^2 weights for large misclosures). Residuals beyond two sigma are flagged;
// the variance factor is estimated from the plain squares, in robust mode from the weighted ones
// while less than 41 % of the observations are flagged.
// Reference: Ghilani and Wolf, "Adjustment Computations", resection and nonlinear least squares.
#pragma once

#include <cstdint>

#include "survey/solver/SolverRecords.h"
#include "survey/solver/StationSolver.h"

namespace survey::StationSolver {

// One free station computation. Fixed unknowns are those of the module state's fixed flags.
struct FreeStationProblem {
  const SolverObservation* observations;
  const SolverTiePoint* tiePoints;
  int16_t n;
  SolverValue* easting;
  SolverValue* northing;
  SolverValue* orientation;
  SolverValue* secondEasting;
  SolverValue* secondNorthing;
  SolverValue* secondOrientation;
  SolverValue* scale;
  SolverResidual* directionResiduals;
  SolverResidual* distanceResiduals;
  TieObservationCounts counts;
  bool robust;
  bool positionUnknown;           // Easting or Northing is to be solved
  double scaleLimit;              // convergence limit of the scale
  double effectiveDistanceSigma;  // meters, of a distance equation
  double callerDistanceSigma;     // meters, the caller's share of it
};

// Runs the adjustment. Answers kSolved, kSolvedWithSecondSolution (two tie points, through
// SolveTwoTiePoints), kTooFewObservations, kUnusableTiePoints, kNoProvisionalStation,
// kSingularNormals or kNotConverged; on failure the records hold what had been reached, the
// standard deviations 0.
int16_t AdjustFreeStation(const FreeStationProblem& problem);

// Differences, computed directions (aligned with the observed ones when there are directions)
// and distances, and point distances from the station (easting, northing; meters) turned by
// `orientation` (radians), into the module's work arrays.
void ComputeStationValues(const FreeStationProblem& problem, double easting, double northing,
                          double orientation);

// Each tie point's direction sigma from the module's direction sigma and the caller's distance
// sigma at the point distances of the last ComputeStationValues.
void DirectionSigmas(const FreeStationProblem& problem);

}  // namespace survey::StationSolver
