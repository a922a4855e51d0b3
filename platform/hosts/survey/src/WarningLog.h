// The log the survey host gives a converter. A book may log hundreds of thousands of warnings:
// they are grouped as they come rather than kept, and each is written to the warnings file where
// one is named, so that the log's memory stays the same whatever their number. Information
// (level 0) is not kept. The errors (levels 2 and 3), which end an import, are kept whole for a
// failed import to name, as many as kMostErrors: MessageCount and Message give them. The
// converter says where each message points (IFieldBookRecords): the log reads no book's layout.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "ImportSummary.h"
#include "com/ComPtr.h"
#include "com/Object.h"
#include "surveycore/MessageLog.h"
#include "surveycore/SurveyDataConverter.h"

namespace hosts {

class WarningLog : public com::ComObject<IMessageLog> {
 public:
  ~WarningLog() override;

  // Writes each warning and error from now on to `file`, one a line as the summary tells a
  // single one ("warning at line 12: ..."); the log closes it. Null: none.
  void WriteTo(FILE* file);
  // Closes the file; false where a write failed (a full disk).
  bool CloseFile();
  // The converter that says the line and the point of each message from now on; null: none (each
  // message is told as it is). It holds the log: the host lets it go once the import ends.
  void PlacesFrom(IFieldBookRecords* records) { records_ = records; }

  HRESULT Reset() override;
  HRESULT MessageCount(int32_t* count) override;
  HRESULT Message(int32_t index, com::Bstr* text, int32_t* level) override;
  HRESULT Reserved1() override { return E_NOTIMPL; }
  HRESULT Reserved2() override { return E_NOTIMPL; }
  HRESULT AddMessage(const com::Bstr& text, int32_t level) override;

  const ProblemGroups& Problems() const { return problems_; }
  const std::vector<LoggedProblem>& Errors() const { return errors_; }
  static constexpr size_t kMostErrors = 1000;

 private:
  com::ComPtr<IFieldBookRecords> records_;
  ProblemGroups problems_;
  std::vector<LoggedProblem> errors_;
  FILE* file_ = nullptr;
  bool fileFailed_ = false;
};

}  // namespace hosts
