// NewFile: a file made only where nothing is, not even a link, which is never followed: nothing
// is overwritten, and no planted name makes a file outside its folder. A write that fails (a full
// disk) takes the file away again, so that the next try finds the folder as this one did.
#pragma once

#include <string>
#include <string_view>

namespace win {

// What is at `path` already, in words: "<path> exists already", or "<path> exists already, as a
// link" for a link, dangling or not; "" for nothing.
std::string PresentAlready(const std::string& path);

// Makes `path` empty, for a writer of its own (a database) to fill: 0, or the errno (EEXIST
// where anything, even a link or a FIFO, is there).
int MakeNewFile(const std::string& path);

// Makes `path` as MakeNewFile does and keeps it open for writing, for a writer that fills it as
// it goes (a log): the descriptor, or -errno.
int OpenNewFile(const std::string& path);

// Makes `path` holding `text`: 0, or the errno; a file cut short is removed.
int WriteNewFile(const std::string& path, std::string_view text);

// A new file's refusal `err` in words: "<path> exists already" for EEXIST, else
// "cannot write <path>: <reason>".
std::string NewFileRefusal(const std::string& path, int err);

}  // namespace win
