// A generated survey written as an SDR33 book in meters, its angles in the unit its header's angle
// code names: 1 degrees, 2 gon, 3 mils.
#pragma once

#include <cmath>
#include <string>

#include "survey/converters/testing/GeneratedBookWriter.h"
#include "survey/converters/testing/SdrBooks.h"

namespace survey::converters::testing {

class SdrBookWriter : public BookFormatWriter {
 public:
  explicit SdrBookWriter(char angleCode)
      : angleCode_(angleCode),
        perDegree_(angleCode == '3'   ? 6400.0 / 360.0
                   : angleCode == '2' ? 400.0 / 360.0
                                      : 1.0) {}

  const char* Extension() const override { return ".sdr"; }
  std::string Start() override {
    using namespace survey::sdr::testing;
    return BookHeader(kSdr33Book, angleCode_, '1') + "\r\n";
  }
  std::string Coordinate(const std::string& name, const TruePoint& at) override {
    return survey::sdr::testing::Sdr33Line(
        "08KI", {name, generated::Fixed(at.northing, 4), generated::Fixed(at.easting, 4),
                 generated::Fixed(at.height, 4)});
  }
  std::string Station(const generated::Setup& setup, const TruePoint& station) override {
    using generated::Fixed;
    using survey::sdr::testing::Sdr33Line;
    height_ = std::nan("");
    const bool given = setup.control;
    return Sdr33Line("02NM",
                     {setup.station, given ? Fixed(station.northing, 4) : "",
                      given ? Fixed(station.easting, 4) : "", given ? Fixed(station.height, 4) : "",
                      Fixed(setup.instrumentHeight, 4)}) +
           Sdr33Line("07TP", {setup.station, setup.backsight, Angle(setup.backsightAzimuth),
                              Angle(setup.circle)});
  }
  std::string Sight(const generated::Setup& setup, const generated::Sight& sight) override {
    using generated::Fixed;
    using survey::sdr::testing::Sdr33Line;
    std::string records;
    if (!(sight.targetHeight == height_)) {
      height_ = sight.targetHeight;
      records += Sdr33Line("03NM", {Fixed(height_, 4)});
    }
    // An MC observation's angle is its azimuth, clockwise from north.
    const double angle =
        setup.azimuths ? sight.angle : std::fmod(sight.angle + setup.circle, 360.0);
    return records + Sdr33Line(setup.azimuths ? "09MC" : "09F1",
                               {setup.station, sight.target, Fixed(sight.distance, 4),
                                Angle(sight.zenith), Angle(angle)});
  }

 private:
  // An angle field: `degrees` in the book's unit.
  std::string Angle(double degrees) const { return generated::Fixed(degrees * perDegree_, 8); }

  char angleCode_;
  double perDegree_;   // the book's angle unit in a degree
  double height_ = 0;  // the target height the book gives at this point; NaN for none yet
};

}  // namespace survey::converters::testing
