// The generated field books (GeneratedFieldBook.h) imported by the survey host's import command,
// with the servers registered as an installer does, and what the import got wrong: a warning names
// the sight that holds the blunder or one that reveals it, whether or not it misplaced a point
// (the newer kinds: and no point misplaced, no height lost but those they name); a book without a
// blunder imports without a warning, every point at its true position within the instrument's
// noise. The suite
// runs a fixed set of seeds; bench/GeneratedBookCheck.cpp runs as many as asked.
#pragma once

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "gdb/Database.h"
#include "geometry/Codes.h"
#include "geometry/GeoPackageBinary.h"
#include "geometry/GeometryInterfaces.h"
#include "hosts/survey/SurveyCommand.h"
#include "survey/converters/testing/GeneratedFieldBook.h"

namespace survey::converters::testing {

// Each seed's format and blunder follow from it, so that every kind is made in both formats.
inline BookFormat FormatOfSeed(uint32_t seed) {
  return seed % 2 ? BookFormat::kSdr : BookFormat::kTds;
}
inline constexpr uint32_t kBlunderKinds = sizeof kBlunders / sizeof kBlunders[0];
inline Blunder BlunderOfSeed(uint32_t seed) {
  return kBlunders[seed / 2 % kBlunderKinds];
}
// One day's book, or two, the second merged into the first's survey.
inline int DaysOfSeed(uint32_t seed) {
  return 1 + static_cast<int>(seed / (2 * kBlunderKinds) % 2);
}

namespace generated {

// How far a placed point may lie from its true position, in plan and in height: a book without
// a blunder only by the instrument's noise, carried along the traverse; with one, by the
// difference the import's checks let pass.
inline constexpr double kNoise = 0.08;
inline constexpr double kTolerance = 0.1;

struct Placed {
  double easting, northing, height;  // NaN height: none
};

struct Imported {
  bool imported = false;
  std::vector<std::string> outs;  // by day
  std::string err;
  std::map<std::string, std::optional<Placed>> points;
};

// The warnings of the summary, one a line.
inline std::vector<std::string> Warnings(const std::string& out) {
  std::vector<std::string> found;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (line.find_first_not_of(' ') == 2 &&
        (line.compare(2, 7, "warning") == 0 || std::isdigit(static_cast<unsigned char>(line[2]))))
      found.push_back(line);
  return found;
}

inline bool NamesWord(const std::string& text, const std::string& word) {
  auto wordCharacter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
    if ((at == 0 || !wordCharacter(text[at - 1])) &&
        (at + word.size() == text.size() || !wordCharacter(text[at + word.size()])))
      return true;
  return false;
}

// Whether `warning` names the blunder's sight or one that reveals it: one of their points or
// setups, or one of their lines in the book of the day whose import said it. The points left
// without map geometry are no disagreement.
inline bool NamesBlunder(const GeneratedFieldBook& book, size_t day, const std::string& warning) {
  if (warning.find("got no map geometry") != std::string::npos) return false;
  for (const std::string& name : book.survey.names)
    if (NamesWord(warning, name)) return true;
  const std::string head = warning.substr(0, warning.find(':'));
  if (head.find(" line") == std::string::npos) return false;
  for (int line : book.lines[day])
    if (NamesWord(head, std::to_string(line))) return true;
  return false;
}

// What the import of `book` got wrong; empty for nothing.
inline std::string Fault(const GeneratedFieldBook& book, const Imported& imported) {
  if (!imported.imported) return "the import failed: " + imported.err + "\n";
  const GeneratedSurvey& survey = book.survey;
  std::string fault;
  bool warned = false;
  for (size_t day = 0; day < imported.outs.size(); ++day) {
    const std::vector<std::string> warnings = Warnings(imported.outs[day]);
    if (!HoldsBlunder(survey.blunder) && !warnings.empty())
      fault += "a book without a blunder is warned: " + warnings.front() + "\n";
    for (const std::string& warning : warnings) warned = warned || NamesBlunder(book, day, warning);
  }
  // A blank backsight azimuth between two control points is made up for by their coordinates:
  // nothing to say where every point lies right.
  if (!warned && HoldsBlunder(survey.blunder) && survey.blunder != Blunder::kBlankAzimuth)
    fault += "no warning names the sight (" + survey.what + ")\n";
  // Once warned, a kind that says which heights it may take is held to every point placed
  // right too; the others to the warning.
  if (warned && !survey.heightless) return fault;
  const double tolerance = HoldsBlunder(survey.blunder) ? kTolerance : kNoise;
  std::string misplaced;
  for (const auto& [name, truth] : survey.truth) {
    auto found = imported.points.find(name);
    if (found == imported.points.end() || !found->second) {
      if (!HoldsBlunder(survey.blunder)) misplaced += name + " is not placed\n";
      continue;
    }
    const Placed& placed = *found->second;
    if (std::isnan(placed.height) && survey.heightless && !survey.heightless->count(name))
      misplaced += name + " is placed without a height\n";
    const double off = std::hypot(placed.easting - truth.easting, placed.northing - truth.northing);
    const double up = std::isnan(placed.height) ? 0.0 : placed.height - truth.height;
    if (off <= tolerance && std::fabs(up) <= tolerance) continue;
    char text[240];
    std::snprintf(text, sizeof text,
                  "%s is placed at (%.3f, %.3f, %.3f), %.3f off and %.3f up from its true "
                  "position (%.3f, %.3f, %.3f)\n",
                  name.c_str(), placed.easting, placed.northing, placed.height, off, up,
                  truth.easting, truth.northing, truth.height);
    misplaced += text;
  }
  fault += misplaced;
  if (!misplaced.empty() && !warned && survey.blunder == Blunder::kBlankAzimuth)
    fault += "and no warning names the sight (" + survey.what + ")\n";
  return fault;
}

// Where the survey points of the GeoPackage `geodatabase` lie, by name; none for a point without
// map geometry.
inline std::map<std::string, std::optional<Placed>> PlacedPoints(const std::string& geodatabase) {
  std::map<std::string, std::optional<Placed>> points;
  std::shared_ptr<gdb::Database> db = gdb::Database::Open(geodatabase, false);
  gdb::Statement rows = db->Prepare("SELECT name, geom FROM Survey_Points");
  while (rows.Step()) {
    std::optional<Placed>& placed = points[rows.Text(0)];
    if (rows.Blob(1).empty()) continue;
    com::ComPtr<IPoint> point =
        geometry::DecodeGeoPackageBinary(rows.Blob(1), geometry::kGeometryPoint, nullptr)
            .As<IPoint>();
    if (!point) continue;
    Placed at{0, 0, std::nan("")};
    point->QueryCoords(&at.easting, &at.northing);
    VARIANT_BOOL aware = VARIANT_FALSE;
    if (auto z = point.As<IZAware>(); z && SUCCEEDED(z->ZAware(&aware)) && aware)
      point->Z(&at.height);
    placed = at;
  }
  return points;
}

// Imports the books at `paths`, one a day, into the new geodatabase `geodatabase`: the first
// into a new survey, each later one merged into it; what they placed. Stops at a failed import.
inline Imported ImportBooks(const std::vector<std::string>& paths, const std::string& geodatabase) {
  Imported imported;
  for (size_t day = 0; day < paths.size(); ++day) {
    std::ostringstream out, err;
    std::vector<std::string> arguments = {"import", paths[day], geodatabase, "--survey", "Survey"};
    if (day > 0) arguments.push_back("--merge");
    imported.imported =
        hosts::RunSurveyCommand(arguments, {out, err, false}) == hosts::kExitImported;
    imported.outs.push_back(out.str());
    imported.err = err.str();
    if (!imported.imported) return imported;
  }
  imported.points = PlacedPoints(geodatabase);
  return imported;
}

}  // namespace generated

// Makes the book of `seed`, imports it from files in `folder` and says what the import got
// wrong, with what a person needs to make it again; empty for nothing (the books and their
// geodatabase then removed). The servers are registered.
inline std::string GeneratedBookFault(uint32_t seed, const std::string& folder) {
  const GeneratedFieldBook book =
      MakeGeneratedFieldBook(seed, FormatOfSeed(seed), BlunderOfSeed(seed), DaysOfSeed(seed));
  const std::string name = folder + "/book" + std::to_string(seed);
  const std::string geodatabase = name + ".gpkg";
  std::error_code ignored;
  std::filesystem::remove(geodatabase, ignored);
  std::vector<std::string> paths;
  for (size_t day = 0; day < book.days.size(); ++day) {
    paths.push_back(name + (day > 0 ? "-day" + std::to_string(day + 1) : std::string()) +
                    MakeBookFormatWriter(FormatOfSeed(seed), seed)->Extension());
    std::ofstream(paths.back(), std::ios::binary) << book.days[day];
  }
  const generated::Imported imported = generated::ImportBooks(paths, geodatabase);
  const std::string fault = generated::Fault(book, imported);
  if (fault.empty()) {
    // A long run keeps only the books it has something to say about.
    for (const std::string& path : paths) std::filesystem::remove(path, ignored);
    std::filesystem::remove(geodatabase, ignored);
    return fault;
  }
  std::string said = "seed " + std::to_string(seed) + " (" + BlunderName(book.survey.blunder) +
                     (book.survey.what.empty() ? "" : ": " + book.survey.what) + "):\n" + fault;
  for (size_t day = 0; day < book.days.size(); ++day) {
    const std::string of = book.days.size() > 1 ? " on day " + std::to_string(day + 1) : "";
    if (day < imported.outs.size()) said += "the import" + of + " said:\n" + imported.outs[day];
    said += "the book" + of + ":\n" + book.days[day];
  }
  return said;
}

}  // namespace survey::converters::testing
