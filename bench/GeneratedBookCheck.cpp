// generated_book_check: imports the generated field books of a range of seeds, each made from
// known true points with at most one blunder a crew makes (the tests' generator,
// survey/converters/testing/GeneratedFieldBook.h), and prints every book whose import places a
// point away from its true position without a warning naming the sight that disagrees: the
// suite's fixed seeds, run further. The books it prints are kept in the folder, when one is given.
//   generated_book_check <first seed> <count> [folder]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "hosts/testing/ServerRegistration.h"
#include "survey/converters/testing/GeneratedBookImport.h"
#include "win/testing/ScopedTempDir.h"

int main(int argc, char** argv) {
  char* end = nullptr;
  const unsigned long first = argc >= 3 ? std::strtoul(argv[1], &end, 10) : 0;
  const bool firstRead = end && *end == '\0';
  const unsigned long count = argc >= 3 ? std::strtoul(argv[2], &end, 10) : 0;
  if (argc < 3 || argc > 4 || !firstRead || *end != '\0' || count == 0) {
    std::fprintf(stderr, "Usage: generated_book_check <first seed> <count> [folder]\n");
    return 64;
  }
  hosts::testing::ScopedServerRegistration servers(QUELLON_PATH);
  if (!servers.Registered() || !servers.RegisterAlso(MARLIX_PATH) ||
      !servers.RegisterAlso(FIELDORA_PATH) || !servers.RegisterAlso(CALCORA_PATH)) {
    std::fprintf(stderr, "generated_book_check: the survey servers cannot be registered\n");
    return 70;
  }
  win::testing::ScopedTempDir temporary;
  const std::string folder = argc == 4 ? argv[3] : temporary.Path();
  unsigned long faults = 0;
  for (unsigned long seed = first; seed < first + count; ++seed) {
    const std::string fault =
        survey::converters::testing::GeneratedBookFault(static_cast<uint32_t>(seed), folder);
    if (fault.empty()) continue;
    ++faults;
    std::printf("%s\n", fault.c_str());
  }
  std::fprintf(stderr, "%lu of %lu books imported wrong\n", faults, count);
  return faults ? 1 : 0;
}
