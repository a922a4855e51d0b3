// TestPanel: a property panel for the controller's tests. Its rows are given per tab; it lays
// them out as panels do (policy, sections, values), places its own editors through the
// controller's placement members and records what the controller asks of it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "grid/IInformation.h"

namespace designer {

class ControlManager;
class IContainer;

namespace testing {

enum class Editor { None, Ascii, Unicode, List, Edit };

struct TestRow {
  std::string label;
  std::string value;
  Editor editor = Editor::None;
  bool section = false;
  // The extension button is placed before the editor.
  bool extButton = false;
  std::vector<std::string> entries;
};

inline TestRow Section(std::string label) {
  TestRow row;
  row.label = std::move(label);
  row.section = true;
  return row;
}

inline TestRow Value(std::string label, std::string value, Editor editor = Editor::None,
                     std::vector<std::string> entries = {}) {
  TestRow row;
  row.label = std::move(label);
  row.value = std::move(value);
  row.editor = editor;
  row.entries = std::move(entries);
  return row;
}

// The row with the extension button, placed before its editor.
inline TestRow WithButton(TestRow row) {
  row.extButton = true;
  return row;
}

using TestTab = std::pair<std::string, std::vector<TestRow>>;

class TestPanel : public IInformation {
 public:
  explicit TestPanel(std::vector<TestTab> tabs) : tabs_(std::move(tabs)) {}

  // Keeps the host and builds its tabs, keeping the tab selected before.
  void Init(IContainer& container);

  void Save() override;
  void Display() override;
  ui::Control* SetEdtControl(int32_t rowSel) override;
  ui::Control* GetEdtControl(int32_t rowSel) override;
  void ClickOnExtBtn(int32_t rowSel) override { extClicks.push_back(rowSel); }
  std::string InfoName() override { return "InfoTest"; }
  void InitTab(const std::string& keyString = {}) override;

  int displays = 0;
  // Each Save: the grid row and the value stored.
  std::vector<std::pair<int32_t, std::string>> saves;
  std::vector<int32_t> extClicks;
  std::vector<int32_t> editorRequests;

 private:
  ControlManager& Cm() const;
  const TestRow* RowAt(int32_t row) const;
  std::vector<TestRow>* SelectedRows();

  std::vector<TestTab> tabs_;
  std::vector<TestRow*> shown_;
  IContainer* container_ = nullptr;
};

}  // namespace testing
}  // namespace designer
