// A field data format as a converter describes it: its templates (named settings for reading
// or writing a file), the default template of each direction, and the operation-code handlers
// found as plug-ins (ISurveyFormat itself is the survey core's, which hosts see too). The
// operations named Reserved belong to the outside type library that declares these interfaces;
// the formats answer them with fixed values.
#pragma once

#include <cstdint>

#include "com/Bstr.h"
#include "com/Unknown.h"
#include "com/Variant.h"
#include "surveycore/SurveyDataConverter.h"

struct IOperationCodeHandler;

namespace survey {

// What a template is for, as the templates' Kind gives it.
enum SurveyTemplateKind : int32_t {
  kImportTemplate = 0,
  kExportTemplate = 1,
};

// The direction a default template is asked for.
enum SurveyTemplateDirection : int32_t {
  kImportDirection = 1,
  kExportDirection = 2,
};

}  // namespace survey

struct ISurveyFormatTemplate : IUnknown {
  COM_INTERFACE_ID("{5465B922-9E9D-11D4-91F6-00508B48AE82}");
  virtual HRESULT Name(com::Bstr* name) = 0;
  virtual HRESULT Description(com::Bstr* description) = 0;
  // A survey::SurveyTemplateKind; other values are neither.
  virtual HRESULT Kind(int32_t* kind) = 0;
  virtual HRESULT Reserved1(VARIANT_BOOL* value) = 0;
  virtual HRESULT Reserved2(const com::Variant& first, const com::Variant& second) = 0;
};

struct ISurveyFormatTemplates : IUnknown {
  COM_INTERFACE_ID("{5465B920-9E9D-11D4-91F6-00508B48AE82}");
  virtual HRESULT Count(int32_t* count) = 0;
  virtual HRESULT Item(int32_t index, ISurveyFormatTemplate** item) = 0;
  // The default of a survey::SurveyTemplateDirection; without one the first template of the
  // matching kind becomes the default.
  virtual HRESULT DefaultTemplate(int32_t direction, ISurveyFormatTemplate** item) = 0;
  virtual HRESULT Reserved1(int32_t direction, VARIANT_BOOL* value) = 0;
  virtual HRESULT Reserved2(int32_t index, VARIANT_BOOL* value) = 0;
  virtual HRESULT Reserved3(int32_t direction, int32_t* value) = 0;
  virtual HRESULT Add(ISurveyFormatTemplate* item) = 0;
  virtual HRESULT Reserved4(const com::Variant& first, const com::Variant& second) = 0;
  // Makes the template at `index` the default of the direction its kind names.
  virtual HRESULT SetDefaultTemplate(int32_t index) = 0;
  virtual HRESULT Reserved5() = 0;
  // The same as Count.
  virtual HRESULT TemplateCount(int32_t* count) = 0;
};

struct ISurveyFormatOperationCodes : IUnknown {
  COM_INTERFACE_ID("{5465B921-9E9D-11D4-91F6-00508B48AE82}");
  virtual HRESULT HandlerCount(int32_t* count) = 0;
  virtual HRESULT Item(int32_t index, IOperationCodeHandler** handler) = 0;
  // Without a current handler the first one becomes current; E_FAIL when there is none.
  virtual HRESULT CurrentHandler(IOperationCodeHandler** handler) = 0;
  virtual HRESULT SetCurrentHandler(int32_t index) = 0;
  // The same as HandlerCount.
  virtual HRESULT CountOfHandlers(int32_t* count) = 0;
};
