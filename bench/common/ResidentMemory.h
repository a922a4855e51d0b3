// ResidentMemory: the resident memory of the benchmark process around one measured step, from
// /proc/self/status, reported as counters in MB: `peak_MB` the most the step had resident beyond
// what was there before it, `held_MB` what it still holds after it (the data it made), and
// `work_MB` the difference, the step's working memory over its data.
#pragma once

#include <malloc.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace bench {

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM"); 0 when it cannot be read.
inline int64_t ProcessStatusBytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.compare(0, field.size() + 1, field + ":") == 0)
      return std::strtoll(line.c_str() + field.size() + 1, nullptr, 10) * 1024;
  return 0;
}

class ResidentMemory {
 public:
  // Gives freed memory back and resets the peak, so that the step's peak is its own.
  void Start() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    before_ = ProcessStatusBytes("VmRSS");
  }
  void Stop() {
    peak_ = ProcessStatusBytes("VmHWM");
    after_ = ProcessStatusBytes("VmRSS");
  }
  void Report(benchmark::State& state) const {
    constexpr double kMegabyte = 1e6;
    state.counters["peak_MB"] = static_cast<double>(peak_ - before_) / kMegabyte;
    state.counters["held_MB"] = static_cast<double>(after_ - before_) / kMegabyte;
    state.counters["work_MB"] = static_cast<double>(peak_ - after_) / kMegabyte;
  }

 private:
  int64_t before_ = 0, peak_ = 0, after_ = 0;
};

// Records a second and MB (10^6 bytes) a second of the runs over a file of `records` records and
// `bytes` bytes.
inline void ReportThroughput(benchmark::State& state, int64_t records, int64_t bytes) {
  const auto runs = static_cast<int64_t>(state.iterations());
  state.counters["MB/s"] =
      benchmark::Counter(static_cast<double>(runs * bytes) / 1e6, benchmark::Counter::kIsRate);
  state.counters["records/s"] =
      benchmark::Counter(static_cast<double>(runs * records), benchmark::Counter::kIsRate);
}

}  // namespace bench
