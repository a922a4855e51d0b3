// PlantedNames: a command that makes new files in a folder, run with one of its names taken
// already, as another user may plant it: a link leading nowhere, a link to a file outside, a
// file. The command refuses it by name ("<path> exists already", ", as a link"), never follows
// the link, and leaves the folder as it found it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "win/testing/FileText.h"

namespace win::testing {

struct PlantedName {
  enum Kind { kLinkToNowhere, kLinkToFile, kFile };
  std::string name;  // of a file the command makes
  Kind kind;
};

// Plants each name in turn in a fresh `folder` (a link leads to `outside`), then `run` runs the
// command and gives what it said, which must be `said(refusal)` for the refusal in words.
inline void ExpectPlantedNamesRefused(
    const std::string& folder, const std::string& outside, const std::vector<PlantedName>& names,
    const std::function<std::string(const std::string& refusal)>& said,
    const std::function<std::string()>& run) {
  namespace fs = std::filesystem;
  for (const PlantedName& planted : names) {
    const bool link = planted.kind != PlantedName::kFile;
    SCOPED_TRACE(planted.name + (link ? " as a link" : " as a file"));
    fs::remove_all(folder);
    fs::remove(outside);
    fs::create_directory(folder);
    if (planted.kind == PlantedName::kLinkToFile) std::ofstream(outside) << "kept\n";
    const std::string path = folder + "/" + planted.name;
    if (link)
      fs::create_symlink(outside, path);
    else
      std::ofstream(path) << "kept\n";
    EXPECT_EQ(run(), said(path + (link ? " exists already, as a link" : " exists already")));
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(folder))
      entries.push_back(entry.path().filename().string());
    EXPECT_EQ(entries, std::vector<std::string>{planted.name});
    if (planted.kind == PlantedName::kLinkToNowhere) {
      EXPECT_FALSE(fs::exists(fs::symlink_status(outside)));
    } else {
      EXPECT_EQ(FileText(link ? outside : path), "kept\n");
    }
  }
}

}  // namespace win::testing
