// HiveFile: a hive's text file.
//
// Line-oriented so that people and tests can read it:
//   CORVANE-REGISTRY 1 <stamp>
//   key "Software\Corvane\Example"
//   value "Main Window State" 1 "2%00"
//   value "Flags" 4 hex:01000000
// Each key has a line (the hive's root is key ""), followed by its values in order. Names and
// string data are quoted with %HH for '"', '%', control bytes and bytes that are not UTF-8;
// other types are hexadecimal. The stamp changes with every write, which is how a process
// notices another one's change.
#pragma once

#include <stdexcept>
#include <string>

#include "RegistryNode.h"

namespace win::detail {

struct HiveFormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string SerializeHive(const RegistryNode& root, const std::string& stamp);

// Throws HiveFormatError for a text that is not a hive; returns the stamp.
std::string ParseHive(const std::string& text, RegistryNode& root);

// The stamp of the file, "" when it does not exist; throws HiveFormatError for a name that is no
// file (a FIFO, a device) or a file whose first line is not a hive header.
std::string ReadHiveStamp(const std::string& path);

// Whole contents; false when the file does not exist; throws HiveFormatError when it cannot be
// read.
bool ReadHiveText(const std::string& path, std::string& text);

}  // namespace win::detail
