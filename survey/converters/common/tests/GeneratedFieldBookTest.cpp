// Field books made from known true points (GeneratedFieldBook.h), TDS and SDR, each with at most
// one blunder of a kind a crew makes, imported by the survey host's import command: every point
// the import places lies at its true position, or a warning names the sight that disagrees. A
// book without a blunder imports without a warning, every point at its true position.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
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
#include "hosts/testing/ServerRegistration.h"
#include "survey/converters/testing/GeneratedFieldBook.h"
#include "win/testing/ScopedTempDir.h"

namespace generated_field_book {

using survey::converters::testing::Blunder;
using survey::converters::testing::BlunderName;
using survey::converters::testing::BookFormat;
using survey::converters::testing::GeneratedFieldBook;
using survey::converters::testing::kBlunders;
using survey::converters::testing::MakeGeneratedFieldBook;

// The seeds the suite runs: each seed's format and blunder follow from it, so that every kind is
// made in both formats.
constexpr uint32_t kSeeds = 300;
BookFormat FormatOf(uint32_t seed) {
  return seed % 2 ? BookFormat::kSdr : BookFormat::kTds;
}
Blunder BlunderOf(uint32_t seed) {
  return kBlunders[seed / 2 % (sizeof kBlunders / sizeof kBlunders[0])];
}

// Seeds whose books the import still gets wrong (see the report of the lead): run by their own
// test, which fails once one of them passes, so that it is taken off the list.
const std::vector<uint32_t> kSeedsStillFailing = {
    3,   6,   7,   10,  11,  13,  14,  15,  16,  17,  18,  22,  23,  26,  30,  31,  32,  33,  34,
    36,  37,  38,  39,  42,  43,  46,  50,  51,  52,  53,  56,  57,  58,  59,  61,  63,  64,  65,
    66,  67,  70,  71,  73,  74,  75,  76,  77,  83,  85,  86,  87,  90,  91,  92,  93,  94,  96,
    97,  98,  99,  100, 103, 105, 107, 109, 110, 111, 112, 114, 115, 116, 117, 118, 119, 122, 126,
    127, 130, 131, 132, 133, 136, 137, 139, 142, 143, 147, 150, 151, 152, 153, 154, 155, 156, 157,
    158, 159, 161, 162, 164, 167, 170, 171, 172, 173, 176, 177, 178, 179, 180, 182, 185, 186, 187,
    190, 191, 192, 193, 194, 196, 198, 202, 203, 204, 206, 207, 210, 211, 212, 213, 214, 216, 217,
    218, 219, 226, 227, 230, 231, 232, 233, 236, 238, 239, 242, 243, 246, 247, 249, 250, 251, 252,
    253, 254, 255, 256, 257, 259, 262, 263, 265, 266, 267, 270, 271, 272, 275, 276, 277, 278, 279,
    282, 283, 286, 290, 291, 292, 293, 294, 296, 297, 298, 299};

// How far a placed point may lie from its true position: a book without a blunder is measured
// exactly; with one, the difference the import's checks let pass.
constexpr double kExact = 0.002;
constexpr double kTolerance = 0.1;

struct Placed {
  double easting, northing, height;  // NaN height: none
};

struct Imported {
  int status = 0;
  std::string out, err;
  std::map<std::string, std::optional<Placed>> points;
};

// The warnings of the summary, one a line.
std::vector<std::string> Warnings(const std::string& out) {
  std::vector<std::string> found;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    const size_t text = line.find_first_not_of(' ');
    if (text == 2 && (line.compare(2, 7, "warning") == 0 || std::isdigit(line[2])))
      found.push_back(line);
  }
  return found;
}

bool NamesWord(const std::string& text, const std::string& word) {
  auto wordCharacter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
    if ((at == 0 || !wordCharacter(text[at - 1])) &&
        (at + word.size() == text.size() || !wordCharacter(text[at + word.size()])))
      return true;
  return false;
}

// Whether `warning` names the blunder's sight or one that reveals it: one of their points or
// setups, or one of their lines. The points left without map geometry are not a disagreement.
bool NamesBlunder(const GeneratedFieldBook& book, const std::string& warning) {
  if (warning.find("got no map geometry") != std::string::npos) return false;
  for (const std::string& name : book.names)
    if (NamesWord(warning, name)) return true;
  const size_t colon = warning.find(':');
  const std::string head = warning.substr(0, colon);
  for (int line : book.lines)
    if (head.find(" line") != std::string::npos && NamesWord(head, std::to_string(line)))
      return true;
  return false;
}

// What the import of `book` got wrong; empty when nothing.
std::string Fault(const GeneratedFieldBook& book, const Imported& imported) {
  if (imported.status != 0) return "the import failed: " + imported.err;
  const std::vector<std::string> warnings = Warnings(imported.out);
  std::ostringstream fault;
  if (book.blunder == Blunder::kNone && !warnings.empty())
    fault << "a book without a blunder is warned: " << warnings.front() << "\n";
  for (const std::string& warning : warnings)
    if (NamesBlunder(book, warning)) return fault.str();
  const double tolerance = book.blunder == Blunder::kNone ? kExact : kTolerance;
  for (const auto& [name, truth] : book.truth) {
    auto found = imported.points.find(name);
    if (found == imported.points.end() || !found->second) {
      if (book.blunder == Blunder::kNone) fault << name << " is not placed\n";
      continue;
    }
    const Placed& placed = *found->second;
    const double off = std::hypot(placed.easting - truth.easting, placed.northing - truth.northing);
    const double up = std::isnan(placed.height) ? 0.0 : placed.height - truth.height;
    if (off > tolerance || std::fabs(up) > tolerance) {
      char text[240];
      std::snprintf(text, sizeof text,
                    "%s is placed at (%.3f, %.3f, %.3f), %.3f off and %.3f up from its true "
                    "position (%.3f, %.3f, %.3f)\n",
                    name.c_str(), placed.easting, placed.northing, placed.height, off, up,
                    truth.easting, truth.northing, truth.height);
      fault << text;
    }
  }
  if (!fault.str().empty() && book.blunder != Blunder::kNone)
    fault << "and no warning names the sight (" << book.what << ")\n";
  return fault.str();
}

class GeneratedFieldBookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(servers_.Registered());
    for (const char* server : {MARLIX_PATH, FIELDORA_PATH, CALCORA_PATH})
      ASSERT_TRUE(servers_.RegisterAlso(server));
  }

  // Imports the book of `seed` into a geodatabase of its own; what the import placed.
  Imported Import(uint32_t seed, const GeneratedFieldBook& book) {
    const std::string name = "book" + std::to_string(seed);
    const std::string path =
        dir_.File(name + (FormatOf(seed) == BookFormat::kSdr ? ".sdr" : ".raw"));
    const std::string geodatabase = dir_.File(name + ".gpkg");
    std::ofstream(path, std::ios::binary) << book.text;
    std::ostringstream out, err;
    Imported imported;
    imported.status = hosts::RunSurveyCommand({"import", path, geodatabase}, {out, err, false});
    imported.out = out.str();
    imported.err = err.str();
    if (imported.status != hosts::kExitImported) return imported;
    imported.status = 0;
    std::shared_ptr<gdb::Database> db = gdb::Database::Open(geodatabase, false);
    gdb::Statement rows = db->Prepare("SELECT name, geom FROM Survey_Points");
    while (rows.Step()) {
      std::optional<Placed>& placed = imported.points[rows.Text(0)];
      if (rows.Blob(1).empty()) continue;
      com::ComPtr<IPoint> point =
          geometry::DecodeGeoPackageBinary(rows.Blob(1), geometry::kGeometryPoint, nullptr)
              .As<IPoint>();
      Placed at{0, 0, std::nan("")};
      point->QueryCoords(&at.easting, &at.northing);
      VARIANT_BOOL aware = VARIANT_FALSE;
      point.As<IZAware>()->ZAware(&aware);
      if (aware) point->Z(&at.height);
      placed = at;
    }
    return imported;
  }

  // The fault of the book of `seed`, with what a person needs to make it again.
  std::string FaultOf(uint32_t seed) {
    const GeneratedFieldBook book = MakeGeneratedFieldBook(seed, FormatOf(seed), BlunderOf(seed));
    const Imported imported = Import(seed, book);
    const std::string fault = Fault(book, imported);
    if (fault.empty()) return fault;
    return "seed " + std::to_string(seed) + " (" + BlunderName(book.blunder) +
           (book.what.empty() ? "" : ": " + book.what) + "):\n" + fault + "the import said:\n" +
           imported.out + "the book:\n" + book.text;
  }

  hosts::testing::ScopedServerRegistration servers_{QUELLON_PATH};
  win::testing::ScopedTempDir dir_;
};

TEST_F(GeneratedFieldBookTest, every_placed_point_lies_where_it_is_or_its_sight_is_warned) {
  for (uint32_t seed = 0; seed < kSeeds; ++seed) {
    if (std::find(kSeedsStillFailing.begin(), kSeedsStillFailing.end(), seed) !=
        kSeedsStillFailing.end())
      continue;
    const std::string fault = FaultOf(seed);
    EXPECT_TRUE(fault.empty()) << fault;
  }
}

TEST_F(GeneratedFieldBookTest, the_seeds_still_failing_fail) {
  for (uint32_t seed : kSeedsStillFailing)
    EXPECT_FALSE(FaultOf(seed).empty()) << "seed " << seed << " passes now: take it off the list";
}

// The generator itself: the same seed makes the same points in both formats, a book without a
// blunder names no blunder, and every kind is put in where something can reveal it.
TEST(GeneratedFieldBook, makes_the_same_points_in_both_formats_and_names_its_blunder) {
  for (uint32_t seed = 0; seed < 40; ++seed) {
    for (Blunder blunder : kBlunders) {
      SCOPED_TRACE(std::to_string(seed) + " " + BlunderName(blunder));
      const GeneratedFieldBook tds = MakeGeneratedFieldBook(seed, BookFormat::kTds, blunder);
      const GeneratedFieldBook sdr = MakeGeneratedFieldBook(seed, BookFormat::kSdr, blunder);
      ASSERT_EQ(tds.truth.size(), sdr.truth.size());
      EXPECT_EQ(tds.what, sdr.what);
      EXPECT_EQ(tds.names, sdr.names);
      if (blunder == Blunder::kNone) {
        EXPECT_TRUE(tds.names.empty() && tds.what.empty());
        continue;
      }
      EXPECT_FALSE(tds.names.empty());
      EXPECT_FALSE(tds.lines.empty());
      EXPECT_FALSE(sdr.lines.empty());
    }
  }
}

}  // namespace generated_field_book
