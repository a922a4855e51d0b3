// BooksAsSurveyed: TDS raw and SDR33 field books shaped as a day in the field writes them, from
// fixed seeds. Every shot names a new point; a setup sights 20 to 60 of them, nearly each with a
// feature code, and moves on to its last shot, sighting back to the station it came from. Target
// height changes and notes fall between shots. Coordinates are real grid values (northings of 6.5
// million metres), and a station's coordinates are those its shot gives, to the millimetre.
#pragma once

#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <string>

namespace bench {
namespace as_surveyed {

constexpr const char* kFeatureCodes[] = {"TREE", "FENCE", "EP",  "CL",  "BLDG",
                                         "MH",   "POLE",  "TOE", "TOP", "GND"};

struct Station {
  double north, east, height;
};

inline double Radians(double degrees) {
  return degrees * std::numbers::pi / 180;
}

// The grid azimuth, in degrees, from one station to another.
inline double AzimuthDegrees(const Station& from, const Station& to) {
  const double azimuth =
      std::atan2(to.east - from.east, to.north - from.north) * 180 / std::numbers::pi;
  return azimuth < 0 ? azimuth + 360 : azimuth;
}

// The point a shot reaches: azimuth and zenith in degrees, slope distance in metres, with the
// instrument and target heights.
inline Station ShotEnd(const Station& from, double azimuth, double zenith, double slope,
                       double instrumentHeight, double targetHeight) {
  const double horizontal = slope * std::sin(Radians(zenith));
  return {from.north + horizontal * std::cos(Radians(azimuth)),
          from.east + horizontal * std::sin(Radians(azimuth)),
          from.height + instrumentHeight + slope * std::cos(Radians(zenith)) - targetHeight};
}

// Degrees as a TDS angle, DDD.MMSS, rounded to the second; `rounded` is the value written.
inline std::string Dms(double degrees, double* rounded) {
  long seconds = std::lround(degrees * 3600) % (360 * 3600);
  *rounded = seconds / 3600.0;
  char text[32];
  std::snprintf(text, sizeof text, "%ld.%02ld%02ld", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

// A value printed with `decimals`, and the value read back from it.
inline double Printed(double value, int decimals, std::string* text) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  *text = buffer;
  return std::strtod(buffer, nullptr);
}

// The next setup stands on the last shot, as written to the millimetre, and sights back to the
// station it came from.
inline void MoveOn(const Station& last, const std::string& lastName, Station* station,
                   std::string* name, Station* backsight, std::string* backsightName) {
  std::string text;
  *backsight = *station;
  *backsightName = *name;
  *station = {Printed(last.north, 3, &text), Printed(last.east, 3, &text),
              Printed(last.height, 3, &text)};
  *name = lastName;
}

}  // namespace as_surveyed

// A TDS raw book of about `records` records (metres, degrees as DDD.MMSS).
inline std::string TdsBookAsSurveyed(int records) {
  using namespace as_surveyed;
  std::mt19937 random(20261216);
  std::uniform_int_distribution<int> shotsPerSetup(20, 60), percent(0, 99), code(0, 9);
  std::uniform_real_distribution<double> direction(0, 360), zenith(84, 96), slope(3, 250);
  std::string book = "MO,AD0,UN1,SF1.00000000,EC1,EO0.0,AU0\n--Field book of a day's work\n";
  int lines = 2, nextPoint = 1000;
  char line[256];
  Station station{6'500'000.000, 500'000.000, 100.000},
      backsight{6'500'150.000, 500'080.000, 101.2};
  std::snprintf(line, sizeof line, "SP,PN2,N %.3f,E %.3f,EL%.3f,--CP\n", backsight.north,
                backsight.east, backsight.height);
  book += line;
  std::string name = "1", backsightName = "2";
  lines += 1;
  while (lines < records) {
    const double instrumentHeight = 1.5 + percent(random) / 1000.0;
    double targetHeight = 1.8;
    double orientation;
    const std::string azimuthText = Dms(AzimuthDegrees(station, backsight), &orientation);
    std::snprintf(line, sizeof line,
                  "OC,OP%s,N %.3f,E %.3f,EL%.3f,--STN\nLS,HI%.3f,HR%.3f\n"
                  "BK,OP%s,BP%s,BS%s,BC0.0000\n",
                  name.c_str(), station.north, station.east, station.height, instrumentHeight,
                  targetHeight, name.c_str(), backsightName.c_str(), azimuthText.c_str());
    book += line;
    lines += 3;
    Station last = station;
    std::string lastName;
    for (int shots = shotsPerSetup(random); shots > 0 && lines < records; --shots) {
      if (percent(random) < 10) {
        targetHeight = 1.0 + percent(random) / 50.0;
        std::snprintf(line, sizeof line, "LS,HR%.3f\n", targetHeight);
        book += line;
        ++lines;
      }
      if (percent(random) < 6) {
        std::snprintf(line, sizeof line, "--%s string %d ends\n", kFeatureCodes[code(random)],
                      nextPoint);
        book += line;
        ++lines;
      }
      double circle, zenithRead;
      const std::string circleText = Dms(direction(random), &circle);
      const std::string zenithText = Dms(zenith(random), &zenithRead);
      std::string slopeText;
      const double slopeRead = Printed(slope(random), 3, &slopeText);
      lastName = std::to_string(nextPoint++);
      std::snprintf(line, sizeof line, "SS,OP%s,FP%s,AR%s,ZE%s,SD%s,--%s %d\n", name.c_str(),
                    lastName.c_str(), circleText.c_str(), zenithText.c_str(), slopeText.c_str(),
                    kFeatureCodes[code(random)], nextPoint % 97);
      book += line;
      ++lines;
      last = ShotEnd(station, orientation + circle, zenithRead, slopeRead, instrumentHeight,
                     targetHeight);
    }
    MoveOn(last, lastName, &station, &name, &backsight, &backsightName);
  }
  return book;
}

// An SDR33 book of about `records` records (metres, degrees): the instrument, then setups with
// their station, target height and back bearing, each shot followed by the coordinates the data
// collector computed for it, notes between. About one shot in a hundred has no distance (an
// angle-only sight), and the collector writes no coordinates for it.
inline std::string SdrBookAsSurveyed(int records) {
  using namespace as_surveyed;
  std::mt19937 random(20261217);
  std::uniform_int_distribution<int> shotsPerSetup(20, 60), percent(0, 99), code(0, 9);
  std::uniform_real_distribution<double> direction(0, 360), zenith(84, 96), slope(3, 250);
  auto field = [](const std::string& text) { return text + std::string(16 - text.size(), ' '); };
  auto number = [&field](double value, int decimals) {
    std::string text;
    Printed(value, decimals, &text);
    return field(text);
  };
  // Version at column 4, date at 24, angle and distance codes at 40 and 41.
  std::string book = "00NMSDR33 V04-04.02";
  book.resize(24, ' ');
  book += "Jan-05-07 14:30 11\r\n01NM:SET530R V31-16    123456  0.0000 1\r\n";
  int lines = 2, nextPoint = 1000;
  Station station{6'500'000.000, 500'000.000, 100.000},
      backsight{6'500'150.000, 500'080.000, 101.2};
  std::string name = "1", backsightName = "2";
  book += "08KI" + field(backsightName) + number(backsight.north, 3) + number(backsight.east, 3) +
          number(backsight.height, 3) + field("CP") + "\r\n";
  ++lines;
  while (lines < records) {
    const double instrumentHeight = 1.5 + percent(random) / 1000.0;
    double targetHeight = 1.8;
    std::string azimuthText;
    const double orientation = Printed(AzimuthDegrees(station, backsight), 4, &azimuthText);
    book += "02TP" + field(name) + number(station.north, 3) + number(station.east, 3) +
            number(station.height, 3) + number(instrumentHeight, 3) + field("STN") + "\r\n" +
            "03NM" + number(targetHeight, 3) + "\r\n" + "07TP" + field(name) +
            field(backsightName) + field(azimuthText) + field("0.0000") + "\r\n";
    lines += 3;
    Station last = station;
    std::string lastName;
    for (int shots = shotsPerSetup(random); shots > 0 && lines < records; --shots) {
      if (percent(random) < 10) {
        targetHeight = 1.0 + percent(random) / 50.0;
        book += "03NM" + number(targetHeight, 3) + "\r\n";
        ++lines;
      }
      if (percent(random) < 6) {
        book += "13NM" + std::string(kFeatureCodes[code(random)]) + " string " +
                std::to_string(nextPoint) + " ends\r\n";
        ++lines;
      }
      std::string text;
      const double circle = Printed(direction(random), 4, &text);
      const std::string circleText = field(text);
      const double zenithRead = Printed(zenith(random), 4, &text);
      const std::string zenithText = field(text);
      const double slopeRead = Printed(slope(random), 3, &text);
      const bool angleOnly = percent(random) == 0;
      const std::string target = std::to_string(nextPoint++);
      const std::string featureCode = kFeatureCodes[code(random)];
      book += "09F1" + field(name) + field(target) + field(angleOnly ? "" : text) + zenithText +
              circleText + field(featureCode) + "\r\n";
      ++lines;
      if (angleOnly) continue;
      last = ShotEnd(station, orientation + circle, zenithRead, slopeRead, instrumentHeight,
                     targetHeight);
      lastName = target;
      book += "08TP" + field(target) + number(last.north, 3) + number(last.east, 3) +
              number(last.height, 3) + field(featureCode) + "\r\n";
      ++lines;
    }
    if (!lastName.empty()) MoveOn(last, lastName, &station, &name, &backsight, &backsightName);
  }
  return book;
}

}  // namespace bench
