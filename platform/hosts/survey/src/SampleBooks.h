// Two small field books to try the import on, written by `corvane-survey sample <folder>`: a TDS
// raw book (book.raw) and an SDR book (book.sdr) of a day's traverse and shots.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace hosts {

// Why the books were not written: one exists already (a file or a link, which is never
// followed), or the folder cannot be written.
struct SampleRefused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Writes the books into `folder`, made when missing; their paths. Throws SampleRefused, having
// overwritten nothing and left no book of its own behind (a write that failed, as on a full
// disk, is taken away with the books written before it).
std::vector<std::string> WriteSampleBooks(const std::string& folder);

}  // namespace hosts
