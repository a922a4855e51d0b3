// A generated survey written as a TDS raw book: meters and degrees, angles in packed degrees,
// minutes and seconds.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

#include "survey/converters/testing/GeneratedBookWriter.h"

namespace survey::converters::testing {

namespace generated {

// TDS packed degrees, minutes and seconds (DDD.MMSSssssss); empty for NaN, a blank field.
inline std::string PackedDms(double degrees) {
  if (std::isnan(degrees)) return "";
  // The added 3600 lifts angles down to -3600 above zero before fmod, which keeps the sign of its
  // input: -90 becomes 270.
  degrees = std::fmod(degrees + 3600.0, 360.0);
  // Rounding once, before the split, lets a carry reach minutes and degrees, so the seconds can't
  // print as 60.
  const long long tenths = std::llround(degrees * 3600.0 * 1e6);  // micro-seconds of arc
  const long long whole = tenths / (3600LL * 1000000);
  const long long minutes = tenths / (60LL * 1000000) % 60;
  // Eight digits hold two of whole seconds and six of decimals: 10.51 degrees is 10 30 36, written
  // 10.3036000000.
  const long long seconds = tenths % (60LL * 1000000);
  char text[40];
  // An angle just below 360 can round up to 360 whole degrees, which the modulo writes as 0.
  std::snprintf(text, sizeof text, "%lld.%02lld%08lld", whole % 360, minutes, seconds);
  return text;
}

}  // namespace generated

// Station must come before the sights of its setup, and sights in book order, since height_
// carries over from one record to the next.
class TdsBookWriter : public BookFormatWriter {
 public:
  const char* Extension() const override { return ".raw"; }
  std::string Start() override { return "MO,UN1,AU0\n"; }
  std::string Coordinate(const std::string& name, const TruePoint& at) override {
    return "SP,PN" + name + ",N " + generated::Fixed(at.northing, 4) + ",E " +
           generated::Fixed(at.easting, 4) + ",EL" + generated::Fixed(at.height, 4) + "\n";
  }
  std::string Station(const generated::Setup& setup, const TruePoint&) override {
    // Needs at least one sight. Taking the first one's height spares that sight its own LS record.
    height_ = setup.sights.front().targetHeight;
    return "OC,OP" + setup.station + "\n" + "LS,HI" + generated::Fixed(setup.instrumentHeight, 4) +
           ",HR" + generated::Fixed(height_, 4) + "\n" + "BK,OP" + setup.station + ",BP" +
           setup.backsight + ",BS" + generated::PackedDms(setup.backsightAzimuth) + ",BC" +
           generated::PackedDms(setup.circle) + "\n";
  }
  std::string Sight(const generated::Setup& setup, const generated::Sight& sight) override {
    std::string records;
    // NaN means the sight brings no new instrument height, so no record is written.
    if (!std::isnan(sight.instrumentHeight))
      records += "LS,HI" + generated::Fixed(sight.instrumentHeight, 4) + "\n";
    if (sight.targetHeight != height_) {
      height_ = sight.targetHeight;
      records += "LS,HR" + generated::Fixed(height_, 4) + "\n";
    }
    // The first match wins: a backsight stays BD even with traverse or face set, and face 0 falls
    // through to SS.
    const char* code = sight.backsight  ? "BD"
                       : sight.traverse ? "TR"
                       : sight.face     ? (sight.face == 1 ? "FD" : "FR")
                                        : "SS";
    // The sum may pass 360 and PackedDms wraps it: circle 350 plus angle 20 is written as 10. A
    // NaN angle leaves the field blank.
    return records + code + ",OP" + setup.station + ",FP" + sight.target +
           (setup.azimuths ? ",AZ" : ",AR") + generated::PackedDms(sight.angle + setup.circle) +
           ",ZE" + generated::PackedDms(sight.zenith) + ",SD" +
           generated::Fixed(sight.distance, 4) + "\n";
  }

 private:
  double height_ = 0;  // the target height the book gives at this point
};

}  // namespace survey::converters::testing
