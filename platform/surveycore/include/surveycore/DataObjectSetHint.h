// A set told ahead which parent one of its objects is about to be related to, so that what finds
// that parent among those its records hold is on its way by the time the relation is added. A
// hint only: it changes nothing the set holds or answers, and a set may ignore it.
#pragma once

#include <cstdint>

#include "surveycore/DataObject.h"

struct IDataObjectSetParentHint : IUnknown {
  COM_INTERFACE_ID("{B5163157-409B-4BF5-B9F6-07F4458450F2}");
  // `parent` in `role` is about to be added to an object of the set (AddParent).
  virtual HRESULT ExpectParent(IDataObject* parent, int32_t role) = 0;
};
