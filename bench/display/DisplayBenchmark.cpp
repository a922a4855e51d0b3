// The Qt display: showing the designer's main window (its widgets made and laid out), bringing a
// form of 200 controls in step after one change, and a tree and a grid of growing size after one
// change (whose cost should not grow with the size). Runs on Qt's offscreen platform unless
// QT_QPA_PLATFORM names another.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "com/Object.h"
#include "foundation/RegObject.h"
#include "foundation/Resource.h"
#include "foundation/Start.h"
#include "mainwin/StartUp.h"
#include "mainwin/frmMain.h"
#include "ui/Application.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/Form.h"
#include "ui/HFlexGrid.h"
#include "ui/Label.h"
#include "ui/MessagePump.h"
#include "ui/TextBox.h"
#include "ui/TreeView.h"
#include "uiqt/QtDisplay.h"
#include "win/testing/ScopedRegistryRoot.h"

namespace {

// Nobody sits at a benchmark: what would ask the person takes the headless answer.
class UnattendedDisplay : public uiqt::QtDisplay {
 public:
  // An empty answer means no dialog opens to wait for a click, which would stall the run.
  std::optional<int16_t> AskMessageBox(const ui::MessageBoxRecord&) override {
    return std::nullopt;
  }
  // The empty value returned is the outer optional, not an outer one holding an empty path.
  std::optional<std::optional<std::string>> AskOpenFile(const ui::OpenFileRequest&) override {
    return std::nullopt;
  }
};

// Fills the program-wide globals with the title, resource object and registry settings before a
// main window is made. The benchmark that calls this undoes it with TerminateApplication and
// Reset.
void PrepareDesignerGlobals() {
  namespace Start = designer::Start;
  ui::App().SetTitle(Start::kApplicationTitle);
  com::ComPtr<designer::Resource> resource;
  com::MakeObject(&resource);
  Start::Program().g_oResource = resource;
  Start::Program().g_oRegistry = std::make_shared<designer::RegObject>();
  Start::Program().g_oRegistry->SetClassKey(win::HKEY_CURRENT_USER);
  Start::Program().g_oRegistry->SetSubKey(Start::kSettingsKey);
}

// Each pass builds a new window, so construction, Show and the first round of events are timed
// together; taking the window down is not. The registry root is declared first and so outlives
// both the globals and the display.
void BM_ShowDesignerMainWindow(benchmark::State& state) {
  win::testing::ScopedRegistryRoot root;
  PrepareDesignerGlobals();
  UnattendedDisplay display;
  ui::SetDisplay(&display);
  for (auto _ : state) {
    auto main = std::make_unique<designer::frmMain>();
    main->Show();
    ui::DoEvents();
    state.PauseTiming();
    // Events are pumped once more while the unloaded form still exists, so nothing left pending by
    // Unload falls into the next timed pass.
    main->Unload();
    ui::DoEvents();
    main.reset();
    state.ResumeTiming();
  }
  // The display is a local, so its registration must be cleared before it goes out of scope.
  ui::SetDisplay(nullptr);
  designer::Start::TerminateApplication();
  designer::Start::Reset();
  ui::App().Reset();
}
BENCHMARK(BM_ShowDesignerMainWindow)->Unit(benchmark::kMillisecond);

// A form of 200 controls of the common kinds, 50 rows of four.
struct TwoHundredControls : ui::Form {
  // Rows are 280 apart and controls 260 high: the last row starts at 49 * 280 = 13720 and ends at
  // 13980, inside the form's 15000.
  TwoHundredControls() : ui::Form("frmMany") {
    Move(0, 0, 15000, 15000);
    for (int row = 0; row < 50; ++row) {
      const std::string n = std::to_string(row);
      labels.push_back(std::make_unique<ui::Label>(*this, "lbl" + n, "Field " + n));
      texts.push_back(std::make_unique<ui::TextBox>(*this, "txt" + n));
      checks.push_back(std::make_unique<ui::CheckBox>(*this, "chk" + n, "On"));
      combos.push_back(std::make_unique<ui::ComboBox>(*this, "cbo" + n));
      const int32_t top = row * 280;
      labels.back()->Move(100, top, 2000, 260);
      texts.back()->Move(2200, top, 3000, 260);
      checks.back()->Move(5300, top, 1500, 260);
      combos.back()->Move(6900, top, 3000);
      combos.back()->AddItem("alpha");
      combos.back()->AddItem("beta");
    }
  }
  // Controls are held by pointer so that their addresses stay fixed as the vectors grow. Being
  // members, they are destroyed before the form base they were constructed with.
  std::vector<std::unique_ptr<ui::Label>> labels;
  std::vector<std::unique_ptr<ui::TextBox>> texts;
  std::vector<std::unique_ptr<ui::CheckBox>> checks;
  std::vector<std::unique_ptr<ui::ComboBox>> combos;
};

// The form is shown and its events pumped before the loop, so the first build of the widgets is
// not timed. The inner block destroys the form while the display is still set.
void BM_SyncTwoHundredControlsAfterOneChange(benchmark::State& state) {
  UnattendedDisplay display;
  ui::SetDisplay(&display);
  {
    TwoHundredControls form;
    form.Show();
    ui::DoEvents();
    int change = 0;
    for (auto _ : state) {
      // The counter makes each text differ from the last, so every Sync has a real change to
      // carry.
      form.texts[25]->SetText("value " + std::to_string(++change));
      display.Sync();
    }
    form.Unload();
  }
  ui::SetDisplay(nullptr);
  ui::App().Reset();
}
BENCHMARK(BM_SyncTwoHundredControlsAfterOneChange)->Unit(benchmark::kMicrosecond);

// A tree of `nodes` nodes, 100 children under each top-level node, all expanded.
struct LargeTree : ui::Form {
  // Every hundredth node is top-level: 1,000 nodes give 10 of them, each followed by its 99
  // children. The pointer to the current parent is kept across later Add calls, so it relies on
  // nodes not moving.
  explicit LargeTree(int32_t nodes) : ui::Form("frmTree") {
    Move(0, 0, 6000, 9000);
    tree.Move(0, 0, 5800, 8800);
    ui::Node* root = nullptr;
    for (int32_t i = 0; i < nodes; ++i) {
      const std::string key = "k" + std::to_string(i);
      const bool top = i % 100 == 0;
      ui::Node& node =
          tree.Nodes().Add(top ? nullptr : root, ui::tvwChild, key, "Node " + std::to_string(i));
      if (top) {
        root = &node;
        node.SetExpanded(true);
      }
    }
  }
  ui::TreeView tree{*this, "tvwLarge"};
};

void BM_SyncTreeAfterOneChange(benchmark::State& state) {
  UnattendedDisplay display;
  ui::SetDisplay(&display);
  {
    LargeTree form(static_cast<int32_t>(state.range(0)));
    form.Show();
    ui::DoEvents();
    // Looked up once, outside the loop, so that finding the node is not part of the measured cost.
    ui::Node& changed = form.tree.Nodes().Item(static_cast<int32_t>(state.range(0)) / 2);
    int change = 0;
    for (auto _ : state) {
      changed.SetText("Changed " + std::to_string(++change));
      display.Sync();
    }
    form.Unload();
  }
  ui::SetDisplay(nullptr);
  ui::App().Reset();
}
BENCHMARK(BM_SyncTreeAfterOneChange)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A grid of `rows` rows of four columns, every cell filled.
struct LargeGrid : ui::Form {
  // The size is set before any cell is written; each cell holds its own position, such as "3,2"
  // for row 3, column 2.
  explicit LargeGrid(int32_t rows) : ui::Form("frmGrid") {
    Move(0, 0, 6000, 9000);
    grid.Move(0, 0, 5800, 8800);
    grid.SetRows(rows);
    grid.SetCols(4);
    for (int32_t r = 0; r < rows; ++r)
      for (int32_t c = 0; c < 4; ++c)
        grid.SetTextMatrix(r, c, std::to_string(r) + "," + std::to_string(c));
  }
  ui::HFlexGrid grid{*this, "grdLarge"};
};

void BM_SyncGridAfterOneChange(benchmark::State& state) {
  UnattendedDisplay display;
  ui::SetDisplay(&display);
  {
    LargeGrid form(static_cast<int32_t>(state.range(0)));
    form.Show();
    ui::DoEvents();
    // The changed row is the middle one: 50 of 100, or 500 of 1,000.
    const int32_t row = static_cast<int32_t>(state.range(0)) / 2;
    int change = 0;
    for (auto _ : state) {
      form.grid.SetTextMatrix(row, 2, "value " + std::to_string(++change));
      display.Sync();
    }
    form.Unload();
  }
  ui::SetDisplay(nullptr);
  ui::App().Reset();
}
BENCHMARK(BM_SyncGridAfterOneChange)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // The final 0 keeps a value already in the environment. This must come before QApplication,
  // which picks its platform when constructed.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // QApplication keeps references to its argument count and list, so they must outlive it. Giving
  // it a list of its own leaves the real command line to the benchmark library.
  static int qtArgumentCount = 1;
  static char qtName[] = "display_bench";
  static char* qtArguments[] = {qtName, nullptr};
  QApplication application(qtArgumentCount, qtArguments);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
