// field_book_gen: writes a TDS raw or SDR33 field book of about a given size, the books the
// benchmarks read, to time the whole import command from outside on large files. By default the
// book is shaped as the field writes it (every shot a new point); --reused-points writes the
// shape whose records go back to 5,000 points; --records-of <book> repeats a TDS book's records
// (a test book's, as the field wrote them, warnings and all), its points named anew in each copy.
//   field_book_gen [--reused-points | --records-of <book>] tds|sdr <megabytes> <file>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "common/FieldBooks.h"

namespace {

// The TDS fields that name a point.
bool NamesPoint(std::string_view field) {
  return field.size() > 2 && (field.starts_with("PN") || field.starts_with("OP") ||
                              field.starts_with("BP") || field.starts_with("FP"));
}

// The book's records again, each point named with the copy's number ("PN10_7"); a note stays as
// it is.
std::string CopyOf(const std::string& book, int copy) {
  std::string copied;
  std::istringstream lines(book);
  for (std::string line; std::getline(lines, line);) {
    const size_t note = line.find(",--");
    const std::string_view fields =
        std::string_view(line).substr(0, line.starts_with("--") ? 0 : note);
    size_t from = 0;
    for (size_t comma; from <= fields.size(); from = comma + 1) {
      comma = std::min(fields.find(',', from), fields.size());
      std::string_view field = fields.substr(from, comma - from);
      const bool carriageReturn = field.ends_with('\r');
      if (carriageReturn) field.remove_suffix(1);
      copied.append(field);
      if (NamesPoint(field)) copied += "_" + std::to_string(copy);
      if (carriageReturn) copied += '\r';
      if (comma < fields.size()) copied += ',';
    }
    copied.append(line, fields.size());
    copied += '\n';
  }
  return copied;
}

}  // namespace

int main(int argc, char** argv) {
  bench::BookShape shape = bench::BookShape::kAsSurveyed;
  std::string recordsOf;
  if (argc > 1 && std::string(argv[1]) == "--reused-points") {
    shape = bench::BookShape::kReusedPoints;
    --argc;
    ++argv;
  } else if (argc > 2 && std::string(argv[1]) == "--records-of") {
    recordsOf = argv[2];
    argc -= 2;
    argv += 2;
  }
  const std::string format = argc == 4 ? argv[1] : "";
  const double megabytes = argc == 4 ? std::strtod(argv[2], nullptr) : 0;
  if ((format != "tds" && format != "sdr") || megabytes <= 0 ||
      (!recordsOf.empty() && format != "tds")) {
    std::fprintf(stderr,
                 "Usage: field_book_gen [--reused-points | --records-of <tds book>] tds|sdr "
                 "<megabytes> <file>\n");
    return 64;
  }
  std::string text;
  int records = 0;
  if (!recordsOf.empty()) {
    std::ifstream source(recordsOf, std::ios::binary);
    const std::string book(std::istreambuf_iterator<char>(source), {});
    if (!source && !source.eof()) {
      std::fprintf(stderr, "field_book_gen: %s cannot be read\n", recordsOf.c_str());
      return 66;
    }
    for (int copy = 1; text.size() < megabytes * 1e6; ++copy) {
      const std::string copied = CopyOf(book, copy);
      records += static_cast<int>(std::count(copied.begin(), copied.end(), '\n'));
      text += copied;
    }
  } else {
    auto book = [&](int count) { return bench::FieldBook(format, shape, count); };
    // The records that fill the size, from the length of a sample's.
    constexpr int kSample = 10'000;
    const double bytesPerRecord = static_cast<double>(book(kSample).size()) / kSample;
    records = static_cast<int>(megabytes * 1e6 / bytesPerRecord) + 1;
    text = book(records);
  }
  std::ofstream out(argv[3], std::ios::binary);
  if (!(out << text)) {
    std::fprintf(stderr, "field_book_gen: %s cannot be written\n", argv[3]);
    return 73;
  }
  std::printf("%d records, %zu bytes\n", records, text.size());
  return 0;
}
