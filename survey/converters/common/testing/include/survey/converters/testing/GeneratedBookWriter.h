// A generated survey (GeneratedSurvey.h) written as a field book of one format, over one day or
// two: the writer of a format says how each record reads, and the book's lines that hold the
// blunder or may reveal it are kept for the warnings to name.
#pragma once

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "survey/converters/testing/GeneratedSurvey.h"

namespace survey::converters::testing {

// A generated survey as a book of one format.
struct GeneratedFieldBook {
  GeneratedSurvey survey;
  // The book, or a book for each day: the second day's goes into the first day's survey with
  // its points merged, the control records written again at its start.
  std::vector<std::string> days;
  // The lines of each day's book that hold the blunder or may reveal it.
  std::vector<std::set<int>> lines;
};

// How one format writes a survey's records; each text is whole lines, line ends included.
class BookFormatWriter {
 public:
  virtual ~BookFormatWriter() = default;
  // The name a book of the format ends with, its dot included.
  virtual const char* Extension() const = 0;
  // What a day's book starts with, before its coordinate records.
  virtual std::string Start() = 0;
  virtual std::string Coordinate(const std::string& name, const TruePoint& at) = 0;
  // A setup's records before its sights; `station` is its station's true position.
  virtual std::string Station(const generated::Setup& setup, const TruePoint& station) = 0;
  // A sight's records, its measurement the last line.
  virtual std::string Sight(const generated::Setup& setup, const generated::Sight& sight) = 0;
};

namespace generated {

// `value` with `decimals` decimals; empty for NaN, a blank field.
inline std::string Fixed(double value, int decimals) {
  if (std::isnan(value)) return "";
  char text[40];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace generated

// `survey` written by `writer`.
inline GeneratedFieldBook WriteGeneratedBook(const GeneratedSurvey& survey,
                                             BookFormatWriter& writer) {
  GeneratedFieldBook book;
  book.survey = survey;
  std::string text;
  int line = 0;
  // Adds `records`; whether the last of them holds the blunder or may reveal it.
  auto add = [&](const std::string& records, bool namesBlunder) {
    text += records;
    for (char c : records) line += c == '\n';
    if (namesBlunder) book.lines.back().insert(line);
  };
  auto startDay = [&] {
    book.lines.emplace_back();
    add(writer.Start(), false);
    for (const auto& [name, at] : survey.CoordinateRecords(book.days.size()))
      add(writer.Coordinate(name, at), name == survey.moved);
  };
  startDay();
  for (size_t s = 0; s < survey.setups.size(); ++s) {
    if (s == survey.secondDay) {
      book.days.push_back(std::move(text));
      text.clear();
      line = 0;
      startDay();
    }
    const generated::Setup& setup = survey.setups[s];
    add(writer.Station(setup, survey.truth.at(setup.station)), false);
    for (size_t i = 0; i < setup.sights.size(); ++i)
      add(writer.Sight(setup, setup.sights[i]), survey.NamesBlunder(s, i));
  }
  book.days.push_back(std::move(text));
  return book;
}

}  // namespace survey::converters::testing
