#include "survey/converters/PointsWithoutGeometry.h"

#include "survey/converters/ContainerSets.h"
#include "survey/types/DataObjects.h"
#include "surveycore/DataSetKind.h"
#include "surveycore/TLSurveyObjects.h"

namespace survey::converters {

std::optional<std::string> PointsWithoutGeometryWarning(IDataExchangeContainer* container,
                                                        const std::string& text) {
  std::string names;
  int32_t withoutGeometry = 0;
  for (const auto& points : ContainerSetsOfKind(container, kDataSetKindSurveyPoint)) {
    int32_t count = 0;
    points->Count(&count);
    for (int32_t i = 0; i < count; ++i) {
      com::ComPtr<IDataObject> point;
      points->Item(i, point.ReleaseAndGetAddressOf());
      if (const auto held = point ? point.As<IPointDataGeometryHeld>() : nullptr;
          held && held->GeometryHeld() == S_OK)
        continue;
      ++withoutGeometry;
      com::Bstr name;
      if (const auto named = point.As<ITLSurveyPoint>(); named && SUCCEEDED(named->Name(&name)))
        names += (names.empty() ? "" : ", ") + name.str();
    }
  }
  if (withoutGeometry == 0) return std::nullopt;
  std::string warning = text;
  if (withoutGeometry > 1) warning += " (\u00D7" + std::to_string(withoutGeometry) + ")";
  if (!names.empty()) warning += (withoutGeometry > 1 ? " Points: " : " Point: ") + names;
  return warning;
}

}  // namespace survey::converters
