// Traverse books, to time the import's checks (bench/time-import) and to show that one keyed
// sight costs no other: traverses of 100 setups, each station sighting
// the two before it (its backsight, measured, and the station before that as a check), 8 side
// shots a setup, measured with a total station's noise and written by the tests' writer of a
// format (GeneratedBookWriter.h). In 1 setup of `every`, the check sight is keyed 30' off: in
// its horizontal angle (a position blunder) or its zenith angle (a height blunder).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "survey/converters/testing/GeneratedBookWriter.h"

namespace survey::converters::testing {

enum class TraverseBlunder { kNone, kPosition, kHeight };

// The blunder of its name ("none", "position", "height"); false for another.
inline bool TraverseBlunderOf(std::string_view name, TraverseBlunder* blunder) {
  if (name == "none")
    *blunder = TraverseBlunder::kNone;
  else if (name == "position")
    *blunder = TraverseBlunder::kPosition;
  else if (name == "height")
    *blunder = TraverseBlunder::kHeight;
  else
    return false;
  return true;
}

// A book of at least `bytes` bytes written by `writer`; `setups` counts its setups and `blunders`
// the sights keyed off.
inline std::string TraverseBook(BookFormatWriter& writer, double bytes, TraverseBlunder blunder,
                                int every, int* setups, int* blunders) {
  using generated::Maker;
  using generated::Setup;
  constexpr int kStations = 100, kSideShots = 8;
  constexpr double kKeyedOff = 0.5;  // degrees
  Maker maker(20261218);
  std::string text = writer.Start();
  *setups = *blunders = 0;
  for (int traverse = 0; text.size() < bytes; ++traverse) {
    // Each traverse on a 10 km square of its own, its points named after it.
    maker.truth.clear();
    const std::string prefix = std::to_string(traverse) + "_";
    auto station = [&](int i) { return i < 0 ? prefix + "B" : prefix + "T" + std::to_string(i); };
    maker.truth[station(-1)] = {10000.0 * (traverse % 100), 10000.0 * (traverse / 100), 100.0};
    double heading = maker.Uniform(0, 360);
    maker.truth[station(0)] = maker.Along(maker.truth.at(station(-1)), heading, 100.0);
    for (int i = -1; i <= 0; ++i) text += writer.Coordinate(station(i), maker.truth.at(station(i)));
    for (int i = 0; i < kStations; ++i) {
      if (i + 1 < kStations) {
        heading += maker.Uniform(-30, 30);
        maker.truth[station(i + 1)] =
            maker.Along(maker.truth.at(station(i)), heading, maker.Uniform(80, 120));
      }
      Setup setup;
      setup.station = station(i);
      setup.control = i == 0;
      setup.instrumentHeight = 1.5;
      setup.backsight = station(i - 1);
      setup.sights.push_back(maker.Measure(setup, setup.backsight, 1.5));
      setup.sights.back().backsight = true;
      ++*setups;
      if (i >= 1) {
        setup.sights.push_back(maker.Measure(setup, station(i - 2), 1.5));
        // Halfway through each `every` setups, so that none falls on a traverse's first station,
        // which has no check.
        if (blunder != TraverseBlunder::kNone && (*setups + every / 2) % every == 0) {
          double& keyed = blunder == TraverseBlunder::kHeight ? setup.sights.back().zenith
                                                              : setup.sights.back().angle;
          keyed += kKeyedOff;
          ++*blunders;
        }
      }
      for (int shot = 0; shot < kSideShots; ++shot) {
        const std::string name = station(i) + "_" + std::to_string(shot);
        maker.truth[name] =
            maker.Along(maker.truth.at(station(i)), maker.Uniform(0, 360), maker.Uniform(8, 60));
        setup.sights.push_back(maker.Measure(setup, name, 1.5));
      }
      if (i + 1 < kStations) {
        setup.sights.push_back(maker.Measure(setup, station(i + 1), 1.5));
        setup.sights.back().traverse = true;
      }
      text += writer.Station(setup, maker.truth.at(setup.station));
      for (const auto& sight : setup.sights) text += writer.Sight(setup, sight);
    }
  }
  return text;
}

}  // namespace survey::converters::testing
