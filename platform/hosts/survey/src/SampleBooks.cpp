#include "SampleBooks.h"

#include <unistd.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "win/NewFile.h"

namespace hosts {
namespace {

namespace fs = std::filesystem;

// A station on control point 1 oriented on control point 2, three shots with feature codes, a
// traverse leg to 3 and a shot from there; metres and degrees (packed DMS). A note line of the
// crew's ends the day.
constexpr const char* kTdsBook =
    "MO,UN1,AU0\r\n"
    "SP,PN1,N 5000.000,E 3000.000,EL100.000,--Control nail\r\n"
    "SP,PN2,N 5150.000,E 3000.000,EL101.250,--Control pin\r\n"
    "OC,OP1,N 5000.000,E 3000.000,EL100.000\r\n"
    "LS,HI1.550,HR1.800\r\n"
    "BK,OP1,BP2,BS0.0000,BC0.0000\r\n"
    "SS,OP1,FP101,AR45.3015,ZE89.4530,SD35.120,--TREE oak\r\n"
    "SS,OP1,FP102,AR120.1500,ZE90.1200,SD42.870,--FENCE\r\n"
    "SS,OP1,FP103,AR210.0045,ZE91.0010,SD28.455,--CURB\r\n"
    "TR,OP1,FP3,AR300.0000,ZE90.0000,SD60.000\r\n"
    "SS,OP3,FP104,AR30.0000,ZE90.3000,SD20.500,--TREE maple\r\n"
    "--End of the day: all shots to the prism pole\r\n";

// An SDR33 record: its code, then each field in 16 columns.
std::string Sdr33(const std::string& code, const std::vector<std::string>& fields) {
  std::string line = code;
  for (const std::string& field : fields) line += field + std::string(16 - field.size(), ' ');
  return line + "\r\n";
}

// The same kind of day in an SDR33 book: metres and decimal degrees, a station on S1 with its
// back bearing to S2, the target height, two observations and their coordinates, and notes.
std::string SdrBook() {
  std::string header = "00NMSDR33 V04";
  header.resize(40, ' ');
  return header + "11\r\n" + "13NMSample day of the survey crew\r\n" +
         Sdr33("08KI", {"S2", "1150.000", "2000.000", "11.000"}) +
         Sdr33("02NM", {"S1", "1000.000", "2000.000", "10.000", "1.550"}) +
         Sdr33("07TP", {"S1", "S2", "0.0000", "0.0000"}) + Sdr33("03NM", {"1.800"}) +
         Sdr33("09MC", {"S1", "P1", "35.120", "89.7500", "45.5042"}) +
         Sdr33("09MC", {"S1", "P2", "42.870", "90.2000", "120.2500"}) +
         "13NMP2 on the fence corner\r\n";
}

}  // namespace

std::vector<std::string> WriteSampleBooks(const std::string& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  const std::vector<std::pair<std::string, std::string>> books = {
      {(fs::path(folder) / "book.raw").string(), kTdsBook},
      {(fs::path(folder) / "book.sdr").string(), SdrBook()}};
  // Both looked for first, so that neither is written where the other is refused.
  for (const auto& book : books)
    if (const std::string present = win::PresentAlready(book.first); !present.empty())
      throw SampleRefused(present);
  std::vector<std::string> written;
  for (const auto& [path, text] : books) {
    if (const int err = win::WriteNewFile(path, text); err != 0) {
      // None half written, so that the next try finds the folder as this one did.
      for (const std::string& made : written) ::unlink(made.c_str());
      throw SampleRefused(win::NewFileRefusal(path, err));
    }
    written.push_back(path);
  }
  return written;
}

}  // namespace hosts
