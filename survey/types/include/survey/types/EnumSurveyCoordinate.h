// A caller's walk over survey coordinates, as the mean coordinate and the count of projectable
// coordinates take them.
#pragma once

#include "com/Unknown.h"

struct ISurveyCoordinate;

struct IEnumSurveyCoordinate : IUnknown {
  // The project's own identifier.
  COM_INTERFACE_ID("{97C87530-49AB-4B41-A27C-B3E947C1072A}");
  // S_OK with a coordinate while there is one; anything else (or a null coordinate) ends a pass.
  virtual HRESULT Next(ISurveyCoordinate** coordinate) = 0;
  virtual HRESULT Reset() = 0;
};
