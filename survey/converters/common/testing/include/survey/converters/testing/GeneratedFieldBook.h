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

inline std::unique_ptr<BookFormatWriter> MakeBookFormatWriter(BookFormat format) {
  if (format == BookFormat::kSdr) return std::make_unique<SdrBookWriter>();
  return std::make_unique<TdsBookWriter>();
}

// The book of `seed` in `format` with `blunder` put in, over `dayCount` days (1 or 2).
inline GeneratedFieldBook MakeGeneratedFieldBook(uint32_t seed, BookFormat format, Blunder blunder,
                                                 int dayCount = 1) {
  return WriteGeneratedBook(MakeGeneratedSurvey(seed, blunder, dayCount),
                            *MakeBookFormatWriter(format));
}

}  // namespace survey::converters::testing
