// field_book_gen: writes a TDS raw or SDR33 field book of about a given size, the books the
// benchmarks read, to time the whole import command from outside on large files. By default the
// book is shaped as the field writes it (every shot a new point); --reused-points writes the
// shape whose records go back to 5,000 points.
//   field_book_gen [--reused-points] tds|sdr <megabytes> <file>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "common/FieldBooks.h"

int main(int argc, char** argv) {
  bench::BookShape shape = bench::BookShape::kAsSurveyed;
  if (argc > 1 && std::string(argv[1]) == "--reused-points") {
    shape = bench::BookShape::kReusedPoints;
    --argc;
    ++argv;
  }
  const std::string format = argc == 4 ? argv[1] : "";
  const double megabytes = argc == 4 ? std::strtod(argv[2], nullptr) : 0;
  if ((format != "tds" && format != "sdr") || megabytes <= 0) {
    std::fprintf(stderr, "Usage: field_book_gen [--reused-points] tds|sdr <megabytes> <file>\n");
    return 64;
  }
  auto book = [&](int records) { return bench::FieldBook(format, shape, records); };
  // The records that fill the size, from the length of a sample's.
  constexpr int kSample = 10'000;
  const double bytesPerRecord = static_cast<double>(book(kSample).size()) / kSample;
  const int records = static_cast<int>(megabytes * 1e6 / bytesPerRecord) + 1;
  const std::string text = book(records);
  std::ofstream out(argv[3], std::ios::binary);
  if (!(out << text)) {
    std::fprintf(stderr, "field_book_gen: %s cannot be written\n", argv[3]);
    return 73;
  }
  std::printf("%d records, %zu bytes\n", records, text.size());
  return 0;
}
