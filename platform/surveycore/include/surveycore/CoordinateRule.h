// The survey core's rule for the several coordinates of one point. A point is placed by its first
// coordinate part (role 3) with a position and shows the height of its first: where it has
// several, the one that places it goes first. That is one with a position (a number for both
// Easting and Northing) before one without, then the one with the smaller M0 (a missing M0 counts
// as the larger; the coordinates of one dataset share its unit), then the later one, as field
// software keeps the last record of a point. A coordinate that gives a height alone goes before
// the one that places the point where, by M0 and order, it counts rather than that one: the point
// then shows its height.
#pragma once

struct ISurveyCoordinate;

namespace surveycore {

// Whether `later`, given after `earlier`, places their point rather than `earlier`.
bool PlacesRather(ISurveyCoordinate* later, ISurveyCoordinate* earlier);
// Whether `later`, given after `earlier`, counts rather than `earlier` by their M0 and order
// alone.
bool CountsRather(ISurveyCoordinate* later, ISurveyCoordinate* earlier);
// Whether the coordinate gives a height but no position.
bool GivesHeightAlone(ISurveyCoordinate* coordinate);

}  // namespace surveycore
