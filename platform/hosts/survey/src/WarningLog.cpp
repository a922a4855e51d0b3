#include "WarningLog.h"

#include <unistd.h>

#include "com/OutParam.h"
#include "win/Text.h"

namespace hosts {

WarningLog::~WarningLog() {
  CloseFile();
}

void WarningLog::WriteTo(FILE* file) {
  CloseFile();
  file_ = file;
  fileFailed_ = false;
}

bool WarningLog::CloseFile() {
  if (!file_) return !fileFailed_;
  if (std::fclose(file_) != 0) fileFailed_ = true;
  file_ = nullptr;
  return !fileFailed_;
}

HRESULT WarningLog::Reset() {
  problems_ = ProblemGroups();
  errors_.clear();
  // A converter empties its log as it starts: the file starts again with it.
  if (file_ && (std::fflush(file_) != 0 || ::ftruncate(::fileno(file_), 0) != 0 ||
                std::fseek(file_, 0, SEEK_SET) != 0))
    fileFailed_ = true;
  return S_OK;
}

HRESULT WarningLog::MessageCount(int32_t* count) {
  return com::Out(count, static_cast<int32_t>(errors_.size()));
}

HRESULT WarningLog::Message(int32_t index, com::Bstr* text, int32_t* level) {
  if (HRESULT hr = com::CheckOut(text, level); FAILED(hr)) return hr;
  if (index < 0 || index >= static_cast<int32_t>(errors_.size())) return E_INVALIDARG;
  *text = com::Bstr(errors_[index].text);
  *level = errors_[index].level;
  return S_OK;
}

HRESULT WarningLog::AddMessage(const com::Bstr& text, int32_t level) {
  if (level < 1) return S_OK;
  // A converter may quote a book's bytes as they are: they are shown, not sent to the terminal.
  LoggedProblem problem{level, win::EscapedText(text.str()), std::nullopt, {}};
  int64_t line = 0;
  com::Bstr point, shown;
  if (records_ && records_->MessagePlace(text, &line, &point, &shown) == S_OK) {
    if (line > 0) problem.line = line;
    problem.point = win::EscapedText(point.str());
    problem.text = win::EscapedText(shown.str());
  }
  if (file_ && !fileFailed_) {
    ProblemGroup single{problem, {}, {}, false, false, 1};
    if (problem.line) single.lines.push_back(*problem.line);
    const std::string said = GroupText(single, std::string::npos) + "\n";
    if (std::fwrite(said.data(), 1, said.size(), file_) != said.size()) fileFailed_ = true;
  }
  // An error is kept as the converter said it.
  if (level >= 2 && errors_.size() < kMostErrors)
    errors_.push_back({level, win::EscapedText(text.str()), problem.line, problem.point});
  problems_.Add(std::move(problem));
  return S_OK;
}

}  // namespace hosts
