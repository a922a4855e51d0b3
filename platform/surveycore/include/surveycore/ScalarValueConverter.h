// ScalarValueConverter: converts numbers from one scalar reference to another
// of the same base.
#pragma once

#include <cstdint>
#include <memory>

#include "com/Object.h"
#include "surveycore/ScalarReferenceInterfaces.h"

namespace surveycore {

class ResolvedMappings;

class ScalarValueConverter : public com::ComObject<IScalarValueConverter> {
 public:
  static constexpr GUID kClsid = com::GuidLiteral("{FFA0F328-42F1-11D4-BA17-8C0219000000}");
  static constexpr bool kAggregatable = false;

  ScalarValueConverter();
  ~ScalarValueConverter() override;

  HRESULT FromReference(IScalarReference** from) override;
  HRESULT ToReference(IScalarReference** to) override;
  HRESULT SetReferences(IScalarReference* from, IScalarReference* to) override;
  HRESULT Convert(const com::Variant& options, double value, double* result) override;

 private:
  com::ComPtr<IScalarReference> from_;
  com::ComPtr<IScalarReference> to_;
  std::unique_ptr<ResolvedMappings> mappings_;
  // The pair's factors as resolved last, while both references are this library's and none of
  // its references is edited: a computation converts value after value between one pair.
  struct Settled {
    bool valid = false;
    uint64_t edits = 0;
    double fromScale = 1.0, fromOffset = 0.0, toScale = 1.0, toOffset = 0.0;
  };
  Settled settled_;
};

}  // namespace surveycore
