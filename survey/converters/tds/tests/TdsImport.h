// Test support: an import state as the import driver prepares it (Fieldora registered on the
// test's registry root, a container, a target in metres, a log and a tracker), field books
// written to files of the test's own, and what the reader made, looked up by name and relation.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "hosts/testing/ServerRegistration.h"
#include "survey/tds/TdsImportState.h"
#include "survey/tds/TdsRawReader.h"
#include "surveycore/CancelTracker.h"
#include "surveycore/MessageLog.h"
#include "win/testing/ScopedTempDir.h"

namespace survey::tds::testing {

// MO, OC, LS, BK with BP0 on line 12, SS with AZ, ZE, SD and a note, TR, SP; LF and CR LF ends,
// none on the last line.
extern const std::string kFieldBook;

class TdsImportTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // A fresh import state on the same container, target, log and tracker, the container emptied.
  void ResetState();
  // Writes `content` as the file `name` of the test's directory; its path.
  std::string WriteFile(const std::string& content, const std::string& name = "book.raw");
  // Writes `content` and reads it with a new reader on the test's state.
  HRESULT Read(const std::string& content);

  // The set of a kind the reader made, or null.
  com::ComPtr<IDataObjectSet> Set(int32_t kind) const;
  int32_t Count(int32_t kind) const;
  com::ComPtr<IDataObject> Item(int32_t kind, int32_t index) const;
  // The point named `name`, or null.
  com::ComPtr<IDataObject> Point(const std::string& name) const;
  // The parents of `object` in `role`.
  static std::vector<com::ComPtr<IDataObject>> Parents(IDataObject* object, int32_t role);
  // The objects of `kind` with `parent` in `role`.
  std::vector<com::ComPtr<IDataObject>> Children(int32_t kind, IDataObject* parent,
                                                 int32_t role) const;
  static std::string Name(IDataObject* point);
  static double Number(const com::Variant& value);

  // Whether the log holds `text` at `level`.
  bool Logged(const std::string& text, int32_t level) const;

  hosts::testing::ScopedServerRegistration fieldora_{FIELDORA_PATH};
  win::testing::ScopedTempDir directory_;
  TdsImportState state_;
  com::ComPtr<surveycore::MessageLog> log_;
  com::ComPtr<surveycore::CancelTracker> tracker_;
};

}  // namespace survey::tds::testing
