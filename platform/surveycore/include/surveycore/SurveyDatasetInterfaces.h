// Interfaces of a survey dataset, its surveys and its survey classes.
#pragma once

#include <cstdint>

#include "com/Bstr.h"
#include "com/Unknown.h"
#include "com/Variant.h"
#include "surveycore/SurveyObjectInterfaces.h"

struct IDataWorkspace;
struct IFields;
struct ISurveyDataset;

// A survey: the part of a survey dataset that one job's objects belong to. A survey also
// answers IGeoDataset (the dataset's spatial reference) and ISurveyFacet.
struct ISurvey : IUnknown {
  COM_INTERFACE_ID("{1B333885-AE40-11D3-BBA7-204C4F4F5020}");
  virtual HRESULT SurveyDataset(ISurveyDataset** dataset) = 0;
  virtual HRESULT ObjectID(int32_t* id) = 0;
  // The value of the survey model's first field.
  virtual HRESULT Prefix(com::Bstr* prefix) = 0;
  virtual HRESULT Name(com::Bstr* name) = 0;
};

struct ISurveyFacet : IUnknown {
  COM_INTERFACE_ID("{C1857F31-276E-11D4-BC1E-204C4F4F5020}");
  // S_OK when the position lies within the dataset's domain, else 0x80040238. The third value
  // is accepted as the survey core's callers give it (VARIANT_TRUE).
  virtual HRESULT CheckPosition(const com::Variant& easting, const com::Variant& northing,
                                const com::Variant& flag) = 0;
  // Tells the survey that a merge has ended without errors.
  virtual HRESULT Complete(int32_t flag) = 0;
  // How often Complete was called on this object.
  virtual HRESULT CompletionCount(int32_t* count) = 0;
};

struct IEnumSurvey : IUnknown {
  COM_INTERFACE_ID("{51F1C2B8-4C5E-4B0E-9E3C-2B7C1E4D8A11}");
  virtual HRESULT Next(ISurvey** survey) = 0;
  virtual HRESULT Reset() = 0;
};

// Selects objects of a survey class: a where clause over SDB_OID, SDB_SURVEYID and SDB_KIND
// (field = number or field = 'text', joined by AND).
struct ISurveyQueryFilter : IUnknown {
  COM_INTERFACE_ID("{611F9F21-BBD9-11D3-BBAC-204C4F4F5020}");
  // surveyID -1 looks in every survey of the dataset.
  virtual HRESULT Define(const com::Bstr& whereClause, int32_t surveyID) = 0;
  virtual HRESULT WhereClause(com::Bstr* whereClause) = 0;
  virtual HRESULT SurveyID(int32_t* id) = 0;
};

// Selects pairs: an object of the class that the query filter selects, and each object of
// `relatedKind` that is related to it in `role` (kind 2, role 1: the setups on a point).
struct ISurveyJoinFilter : IUnknown {
  COM_INTERFACE_ID("{898DA6B6-9E22-11D4-BA62-E41870000000}");
  virtual HRESULT Define(ISurveyQueryFilter* filter, int32_t relatedKind, int32_t role) = 0;
  virtual HRESULT QueryFilter(ISurveyQueryFilter** filter) = 0;
  virtual HRESULT RelatedKind(int32_t* kind) = 0;
  virtual HRESULT Role(int32_t* role) = 0;
};

// A class of survey objects. Callers reach the dataset and the package identifier at their
// positions (17 and 24); the places between answer E_NOTIMPL.
struct ISurveyClass : IUnknown {
  COM_INTERFACE_ID("{2EC86572-AEFE-11D3-BBA7-204C4F4F5020}");
  virtual HRESULT Kind(int32_t* kind) = 0;
  // A ClassIdentifier object holding the class identifier.
  virtual HRESULT Identifier(IUnknown** identifier) = 0;
  virtual HRESULT Name(com::Bstr* name) = 0;
  // The stored objects of this class that the filter selects (all for null), by object id.
  virtual HRESULT Objects(ISurveyQueryFilter* filter, IEnumSurveyObject** objects) = 0;
  virtual HRESULT ObjectPairs(ISurveyJoinFilter* filter, IEnumSurveyObjectPair** pairs) = 0;
  // E_FAIL for an id that no stored object of this class has.
  virtual HRESULT GetObject(int32_t id, ISurveyObject** object) = 0;
  virtual HRESULT Reserved7() = 0;
  virtual HRESULT Reserved8() = 0;
  virtual HRESULT Reserved9() = 0;
  virtual HRESULT Reserved10() = 0;
  virtual HRESULT Reserved11() = 0;
  virtual HRESULT Reserved12() = 0;
  virtual HRESULT Reserved13() = 0;
  virtual HRESULT Reserved14() = 0;
  virtual HRESULT Reserved15() = 0;
  virtual HRESULT Reserved16() = 0;
  virtual HRESULT SurveyDataset(ISurveyDataset** dataset) = 0;
  virtual HRESULT Reserved18() = 0;
  virtual HRESULT Reserved19() = 0;
  virtual HRESULT Reserved20() = 0;
  virtual HRESULT Reserved21() = 0;
  virtual HRESULT Reserved22() = 0;
  virtual HRESULT Reserved23() = 0;
  // A ClassIdentifier object naming the survey package the class belongs to.
  virtual HRESULT PackageIdentifier(IUnknown** identifier) = 0;
};

// Each class answers the one of these four that fits its kind: a new, not yet stored object of
// the class for a survey.
struct ISurveyPointClass : IUnknown {
  COM_INTERFACE_ID("{2EC86579-AEFE-11D3-BBA7-204C4F4F5020}");
  virtual HRESULT CreateObject(ISurvey* survey, ISurveyObject** object) = 0;
};
struct ISurveyCoordinateClass : IUnknown {
  COM_INTERFACE_ID("{2EC86578-AEFE-11D3-BBA7-204C4F4F5020}");
  virtual HRESULT CreateObject(ISurvey* survey, ISurveyObject** object) = 0;
};
struct ISurveySetupClass : IUnknown {
  COM_INTERFACE_ID("{2EC8657C-AEFE-11D3-BBA7-204C4F4F5020}");
  virtual HRESULT CreateObject(ISurvey* survey, ISurveyObject** object) = 0;
};
struct ISurveyMeasurementClass : IUnknown {
  COM_INTERFACE_ID("{2EC8657B-AEFE-11D3-BBA7-204C4F4F5020}");
  virtual HRESULT CreateObject(ISurvey* survey, ISurveyObject** object) = 0;
};

struct IEnumSurveyClass : IUnknown {
  COM_INTERFACE_ID("{51F1C2B9-4C5E-4B0E-9E3C-2B7C1E4D8A11}");
  virtual HRESULT Next(ISurveyClass** surveyClass) = 0;
  virtual HRESULT Reset() = 0;
};

struct ISurveyClassContainer : IUnknown {
  COM_INTERFACE_ID("{1B333880-AE40-11D3-BBA7-204C4F4F5020}");
  virtual HRESULT ClassesOfKind(int32_t kind, IEnumSurveyClass** classes) = 0;
};

// Stores survey objects one by one (a changed shape, say).
struct IInsertCache : IUnknown {
  COM_INTERFACE_ID("{51F1C2BA-4C5E-4B0E-9E3C-2B7C1E4D8A11}");
  virtual HRESULT Store(IUnknown* object) = 0;
  // Stores `count` objects in one write, as Store one after another would: when one fails, those
  // before it stay stored.
  virtual HRESULT StoreAll(int32_t count, IUnknown* const* objects) = 0;
};

// Feature classes that belong to the survey dataset.
struct IFeatureClassConnectivity : IUnknown {
  COM_INTERFACE_ID("{5C0F38D1-8F2F-11D4-BA5B-7237F8000000}");
  virtual HRESULT IsRegistered(IUnknown* featureClass, VARIANT_BOOL* registered) = 0;
  virtual HRESULT Register(IUnknown* featureClass) = 0;
};

// The survey dataset. It also answers ISurveyClassContainer, IVersionedObject, IGeoDataset,
// IFeatureClassConnectivity and the device service.
struct ISurveyDataset : IUnknown {
  COM_INTERFACE_ID("{51F1C2BB-4C5E-4B0E-9E3C-2B7C1E4D8A11}");
  virtual HRESULT Name(com::Bstr* name) = 0;
  virtual HRESULT Workspace(IDataWorkspace** workspace) = 0;
  // The surveys the where clause selects, over the survey model's fields and SDB_OID
  // (field = 'text' or field = number, joined by AND); anything else is refused with
  // E_INVALIDARG. "" selects every survey.
  virtual HRESULT Surveys(const com::Bstr& whereClause, IEnumSurvey** surveys) = 0;
  virtual HRESULT CreateSurvey(const com::Bstr& prefix, const com::Bstr& name,
                               ISurvey** survey) = 0;
  // `mode` is accepted as callers give it (-1).
  virtual HRESULT InsertCache(int32_t mode, IInsertCache** cache) = 0;
};

// The fields every survey has; the first holds the prefix of the survey's point names.
struct ISurveyModel : IUnknown {
  COM_INTERFACE_ID("{C1146251-F281-11D4-BAC0-106938000000}");
  virtual HRESULT SurveyFields(IFields** fields) = 0;
};
