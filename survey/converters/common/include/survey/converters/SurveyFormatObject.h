// The format object of a converter: ISurveyFormat, ISurveyFormatTemplates and
// ISurveyFormatOperationCodes over a SurveyFormatContent, with the format's own interfaces beside
// them; every other request goes to the survey definition. A format makes its built-in templates
// and runs Construct with its server's category in FinalConstruct.
#pragma once

#include "com/Object.h"
#include "survey/converters/SurveyFormatContent.h"

namespace survey::converters {

// Each interface call is passed to one SurveyFormatContent member, whose HRESULT goes back to the
// caller unchanged. The object adds no state of its own: templates, defaults, handlers and the
// survey definition live in the content. Some method names recur among the interfaces, so the
// parameter list alone decides which one a call reaches. A format derives from this class, names
// its template interface in the constructor and fills the content before the host uses it.
template <class... OwnInterfaces>
class SurveyFormatObject : public com::ComObject<ISurveyFormat, ISurveyFormatTemplates,
                                                 ISurveyFormatOperationCodes, OwnInterfaces...> {
 public:
  // ISurveyFormat
  HRESULT Reserved1(VARIANT_BOOL* value) override { return content_.FormatReserved1(value); }
  // The Variant is dropped here, so the answer cannot depend on it.
  HRESULT Reserved2(const com::Variant&, int32_t* value) override {
    return content_.FormatReserved2(value);
  }
  HRESULT Reserved3(const com::Variant&, const com::Variant&, const com::Variant&) override {
    return content_.FormatReserved3();
  }

  // ISurveyFormatTemplates
  HRESULT Count(int32_t* count) override { return content_.TemplateCount(count); }
  // Told from the handlers' Item by the out pointer's type alone, so a bare nullptr as the out is
  // ambiguous on this class.
  HRESULT Item(int32_t index, ISurveyFormatTemplate** item) override {
    return content_.Item(index, item);
  }
  HRESULT DefaultTemplate(int32_t direction, ISurveyFormatTemplate** item) override {
    return content_.DefaultTemplate(direction, item);
  }
  HRESULT Reserved1(int32_t direction, VARIANT_BOOL* value) override {
    return content_.TemplatesReserved1(direction, value);
  }
  HRESULT Reserved2(int32_t index, VARIANT_BOOL* value) override {
    return content_.TemplatesReserved2(index, value);
  }
  HRESULT Reserved3(int32_t direction, int32_t* value) override {
    return content_.TemplatesReserved3(direction, value);
  }
  HRESULT Add(ISurveyFormatTemplate* item) override { return content_.Add(item); }
  HRESULT Reserved4(const com::Variant&, const com::Variant&) override {
    return content_.TemplatesReserved4();
  }
  // No direction is passed: the content, which keeps one default for import and one for export,
  // has only the index to go by.
  HRESULT SetDefaultTemplate(int32_t index) override { return content_.SetDefaultTemplate(index); }
  HRESULT Reserved5() override { return content_.TemplatesReserved5(); }
  // Same content call as Count, so the two cannot disagree.
  HRESULT TemplateCount(int32_t* count) override { return content_.TemplateCount(count); }

  // ISurveyFormatOperationCodes
  HRESULT HandlerCount(int32_t* count) override { return content_.HandlerCount(count); }
  HRESULT Item(int32_t index, IOperationCodeHandler** handler) override {
    return content_.Item(index, handler);
  }
  HRESULT CurrentHandler(IOperationCodeHandler** handler) override {
    return content_.CurrentHandler(handler);
  }
  HRESULT SetCurrentHandler(int32_t index) override { return content_.SetCurrentHandler(index); }
  // Answers as HandlerCount does, from the same content call.
  HRESULT CountOfHandlers(int32_t* count) override { return content_.HandlerCount(count); }

 protected:
  // See SurveyFormatContent for `templateInterface`.
  explicit SurveyFormatObject(REFIID templateInterface) : content_(templateInterface) {}

  HRESULT QueryFallback(REFIID iid, void** ppv) override { return content_.ForwardQuery(iid, ppv); }

  // Lets a derived format reach AppendTemplate and Construct, which have no forwarding method
  // here.
  SurveyFormatContent& Content() { return content_; }

 private:
  // Held by value, so each format object has its own templates, defaults and current handler.
  SurveyFormatContent content_;
};

}  // namespace survey::converters
