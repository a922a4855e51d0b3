// Field books made from known true points (GeneratedSurvey.h) in each format the import reads:
// the same seed makes the same survey, and so the same points, in TDS raw and in SDR33, in one
// book or split over two days' books. A format is added by its writer (GeneratedBookWriter.h).
#pragma once

#include <cstdint>
#include <memory>

#include "survey/converters/testing/GeneratedBookWriter.h"
#include "survey/converters/testing/GeneratedSdrBook.h"
#include "survey/converters/testing/GeneratedSurvey.h"
#include "survey/converters/testing/GeneratedTdsBook.h"

namespace survey::converters::testing {

enum class BookFormat { kTds, kSdr };

// The writer of `format` for the book of `seed`: an SDR book's header names the seed's angle and
// length units, each pair over a run of 32 seeds, so that every pair meets every kind in both
// formats.
inline std::unique_ptr<BookFormatWriter> MakeBookFormatWriter(BookFormat format, uint32_t seed) {
  if (format == BookFormat::kSdr)
    return std::make_unique<SdrBookWriter>("123"[seed / 32 % 3], "12"[seed / 96 % 2]);
  return std::make_unique<TdsBookWriter>();
}

// The book of `seed` in `format` with `blunder` put in, over `dayCount` days (1 or 2).
inline GeneratedFieldBook MakeGeneratedFieldBook(uint32_t seed, BookFormat format, Blunder blunder,
                                                 int dayCount = 1) {
  return WriteGeneratedBook(MakeGeneratedSurvey(seed, blunder, dayCount),
                            *MakeBookFormatWriter(format, seed));
}

}  // namespace survey::converters::testing
