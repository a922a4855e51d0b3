// A generated survey written as an SDR33 book in the units its header's codes name: angles in
// degrees (1), gon (2) or mils (3), lengths in meters (1) or feet (2).
#pragma once

#include <cmath>
#include <string>

#include "survey/converters/testing/GeneratedBookWriter.h"
#include "survey/converters/testing/SdrBooks.h"

namespace survey::converters::testing {

class SdrBookWriter : public BookFormatWriter {
 public:
  SdrBookWriter(char angleCode, char distanceCode)
      : angleCode_(angleCode),
        distanceCode_(distanceCode),
        perDegree_(angleCode == '3'   ? 6400.0 / 360.0
                   : angleCode == '2' ? 400.0 / 360.0
                                      : 1.0),
        perMeter_(distanceCode == '2' ? 1.0 / 0.3048006096012192 : 1.0) {}

  const char* Extension() const override { return ".sdr"; }
  std::string Start() override {
    using namespace survey::sdr::testing;
    return BookHeader(kSdr33Book, angleCode_, distanceCode_) + "\r\n";
  }
  std::string Coordinate(const std::string& name, const TruePoint& at) override {
    return survey::sdr::testing::Sdr33Line(
        "08KI", {name, Length(at.northing), Length(at.easting), Length(at.height)});
  }
  std::string Station(const generated::Setup& setup, const TruePoint& station) override {
    using survey::sdr::testing::Sdr33Line;
    height_ = std::nan("");
    station_ = station;
    const bool given = setup.control;
    return Sdr33Line("02NM",
                     {setup.station, given ? Length(station.northing) : "",
                      given ? Length(station.easting) : "", given ? Length(station.height) : "",
                      Length(setup.instrumentHeight)}) +
           Sdr33Line("07TP", {setup.station, setup.backsight, Angle(setup.backsightAzimuth),
                              Angle(setup.circle)});
  }
  std::string Sight(const generated::Setup& setup, const generated::Sight& sight) override {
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
      records += Sdr33Line("03NM", {Length(height_)});
    }
    // An MC observation's angle is its azimuth, clockwise from north.
    const double angle =
        setup.azimuths ? sight.angle : std::fmod(sight.angle + setup.circle, 360.0);
    return records + Sdr33Line(setup.azimuths ? "09MC" : "09F1",
                               {setup.station, sight.target, Length(sight.distance),
                                Angle(sight.zenith), Angle(angle)});
  }

 private:
  // A field of `degrees` in the book's angle unit, or of `meters` in its length unit.
  std::string Angle(double degrees) const { return generated::Fixed(degrees * perDegree_, 8); }
  std::string Length(double meters) const { return generated::Fixed(meters * perMeter_, 4); }

  char angleCode_, distanceCode_;
  double perDegree_;   // the book's angle unit in a degree
  double perMeter_;    // the book's length unit in a meter
  double height_ = 0;    // the target height the book gives at this point; NaN for none yet
  TruePoint station_{};  // the true position of the setup's station
};

}  // namespace survey::converters::testing
