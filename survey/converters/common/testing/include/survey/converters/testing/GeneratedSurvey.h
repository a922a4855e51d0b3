// Surveys made from a known set of true points, as a crew measures them: control points with
// coordinates, a traverse from one of them that closes on a control point (back on its start or
// on another), side shots from every station, now and then a check shot of a control point, a
// setup that reads azimuths, a setup on a control point that sights only other control points and
// now and then an instrument height changed mid-setup. Every value is measured from the true
// points with an instrument's noise (3" in angles, 3 mm and 2 parts in a million in distances),
// then, on request, one blunder of a kind a crew makes is put in where the book holds an
// observation that can reveal it. What the survey
// holds is kept apart from any book format: a writer per format (GeneratedBookWriter.h) makes the
// same survey's book, in one day or two.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <numbers>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace survey::converters::testing {

// The kind of a book: one blunder, or none (its side shots taken once, or in both faces).
enum class Blunder {
  kNone,
  kFacePairs,         // none: every side shot of a setup that turns angles taken in both faces
  kControlNumber,     // a shot given a control point's number
  kKeyedDistance,     // a distance keyed wrong
  kKeyedAngle,        // a horizontal angle keyed wrong
  kWrongBacksight,    // the backsight named by another point's number
  kBlankAzimuth,      // no backsight azimuth where the shots are read as azimuths
  kBlankAngle,        // a shot without its horizontal angle
  kBlankZenith,       // a shot without its zenith angle
  kInstrumentHeight,  // an instrument height keyed wrong
  kTargetHeight,      // a target height keyed wrong
  kMovedPoint,        // a second day's coordinates of a point the first day placed, keyed wrong
  kRefusedSetup,      // a wrong backsight, and a good setup later sights a point of its setup
  kKeyedReading,      // the backsight's measured reading keyed apart from its set circle
  kShotTwice,         // a point shot twice from a setup, one of its two target heights keyed wrong
  // No blunder: a station without coordinates placed by its sights of two control points, which
  // give it no height.
  kFreeStation,
};
inline constexpr Blunder kBlunders[] = {Blunder::kNone,          Blunder::kFacePairs,
                                        Blunder::kControlNumber, Blunder::kKeyedDistance,
                                        Blunder::kKeyedAngle,    Blunder::kWrongBacksight,
                                        Blunder::kBlankAzimuth,  Blunder::kBlankAngle,
                                        Blunder::kBlankZenith,   Blunder::kInstrumentHeight,
                                        Blunder::kTargetHeight,  Blunder::kMovedPoint,
                                        Blunder::kRefusedSetup,  Blunder::kKeyedReading,
                                        Blunder::kShotTwice,     Blunder::kFreeStation};

inline const char* BlunderName(Blunder blunder) {
  switch (blunder) {
    case Blunder::kNone:
      return "none";
    case Blunder::kFacePairs:
      return "face pairs";
    case Blunder::kControlNumber:
      return "control number";
    case Blunder::kKeyedDistance:
      return "keyed distance";
    case Blunder::kKeyedAngle:
      return "keyed angle";
    case Blunder::kWrongBacksight:
      return "wrong backsight";
    case Blunder::kBlankAzimuth:
      return "blank azimuth";
    case Blunder::kBlankAngle:
      return "blank angle";
    case Blunder::kBlankZenith:
      return "blank zenith";
    case Blunder::kInstrumentHeight:
      return "instrument height";
    case Blunder::kTargetHeight:
      return "target height";
    case Blunder::kMovedPoint:
      return "moved point";
    case Blunder::kRefusedSetup:
      return "refused setup";
    case Blunder::kKeyedReading:
      return "keyed reading";
    case Blunder::kShotTwice:
      return "shot twice";
    case Blunder::kFreeStation:
      return "free station";
  }
  return "?";
}

// Whether a book of the kind holds a blunder.
inline bool HoldsBlunder(Blunder blunder) {
  return blunder != Blunder::kNone && blunder != Blunder::kFacePairs;
}

struct TruePoint {
  double easting, northing, height;
};

namespace generated {

// A sight as the book holds it; angles in degrees, NaN where the field is blank.
struct Sight {
  std::string target;
  double angle = 0;  // right of the backsight, or the azimuth where the setup reads azimuths
  double zenith = 0;
  double distance = 0;  // slope
  double targetHeight = 0;
  // The instrument height the book gives from this sight on, where it changes; NaN for none.
  double instrumentHeight = std::nan("");
  bool traverse = false;
  bool backsight = false;  // the measurement of the setup's backsight
  int face = 0;            // 1 and 2: the first and the second face of a pair; 0: a single sight
  // Another sight of a point with a position checks it (or it checks that point's setup).
  bool checked = false;
  // Its angle is checked too: a loop's first leg turned at its start turns every later station
  // about the start, where the loop closes all the same.
  bool angleChecked = true;
  std::set<std::string> revealers;  // the points that reveal a blunder in it
};

struct Setup {
  std::string station;
  bool control = false;  // the station is a control point
  double instrumentHeight = 0;
  std::string backsight;
  double backsightAzimuth = std::nan("");  // blank
  bool azimuths = false;                   // the shots are read as azimuths
  double circle = 0;  // the horizontal circle's reading on the backsight, where not azimuths
  // The backsight's measurement first where the crew measured it: else the BK or 07 record alone
  // sights it.
  std::vector<Sight> sights;

  // The instrument height the book gives for a sight put in at `place`.
  double InstrumentHeightAt(size_t place) const {
    double height = instrumentHeight;
    for (size_t i = 0; i < place && i < sights.size(); ++i)
      if (!std::isnan(sights[i].instrumentHeight)) height = sights[i].instrumentHeight;
    return height;
  }
};

// Where a sight lies in the survey: its setup and its place in it.
struct SightAt {
  size_t setup, sight;
};

class Maker {
 public:
  explicit Maker(uint32_t seed) : random_(seed) {}

  double Uniform(double from, double to) {
    return std::uniform_real_distribution<double>(from, to)(random_);
  }
  int Pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }
  double Sign() { return Pick(0, 1) ? 1.0 : -1.0; }

  // A new point `distance` from `from` along `azimuth`, a few metres up or down.
  TruePoint Along(const TruePoint& from, double azimuth, double distance) {
    const double a = azimuth * std::numbers::pi / 180.0;
    return {from.easting + distance * std::sin(a), from.northing + distance * std::cos(a),
            from.height + Uniform(-3.0, 3.0)};
  }
  static double Azimuth(const TruePoint& from, const TruePoint& to) {
    const double a = std::atan2(to.easting - from.easting, to.northing - from.northing);
    return std::fmod(a * 180.0 / std::numbers::pi + 360.0, 360.0);
  }
  static double Apart(const TruePoint& a, const TruePoint& b) {
    return std::hypot(a.easting - b.easting, a.northing - b.northing);
  }

  // The sight of `target` from `setup` with the instrument at `instrumentHeight`, as an
  // instrument measures it, with its noise.
  Sight Measure(const Setup& setup, const std::string& target, double targetHeight,
                double instrumentHeight) {
    const TruePoint& from = truth.at(setup.station);
    const TruePoint& to = truth.at(target);
    const double horizontal = Apart(from, to);
    const double rise = to.height + targetHeight - (from.height + instrumentHeight);
    double angle = Azimuth(from, to);
    if (!setup.azimuths)
      angle = std::fmod(angle - Azimuth(from, truth.at(setup.backsight)) + 720.0, 360.0);
    const double distance = std::hypot(horizontal, rise);
    Sight sight;
    sight.target = target;
    sight.angle = std::fmod(angle + Noise(kAngleNoise) + 360.0, 360.0);
    sight.zenith = std::atan2(horizontal, rise) * 180.0 / std::numbers::pi + Noise(kAngleNoise);
    sight.distance = distance + Noise(0.003 + 2e-6 * distance);
    sight.targetHeight = targetHeight;
    return sight;
  }
  Sight Measure(const Setup& setup, const std::string& target, double targetHeight) {
    return Measure(setup, target, targetHeight, setup.instrumentHeight);
  }
  // The same sight in the other face: the circle turned by half, the zenith beyond it.
  Sight OtherFace(const Setup& setup, const Sight& first) {
    Sight sight = Measure(setup, first.target, first.targetHeight);
    sight.angle = std::fmod(sight.angle + 180.0, 360.0);
    sight.zenith = 360.0 - sight.zenith;
    sight.face = 2;
    return sight;
  }

  std::map<std::string, TruePoint> truth;
  std::vector<std::string> controls;

 private:
  static constexpr double kAngleNoise = 3.0 / 3600.0;  // degrees, one standard deviation

  // An error of standard deviation `sigma`, cut at three of them.
  double Noise(double sigma) {
    return std::clamp(std::normal_distribution<double>(0.0, sigma)(random_), -3.0 * sigma,
                      3.0 * sigma);
  }

  std::mt19937 random_;
};

}  // namespace generated

// A generated survey: its true points, its setups as measured, and the blunder put in.
struct GeneratedSurvey {
  // Every point the book names, at its true position (a shot given a control point's number
  // keeps the control point's).
  std::map<std::string, TruePoint> truth;
  std::vector<std::string> controls;  // the points given by coordinates
  std::vector<generated::Setup> setups;
  Blunder blunder = Blunder::kNone;
  std::string what;  // the blunder put in, said for a person
  // What a warning may name to point at the blunder: the points and setups of the sight that
  // holds it and of the sights that reveal it.
  std::set<std::string> names;
  std::optional<generated::SightAt> blunderAt;  // the sight that holds it
  // The points the blunder may leave without a height, where the kind says which (its sights'
  // targets): every other placed point keeps its height. None: not asked.
  std::optional<std::set<std::string>> heightless;
  // The setup the second day's book starts with; the number of setups for a single day.
  size_t secondDay = 0;
  // A point the first day placed and the position the second day gives it, keyed wrong.
  std::string moved;
  TruePoint movedTo{};

  // The coordinate records day `day`'s book starts with (0 the first): the controls, and on the
  // second day the moved point's.
  std::vector<std::pair<std::string, TruePoint>> CoordinateRecords(size_t day) const {
    std::vector<std::pair<std::string, TruePoint>> records;
    for (const std::string& control : controls)
      records.emplace_back(control, day == 1 && control == moved ? movedTo : truth.at(control));
    if (day == 1 && !moved.empty() &&
        std::find(controls.begin(), controls.end(), moved) == controls.end())
      records.emplace_back(moved, movedTo);
    return records;
  }

  // Whether sight `i` of setup `s` holds the blunder or may reveal it.
  bool NamesBlunder(size_t s, size_t i) const {
    const generated::Sight& sight = setups[s].sights[i];
    return (blunderAt && blunderAt->setup == s && blunderAt->sight == i) ||
           (sight.checked && names.count(sight.target) && names.count(setups[s].station));
  }
};

// The survey of `seed` with `blunder` put in, over `dayCount` days (1 or 2).
inline GeneratedSurvey MakeGeneratedSurvey(uint32_t seed, Blunder blunder, int dayCount = 1) {
  using generated::Setup;
  using generated::Sight;
  generated::Maker maker(seed);
  auto& truth = maker.truth;
  // Control: the start, its backsight, a point the traverse may close on and one for checks.
  const TruePoint start{maker.Uniform(1000, 9000), maker.Uniform(1000, 9000),
                        maker.Uniform(50, 150)};
  truth["K1"] = start;
  truth["K2"] = maker.Along(start, maker.Uniform(0, 360), maker.Uniform(80, 200));
  const int stations = maker.Pick(2, 4);
  const bool loop = maker.Pick(0, 1) == 1;
  // The traverse: legs of 40 to 150 m turning now one way, now the other.
  std::vector<std::string> route = {"K1"};
  double heading = maker.Uniform(0, 360);
  for (int i = 1; i <= stations; ++i) {
    const std::string name = "T" + std::to_string(i);
    heading += maker.Uniform(-100, 100);
    truth[name] = maker.Along(truth.at(route.back()), heading, maker.Uniform(40, 150));
    route.push_back(name);
  }
  // The closing point: the start again, or a control point some way past the last station.
  const std::string closing = loop ? "K1" : "K3";
  if (!loop)
    truth["K3"] =
        maker.Along(truth.at(route.back()), maker.Uniform(0, 360), maker.Uniform(40, 150));
  truth["K4"] = maker.Along(start, maker.Uniform(0, 360), maker.Uniform(60, 250));
  maker.controls = {"K1", "K2", "K4"};
  if (!loop) maker.controls.push_back("K3");

  int pointNumber = 100;
  auto sideShots = [&](Setup& setup, int count, double targetHeight) {
    for (int i = 0; i < count; ++i) {
      const std::string name = "P" + std::to_string(pointNumber++);
      truth[name] =
          maker.Along(truth.at(setup.station), maker.Uniform(0, 360), maker.Uniform(8, 80));
      setup.sights.push_back(maker.Measure(setup, name, targetHeight));
      if (blunder == Blunder::kFacePairs && !setup.azimuths) {
        setup.sights.back().face = 1;
        setup.sights.push_back(maker.OtherFace(setup, setup.sights.back()));
      }
    }
  };
  // A setup on a control point, its instrument height drawn.
  auto onControl = [&](const std::string& station, const std::string& backsight) {
    Setup setup;
    setup.station = station;
    setup.control = true;
    setup.instrumentHeight = maker.Uniform(1.3, 1.7);
    setup.backsight = backsight;
    return setup;
  };
  auto measureBacksight = [&](Setup& setup, double targetHeight) {
    setup.sights.push_back(maker.Measure(setup, setup.backsight, targetHeight));
    setup.sights.back().backsight = true;
    setup.sights.back().checked = true;
    setup.sights.back().revealers = {setup.station, setup.backsight};
  };
  std::vector<Setup> setups;
  const int checkAt = maker.Pick(0, stations);  // the setup that also sights K4
  for (int i = 0; i <= stations; ++i) {
    Setup setup;
    setup.station = route[i];
    setup.control = i == 0;
    setup.instrumentHeight = maker.Uniform(1.3, 1.7);
    setup.backsight = i == 0 ? "K2" : route[i - 1];
    if (i == 0) setup.backsightAzimuth = generated::Maker::Azimuth(truth.at("K1"), truth.at("K2"));
    const double targetHeight = maker.Uniform(1.2, 2.0);
    // The first setup measures its backsight; a traverse station now and then by angle alone.
    if (i == 0 || maker.Pick(0, 1) == 0) measureBacksight(setup, targetHeight);
    sideShots(setup, maker.Pick(1, 3), targetHeight);
    if (i == checkAt) {
      setup.sights.push_back(maker.Measure(setup, "K4", targetHeight));
      setup.sights.back().checked = true;
      setup.sights.back().revealers = {setup.station, "K4"};
    }
    // A traverse shot ends its setup: side shots come before it.
    if (i < stations) {
      sideShots(setup, maker.Pick(1, 3), targetHeight);
      setup.sights.push_back(maker.Measure(setup, route[i + 1], targetHeight));
      setup.sights.back().traverse = true;
      setup.sights.back().checked = true;
      // The next station measures the leg back; every later station stands where the leg put
      // it, until a check shot or the closing sight.
      setup.sights.back().revealers = {closing};
      for (int later = i; later <= stations; ++later)
        setup.sights.back().revealers.insert(route[later]);
      if (checkAt > i) setup.sights.back().revealers.insert("K4");
      setup.sights.back().angleChecked = !(loop && i == 0 && checkAt == 0);
    } else {
      setup.sights.push_back(maker.Measure(setup, closing, targetHeight));
      setup.sights.back().checked = true;
      setup.sights.back().revealers = {setup.station, closing};
      sideShots(setup, maker.Pick(1, 3), targetHeight);
    }
    setups.push_back(setup);
  }
  // A loop ends on its start, back on its last station as a book station's backsight.
  if (loop) {
    Setup setup = onControl("K1", route.back());
    const double targetHeight = maker.Uniform(1.2, 2.0);
    measureBacksight(setup, targetHeight);
    sideShots(setup, maker.Pick(1, 3), targetHeight);
    setups.push_back(setup);
  }
  // Now and then, and always for a blank azimuth, a setup on a control point that reads
  // azimuths, its backsight's azimuth given.
  if (blunder == Blunder::kBlankAzimuth || maker.Pick(0, 2) == 0) {
    Setup setup = onControl("K4", "K2");
    setup.backsightAzimuth = generated::Maker::Azimuth(truth.at("K4"), truth.at("K2"));
    setup.azimuths = true;
    sideShots(setup, maker.Pick(2, 3), maker.Uniform(1.2, 2.0));
    setups.push_back(setup);
  }
  // Now and then a setup that places nothing: on K2, its backsight K1, a check of K4.
  if (maker.Pick(0, 2) == 0) {
    Setup setup = onControl("K2", "K1");
    const double targetHeight = maker.Uniform(1.2, 2.0);
    measureBacksight(setup, targetHeight);
    setup.sights.push_back(maker.Measure(setup, "K4", targetHeight));
    setup.sights.back().checked = true;
    setup.sights.back().revealers = {setup.station, "K4"};
    setups.push_back(setup);
  }

  // Half the crews set the circle to 0 on the backsight; the others leave it where it stands.
  for (Setup& setup : setups)
    if (!setup.azimuths && maker.Pick(0, 1)) setup.circle = maker.Uniform(0, 360);
  // Now and then a crew sets the instrument up again at another height mid-setup: the sights
  // from there on are measured at it. Not with a wrong backsight: the book names it again without
  // measuring it, and nothing could show that name wrong.
  if (blunder != Blunder::kWrongBacksight && blunder != Blunder::kRefusedSetup &&
      maker.Pick(0, 2) == 0) {
    Setup& setup = setups[maker.Pick(0, static_cast<int>(setups.size()) - 1)];
    size_t from = setup.sights.size();
    if (setup.sights.size() >= 3) from = maker.Pick(1, static_cast<int>(setup.sights.size()) - 1);
    // Not between the two faces of a pair.
    if (from < setup.sights.size() && setup.sights[from].face == 2) ++from;
    if (from < setup.sights.size()) {
      const double height = setup.instrumentHeight + maker.Sign() * maker.Uniform(0.05, 0.3);
      for (size_t i = from; i < setup.sights.size(); ++i) {
        Sight& sight = setup.sights[i];
        const Sight again = maker.Measure(setup, sight.target, sight.targetHeight, height);
        sight.angle = sight.face == 2 ? std::fmod(again.angle + 180.0, 360.0) : again.angle;
        sight.zenith = sight.face == 2 ? 360.0 - again.zenith : again.zenith;
        sight.distance = again.distance;
      }
      setup.sights[from].instrumentHeight = height;
    }
  }

  GeneratedSurvey survey;
  survey.blunder = blunder;
  // The blunder, on a sight chosen among those where it can be found.
  using At = generated::SightAt;
  auto choose = [&](auto&& fits) -> std::optional<At> {
    std::vector<At> places;
    for (size_t s = 0; s < setups.size(); ++s)
      for (size_t i = 0; i < setups[s].sights.size(); ++i)
        if (fits(setups[s], i)) places.push_back({s, i});
    if (places.empty()) return std::nullopt;
    return places[maker.Pick(0, static_cast<int>(places.size()) - 1)];
  };
  std::optional<At> at;
  auto reveal = [&](const std::set<std::string>& names) {
    survey.names.insert(names.begin(), names.end());
  };
  char said[200] = "";
  switch (blunder) {
    case Blunder::kNone:
    case Blunder::kFacePairs:
      survey.heightless = std::set<std::string>{};
      break;
    case Blunder::kMovedPoint:  // put in once the days are split
      break;
    case Blunder::kControlNumber: {
      // A side shot, with shots after it, named as a control point the setup does not sight.
      auto free = [&](const Setup& setup, size_t i) {
        std::vector<std::string> names;
        for (const std::string& control : maker.controls)
          if (control != setup.station &&
              std::none_of(setup.sights.begin(), setup.sights.end(),
                           [&](const Sight& s) { return s.target == control; }) &&
              generated::Maker::Apart(truth.at(control), truth.at(setup.sights[i].target)) > 2.0)
            names.push_back(control);
        return names;
      };
      at = choose([&](const Setup& setup, size_t i) {
        return !setup.azimuths && !setup.sights[i].checked && i + 1 < setup.sights.size() &&
               !free(setup, i).empty();
      });
      Setup& setup = setups[at->setup];
      const std::vector<std::string> names = free(setup, at->sight);
      Sight& sight = setup.sights[at->sight];
      const std::string control = names[maker.Pick(0, static_cast<int>(names.size()) - 1)];
      std::snprintf(said, sizeof said, "the shot of %s from %s is named %s", sight.target.c_str(),
                    setup.station.c_str(), control.c_str());
      truth.erase(sight.target);
      sight.target = control;
      reveal({setup.station, control});
      break;
    }
    case Blunder::kKeyedDistance:
    case Blunder::kKeyedAngle: {
      at = choose([&](const Setup& setup, size_t i) {
        // A backsight's angle orients its setup: only its distance is checked.
        return setup.sights[i].checked &&
               !(blunder == Blunder::kKeyedAngle &&
                 (setup.sights[i].backsight || !setup.sights[i].angleChecked));
      });
      Sight& sight = setups[at->setup].sights[at->sight];
      const double by = maker.Sign() * maker.Uniform(blunder == Blunder::kKeyedAngle ? 2 : 3,
                                                     blunder == Blunder::kKeyedAngle ? 30 : 25);
      double& value = blunder == Blunder::kKeyedAngle ? sight.angle : sight.distance;
      if (blunder == Blunder::kKeyedDistance && value + by < 1.0)
        value += std::fabs(by);
      else
        value = blunder == Blunder::kKeyedAngle ? std::fmod(value + by + 360.0, 360.0) : value + by;
      std::snprintf(said, sizeof said, "the %s of %s from %s is %s %.3f",
                    blunder == Blunder::kKeyedAngle ? "angle" : "distance", sight.target.c_str(),
                    setups[at->setup].station.c_str(), by > 0 ? "more by" : "less by",
                    std::fabs(by));
      reveal(sight.revealers);
      break;
    }
    case Blunder::kWrongBacksight:
    case Blunder::kRefusedSetup: {
      // Another point with a position by then, at a distance that differs from the
      // backsight's. A refused setup is one of its own on K1, after the others, and a good
      // setup on K4 sights one of its shots again: it is placed from there alone.
      if (blunder == Blunder::kRefusedSetup) {
        Setup refused = onControl("K1", "K2");
        const double targetHeight = maker.Uniform(1.2, 2.0);
        measureBacksight(refused, targetHeight);
        sideShots(refused, maker.Pick(2, 3), targetHeight);
        setups.push_back(refused);
      }
      at = choose([&](const Setup& setup, size_t i) {
        return setup.sights[i].backsight &&
               (blunder == Blunder::kWrongBacksight || &setup == &setups.back());
      });
      Setup& setup = setups[at->setup];
      std::vector<std::string> known = maker.controls;
      for (size_t s = 1; s < at->setup; ++s) known.push_back(setups[s].station);
      std::vector<std::string> wrong;
      const TruePoint& station = truth.at(setup.station);
      const double measured = generated::Maker::Apart(station, truth.at(setup.backsight));
      for (const std::string& name : known)
        if (name != setup.station && name != setup.backsight &&
            std::none_of(setup.sights.begin(), setup.sights.end(),
                         [&](const Sight& s) { return s.target == name; }) &&
            std::fabs(generated::Maker::Apart(station, truth.at(name)) - measured) > 3.0)
          wrong.push_back(name);
      if (wrong.empty()) {
        // Every other point lies as far: a control point of the book's own, far off.
        truth["K5"] = maker.Along(station, maker.Uniform(0, 360), measured + 50.0);
        maker.controls.push_back("K5");
        wrong.push_back("K5");
      }
      const std::string name = wrong[maker.Pick(0, static_cast<int>(wrong.size()) - 1)];
      std::snprintf(said, sizeof said, "the backsight of %s is named %s for %s",
                    setup.station.c_str(), name.c_str(), setup.backsight.c_str());
      reveal({setup.station, setup.backsight, name});
      setup.backsight = name;
      setup.sights[0].target = name;
      if (blunder == Blunder::kRefusedSetup) {
        const std::string shot = setup.sights[1].target;
        Setup good = onControl("K4", "K2");
        const double targetHeight = maker.Uniform(1.2, 2.0);
        measureBacksight(good, targetHeight);
        good.sights.push_back(maker.Measure(good, shot, targetHeight));
        sideShots(good, 1, targetHeight);
        setups.push_back(good);
        std::snprintf(said + std::strlen(said), sizeof said - std::strlen(said),
                      "; %s sights its shot of %s", good.station.c_str(), shot.c_str());
      }
      if (blunder == Blunder::kRefusedSetup) survey.heightless = std::set<std::string>{};
      break;
    }
    case Blunder::kKeyedReading: {
      // On a setup that also sights a control point, which decides between the two.
      auto deciders = [&](const Setup& setup) {
        std::vector<std::string> names;
        for (const std::string& control : maker.controls)
          if (control != setup.station &&
              std::none_of(setup.sights.begin(), setup.sights.end(),
                           [&](const Sight& s) { return s.target == control; }))
            names.push_back(control);
        return names;
      };
      at = choose([&](const Setup& setup, size_t i) {
        return setup.sights[i].backsight && !deciders(setup).empty();
      });
      Setup& setup = setups[at->setup];
      const std::vector<std::string> names = deciders(setup);
      const std::string decider = names[maker.Pick(0, static_cast<int>(names.size()) - 1)];
      Sight check = maker.Measure(setup, decider, setup.sights[at->sight].targetHeight,
                                  setup.InstrumentHeightAt(at->sight + 1));
      check.checked = true;
      check.revealers = {setup.station, decider};
      setup.sights.insert(setup.sights.begin() + at->sight + 1, check);
      Sight& sight = setup.sights[at->sight];
      const double by = maker.Sign() * maker.Uniform(2, 30);
      sight.angle = std::fmod(sight.angle + by + 360.0, 360.0);
      std::snprintf(said, sizeof said, "the reading of %s from %s is %s %.3f", sight.target.c_str(),
                    setup.station.c_str(), by > 0 ? "more by" : "less by", std::fabs(by));
      reveal({setup.station, sight.target});
      survey.heightless = std::set<std::string>{};
      break;
    }
    case Blunder::kShotTwice: {
      // A shot taken again before the setup's last sight at another target height, one of the
      // two heights keyed wrong.
      at = choose([](const Setup& setup, size_t i) {
        return !setup.sights[i].checked && i + 1 < setup.sights.size();
      });
      Setup& setup = setups[at->setup];
      const size_t again = setup.sights.size() - 1;
      Sight& first = setup.sights[at->sight];
      first.checked = true;
      Sight second = maker.Measure(setup, first.target,
                                   first.targetHeight + maker.Sign() * maker.Uniform(0.3, 1.0),
                                   setup.InstrumentHeightAt(again));
      second.checked = true;
      setup.sights.insert(setup.sights.begin() + again, second);
      if (maker.Pick(0, 1)) at->sight = again;
      Sight& keyed = setup.sights[at->sight];
      const double by = maker.Sign() * (0.1 + 0.002 * keyed.distance + maker.Uniform(0.2, 0.7));
      keyed.targetHeight += by;
      std::snprintf(said, sizeof said, "%s is shot twice from %s, one target height %s %.3f",
                    keyed.target.c_str(), setup.station.c_str(), by > 0 ? "more by" : "less by",
                    std::fabs(by));
      reveal({setup.station, keyed.target});
      survey.heightless = std::set<std::string>{keyed.target};
      break;
    }
    case Blunder::kFreeStation: {
      // A station near the start, its backsight K1 and a check of K2, and a few shots: its
      // coordinates none, so that nothing gives it or its shots a height.
      Setup setup;
      setup.station = "F1";
      // Off the line through K1 and K2, so that its sights of them fix it.
      const double across = generated::Maker::Azimuth(truth.at("K1"), truth.at("K2")) +
                            maker.Sign() * maker.Uniform(60, 120);
      truth["F1"] = maker.Along(truth.at("K1"), across, maker.Uniform(60, 200));
      setup.instrumentHeight = maker.Uniform(1.3, 1.7);
      setup.backsight = "K1";
      const double targetHeight = maker.Uniform(1.2, 2.0);
      measureBacksight(setup, targetHeight);
      setup.sights.push_back(maker.Measure(setup, "K2", targetHeight));
      setup.sights.back().checked = true;
      sideShots(setup, maker.Pick(1, 3), targetHeight);
      setups.push_back(setup);
      at = At{setups.size() - 1, 0};
      std::snprintf(said, sizeof said, "F1 is a free station on K1 and K2");
      reveal({"F1"});
      survey.heightless = std::set<std::string>{"F1"};
      for (const Sight& sight : setup.sights)
        if (!sight.checked) survey.heightless->insert(sight.target);
      break;
    }
    case Blunder::kBlankAzimuth: {
      Setup& setup = setups.back();
      at = At{setups.size() - 1, 0};
      setup.backsightAzimuth = std::nan("");
      std::snprintf(said, sizeof said, "the backsight azimuth of %s is blank",
                    setup.station.c_str());
      reveal({setup.station, setup.backsight});
      break;
    }
    case Blunder::kBlankAngle:
    case Blunder::kBlankZenith: {
      at = choose([](const Setup& setup, size_t i) { return !setup.sights[i].backsight; });
      Sight& sight = setups[at->setup].sights[at->sight];
      (blunder == Blunder::kBlankAngle ? sight.angle : sight.zenith) = std::nan("");
      std::snprintf(said, sizeof said, "the shot of %s from %s has a blank %s",
                    sight.target.c_str(), setups[at->setup].station.c_str(),
                    blunder == Blunder::kBlankAngle ? "horizontal angle" : "zenith angle");
      reveal({setups[at->setup].station, sight.target});
      break;
    }
    case Blunder::kInstrumentHeight:
    case Blunder::kTargetHeight: {
      // On a setup whose backsight has a height: the measurement to it reveals it where it
      // exceeds the import's tolerance at that distance (0.1 and 2 parts in a thousand). A
      // target height may go wrong later in the setup too, from a sight of a control point on.
      const bool instrument = blunder == Blunder::kInstrumentHeight;
      at = choose([&](const Setup& setup, size_t i) {
        const Sight& sight = setup.sights[i];
        return sight.backsight || (!instrument && sight.checked && !sight.traverse);
      });
      Setup& setup = setups[at->setup];
      const Sight& revealing = setup.sights[at->sight];
      const double tolerance = 0.1 + 0.002 * revealing.distance;
      const double by = maker.Sign() * (tolerance + maker.Uniform(0.2, 0.7));
      if (instrument) {
        setup.instrumentHeight += by;
      } else {
        for (size_t i = at->sight; i < setup.sights.size(); ++i) setup.sights[i].targetHeight += by;
      }
      std::snprintf(said, sizeof said, "the %s height at %s is %s %.3f from its sight of %s",
                    instrument ? "instrument" : "target", setup.station.c_str(),
                    by > 0 ? "more by" : "less by", std::fabs(by), revealing.target.c_str());
      reveal({setup.station, revealing.target});
      break;
    }
  }
  // The setup the second day starts with; a second day's book that moves a point needs a first
  // day.
  if (blunder == Blunder::kMovedPoint) dayCount = 2;
  survey.secondDay = dayCount == 2
                         ? static_cast<size_t>(maker.Pick(1, static_cast<int>(setups.size()) - 1))
                         : setups.size();
  // A point the first day placed, given the second day a position a few centimetres to two metres
  // off: its coordinate record, or the control point's own.
  std::string& moved = survey.moved;
  TruePoint& movedTo = survey.movedTo;
  if (blunder == Blunder::kMovedPoint) {
    std::vector<std::string> placed = maker.controls;
    for (size_t s = 0; s < survey.secondDay; ++s)
      for (const Sight& sight : setups[s].sights) placed.push_back(sight.target);
    moved = placed[maker.Pick(0, static_cast<int>(placed.size()) - 1)];
    movedTo = maker.Along(truth.at(moved), maker.Uniform(0, 360), maker.Uniform(0.05, 2.0));
    movedTo.height = truth.at(moved).height;
    std::snprintf(said, sizeof said, "the second day gives %s a position %.3f from its own",
                  moved.c_str(), generated::Maker::Apart(movedTo, truth.at(moved)));
    reveal({moved});
  }
  survey.what = said;
  survey.blunderAt = at;
  survey.truth = std::move(truth);
  survey.controls = std::move(maker.controls);
  survey.setups = std::move(setups);
  return survey;
}

}  // namespace survey::converters::testing
