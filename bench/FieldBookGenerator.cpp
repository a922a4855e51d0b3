// field_book_gen: writes a TDS raw or SDR33 field book of about a given size, the books the
// benchmarks read, to time the whole import command from outside on large files. By default the
// book is shaped as the field writes it (every shot a new point); --reused-points writes the
// shape whose records go back to 5,000 points; --records-of <book> repeats a TDS book's records
// (a test book's, as the field wrote them, warnings and all), its points named anew in each copy;
// --traverses writes traverse books (GeneratedTraverseBook.h, the tests') with a blunder (none,
// position, height) in 1 setup of <every>.
//   field_book_gen [--reused-points | --records-of <book> | --traverses <blunder> <every>]
//                  tds|sdr <megabytes> <file>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "common/FieldBooks.h"
#include "survey/converters/testing/GeneratedSdrBook.h"
#include "survey/converters/testing/GeneratedTdsBook.h"
#include "survey/converters/testing/GeneratedTraverseBook.h"

namespace {

namespace testing = survey::converters::testing;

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
  bool traverses = false;
  testing::TraverseBlunder blunder = testing::TraverseBlunder::kNone;
  int every = 1;
  if (argc > 3 && std::string(argv[1]) == "--traverses") {
    traverses = testing::TraverseBlunderOf(argv[2], &blunder);
    every = std::atoi(argv[3]);
    if (!traverses || every < 1) argc = 0;  // the usage
    argc -= 3;
    argv += 3;
  } else if (argc > 1 && std::string(argv[1]) == "--reused-points") {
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
                 "Usage: field_book_gen [--reused-points | --records-of <tds book> | "
                 "--traverses none|position|height <every>] tds|sdr <megabytes> <file>\n");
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
  } else if (traverses) {
    std::unique_ptr<testing::BookFormatWriter> writer;
    if (format == "tds")
      writer = std::make_unique<testing::TdsBookWriter>();
    else
      writer = std::make_unique<testing::SdrBookWriter>('1', '1');  // degrees, meters
    int setups = 0, blunders = 0;
    text = testing::TraverseBook(*writer, megabytes * 1e6, blunder, every, &setups, &blunders);
    records = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    std::printf("%d setups, %d blunders; ", setups, blunders);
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
