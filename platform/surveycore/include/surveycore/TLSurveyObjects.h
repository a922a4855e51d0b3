// The survey core's own interfaces of a survey point and of a stored coordinate. Both begin with
// the thirty operations of ISurveyCoordinate, so a point or coordinate of the survey core and the
// data exchange objects that mirror them copy into each other with CopyFrom.
#pragma once

#include "com/Bstr.h"
#include "surveycore/SurveyCoordinate.h"

struct ITLSurveyPoint : ISurveyCoordinate {
  COM_INTERFACE_ID("{AC0FD73F-C37C-11D3-BBAF-204C4F4F5020}");
  COM_INTERFACE_BASE(ISurveyCoordinate);
  virtual HRESULT SetName(const com::Bstr& name) = 0;
  // A point without a name gives a null text.
  virtual HRESULT Name(com::Bstr* name) = 0;
  // Operations of the survey core that this system does not call; they answer E_NOTIMPL and
  // hold the places of the interface.
  virtual HRESULT Reserved1(const com::Variant& a) = 0;
  virtual HRESULT Reserved2(const com::Variant& a) = 0;
  virtual HRESULT Reserved3(const com::Variant& a, const com::Variant& b,
                            const com::Variant& c) = 0;
  virtual HRESULT Reserved4(const com::Variant& a) = 0;
  virtual HRESULT Reserved5(const com::Variant& a) = 0;
  virtual HRESULT Reserved6(const com::Variant& a) = 0;
  virtual HRESULT Reserved7(const com::Variant& a, const com::Variant& b) = 0;
  virtual HRESULT Reserved8(const com::Variant& a, const com::Variant& b) = 0;
};

// A survey point's code and description as its field book gives them; the point table keeps them
// as its "code" and "description" columns. A null text clears the value.
struct ISurveyPointDescription : IUnknown {
  COM_INTERFACE_ID("{BBF8EEA9-3961-4397-8234-F39087292A58}");
  virtual HRESULT SetCode(const com::Bstr& code) = 0;
  // A point without a code gives a null text.
  virtual HRESULT Code(com::Bstr* code) = 0;
  virtual HRESULT SetDescription(const com::Bstr& text) = 0;
  // A point without a description gives a null text.
  virtual HRESULT Description(com::Bstr* text) = 0;
};

struct ITLSurveyCoordinate : ISurveyCoordinate {
  COM_INTERFACE_ID("{FF34DDB3-CE38-11D3-939B-009027BE2299}");
  COM_INTERFACE_BASE(ISurveyCoordinate);
  // Not called by this system; answers E_NOTIMPL.
  virtual HRESULT Reserved1(const com::Variant& a) = 0;
};
