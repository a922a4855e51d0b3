// A second book merged into a survey (the merge flag) that gives a point the survey holds another
// position or height: said with both values and the book's line, and which of them counts, as a
// point given two coordinates within one book is.
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "TLDataExMerger.h"
#include "win/Text.h"

namespace survey {
namespace {

// Beyond it two values of one point are told apart (in metres), as within one book.
constexpr double kTolerance = 0.01;

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

// "N 2000.000, E 1100.000, height 100.000": a position's values and its height, or "no height".
std::string PositionText(const surveycore::PointValues& values) {
  return "N " + Number(*values.northing) + ", E " + Number(*values.easting) + ", " +
         (values.height ? "height " + Number(*values.height) : std::string("no height"));
}

}  // namespace

void TLDataExMerger::WarnStoredPointChanges(ISurvey* survey, ISurveyDataMergerRelations* merger) {
  int32_t count = 0;
  const surveycore::MatchedPointChange* changes = nullptr;
  if (FAILED(merger->MatchedChanges(&count, &changes)) || count <= 0) return;
  // The survey's values in its linear unit; the tolerance and the differences in metres.
  const double metersPerUnit = m_dSurveyUnitsPerMeter > 0.0 ? 1.0 / m_dSurveyUnitsPerMeter : 1.0;
  // A point of another survey than the target is named in the book with that survey's prefix.
  std::string prefix;
  for (const auto& [key, prefixed] : m_mapPrefix2Survey)
    if (prefixed.Get() == survey) {
      com::Bstr separator;
      if (m_spImportSettings && SUCCEEDED(m_spImportSettings->PrefixSeparator(&separator)))
        prefix = key + win::Left(separator.str(), 1);
      break;
    }
  com::ComPtr<IBookPointLines> lines =
      m_spImportSettings ? m_spImportSettings.As<IBookPointLines>() : nullptr;
  auto lineText = [&](const std::string& name, bool height) -> std::string {
    int32_t line = 0;
    if (!lines ||
        lines->PointLine(com::Bstr(name), height ? VARIANT_TRUE : VARIANT_FALSE, &line) != S_OK ||
        line <= 0)
      return "";
    return " Line: " + std::to_string(line);
  };
  for (int32_t i = 0; i < count; ++i) {
    const surveycore::MatchedPointChange& change = changes[i];
    const surveycore::PointValues &stored = change.stored, &given = change.given;
    const std::string name = prefix + change.name;
    const bool bothHeights = stored.height && given.height;
    const double higher =
        bothHeights ? std::abs(*given.height - *stored.height) * metersPerUnit : 0;
    if (stored.easting && stored.northing && given.easting && given.northing) {
      const double apart =
          std::hypot(*given.easting - *stored.easting, *given.northing - *stored.northing) *
          metersPerUnit;
      if (apart > kTolerance) {
        LogMessage("The point " + name + " the survey holds at " + PositionText(stored) +
                       " is given " + PositionText(given) + " by the book, " + Number(apart) +
                       " m apart in position: " +
                       (change.placesIt ? "the book's coordinate places it."
                                        : "the survey's coordinate still places it.") +
                       lineText(name, false),
                   1);
        continue;
      }
    }
    if (bothHeights && higher > kTolerance)
      LogMessage("The point " + name + " the survey holds at height " + Number(*stored.height) +
                     " is given height " + Number(*given.height) + " by the book, " +
                     Number(higher) + " m apart: " +
                     (change.raisesIt ? "the book's height counts."
                                      : "the survey's height still counts.") +
                     lineText(name, true),
                 1);
  }
}

}  // namespace survey
