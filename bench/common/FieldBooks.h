// FieldBooks: the field books the benchmarks read and import, drawn from fixed seeds so that
// every run reads the same bytes, TDS raw and SDR33, in two shapes: as the field writes them,
// every shot a new point (BooksAsSurveyed.h), and books whose records go back to 5,000 points
// again and again, which keep the name table small.
#pragma once

#include <cstdio>
#include <random>
#include <string>
#include <string_view>

#include "BooksAsSurveyed.h"

namespace bench {

enum class BookShape { kAsSurveyed, kReusedPoints };

// A TDS raw book of `records` records whose points are 5,000 names drawn again and again:
// setups with backsights, sideshots, traverse legs, points, heights and notes.
inline std::string TdsReusedPointsBook(int records) {
  std::mt19937 random(20261213);
  std::uniform_int_distribution<int> kind(0, 99), point(1, 5000);
  std::uniform_real_distribution<double> angle(0, 359.5959), distance(1, 500);
  std::string book = "MO,UN1,AU0\n";
  int station = 1;
  for (int i = 1; i < records; ++i) {
    const int k = kind(random);
    char line[200];
    if (k < 3) {
      station = point(random);
      std::snprintf(line, sizeof line, "OC,OPS%d,N %.3f,E %.3f,EL%.3f\n", station,
                    distance(random) * 10, distance(random) * 10, distance(random));
    } else if (k < 6) {
      std::snprintf(line, sizeof line, "BK,OPS%d,BP%d,BS%.4f,BC0.0000\n", station, point(random),
                    angle(random));
    } else if (k < 12) {
      std::snprintf(line, sizeof line, "LS,HI%.3f,HR%.3f\n", 1.5, distance(random) / 100);
    } else if (k < 22) {
      std::snprintf(line, sizeof line, "SP,PN%d,N %.3f,E %.3f,EL%.3f\n", point(random),
                    distance(random) * 10, distance(random) * 10, distance(random));
    } else if (k < 25) {
      std::snprintf(line, sizeof line, "--note %d\n", i);
    } else if (k < 28) {
      std::snprintf(line, sizeof line, "TR,OPS%d,FP%d,AR%.4f,ZE%.4f,SD%.3f\n", station,
                    point(random), angle(random), 90.0, distance(random));
      station = 0;
    } else {
      std::snprintf(line, sizeof line, "SS,OPS%d,FP%d,AR%.4f,ZE%.4f,HD%.3f,--TREE h%d\n", station,
                    point(random), angle(random), 85.3000, distance(random), k);
    }
    book += line;
  }
  return book;
}

// An SDR33 book of `records` records (meters and degrees) whose points are 5,000 names drawn
// again and again: stations with their instrument heights, targets and points, and observations
// from the last station.
inline std::string SdrReusedPointsBook(int records) {
  std::mt19937 random(20261214);
  std::uniform_int_distribution<int> kind(0, 99), point(1, 5000);
  std::uniform_real_distribution<double> angle(0, 359.9), distance(1, 500);
  // Version at column 4, date at 24, angle and distance codes at 40 and 41.
  std::string book = "00NMSDR33 V04-04.02";
  book.resize(24, ' ');
  book += "Jan-05-07 14:30X11\r\n";
  int station = point(random);
  for (int i = 1; i < records; ++i) {
    const int k = kind(random);
    char line[160];
    if (k < 3 || i == 1) {
      station = point(random);
      std::snprintf(line, sizeof line, "02NM%-16d%-16.3f%-16.3f%-16.3f%-16.3f\r\n", station,
                    distance(random) * 10, distance(random) * 10, distance(random), 1.5);
    } else if (k < 8) {
      std::snprintf(line, sizeof line, "03NM%-16.3f\r\n", distance(random) / 100);
    } else if (k < 25) {
      std::snprintf(line, sizeof line, "08KI%-16d%-16.3f%-16.3f%-16.3f\r\n", point(random),
                    distance(random) * 10, distance(random) * 10, distance(random));
    } else {
      std::snprintf(line, sizeof line, "09F1%-16d%-16d%-16.3f%-16.4f%-16.4f\r\n", station,
                    point(random), distance(random), 90.0, angle(random));
    }
    book += line;
  }
  return book;
}

// A book of `format` ("tds" or "sdr") and `shape`, of about `records` records.
inline std::string FieldBook(std::string_view format, BookShape shape, int records) {
  if (shape == BookShape::kReusedPoints)
    return format == "tds" ? TdsReusedPointsBook(records) : SdrReusedPointsBook(records);
  return format == "tds" ? TdsBookAsSurveyed(records) : SdrBookAsSurveyed(records);
}

inline const char* ShapeName(BookShape shape) {
  return shape == BookShape::kAsSurveyed ? "as surveyed" : "reused points";
}

}  // namespace bench
