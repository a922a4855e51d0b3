// A generated survey written as an SDR33 book in meters and degrees.
#pragma once

#include <cmath>
#include <string>

#include "survey/converters/testing/GeneratedBookWriter.h"
#include "survey/converters/testing/SdrBooks.h"

namespace survey::converters::testing {

class SdrBookWriter : public BookFormatWriter {
 public:
  const char* Extension() const override { return ".sdr"; }
  std::string Start() override { return survey::sdr::testing::Sdr33Book(""); }
  std::string Coordinate(const std::string& name, const TruePoint& at) override {
    return survey::sdr::testing::Sdr33Line(
        "08KI", {name, generated::Fixed(at.northing, 4), generated::Fixed(at.easting, 4),
                 generated::Fixed(at.height, 4)});
  }
  std::string Station(const generated::Setup& setup, const TruePoint& station) override {
    using generated::Fixed;
    using survey::sdr::testing::Sdr33Line;
    height_ = std::nan("");
    station_ = station;
    const bool given = setup.control;
    return Sdr33Line("02NM",
                     {setup.station, given ? Fixed(station.northing, 4) : "",
                      given ? Fixed(station.easting, 4) : "", given ? Fixed(station.height, 4) : "",
                      Fixed(setup.instrumentHeight, 4)}) +
           Sdr33Line("07TP", {setup.station, setup.backsight, Fixed(setup.backsightAzimuth, 8),
                              Fixed(setup.circle, 8)});
  }
  std::string Sight(const generated::Setup& setup, const generated::Sight& sight) override {
    using generated::Fixed;
    using survey::sdr::testing::Sdr33Line;
    std::string records;
    // The instrument set up again at another height: the station and its backsight again.
    if (!std::isnan(sight.instrumentHeight)) {
      generated::Setup again = setup;
      again.instrumentHeight = sight.instrumentHeight;
      records += Station(again, station_);
    }
    if (!(sight.targetHeight == height_)) {
      height_ = sight.targetHeight;
      records += Sdr33Line("03NM", {Fixed(height_, 4)});
    }
    // An MC observation's angle is read counter-clockwise from north, as the reader takes it.
    const double angle = setup.azimuths ? std::fmod(360.0 - sight.angle, 360.0)
                                        : std::fmod(sight.angle + setup.circle, 360.0);
    return records + Sdr33Line(setup.azimuths ? "09MC" : "09F1",
                               {setup.station, sight.target, Fixed(sight.distance, 4),
                                Fixed(sight.zenith, 8), Fixed(angle, 8)});
  }

 private:
  double height_ = 0;    // the target height the book gives at this point; NaN for none yet
  TruePoint station_{};  // the true position of the setup's station
};

}  // namespace survey::converters::testing
