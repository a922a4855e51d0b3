// Every window of the designer shown on the Qt display (offscreen) as a person first sees it,
// checked for text cut by its box, overlapping sibling controls and controls outside their
// window, in the font the display draws.
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MainWindowTest.h"
#include "dialogs/frmAssociatedObjectClassName.h"
#include "dialogs/frmDiagramTypeWizard.h"
#include "dialogs/frmVXCopyBehavior.h"
#include "dialogs/frmVXCreateBehavior.h"
#include "dialogs/frmVXCreateFlagModel.h"
#include "dialogs/frmVXCreateObjectTypeAttribute.h"
#include "dialogs/frmVXCreatePatternModel.h"
#include "dialogs/frmVXCreateProperty.h"
#include "mainwin/frmAbout.h"
#include "mainwin/frmSplash.h"
#include "mainwin/frmVXView.h"
#include "panels/frmVXPole.h"
#include "tree/frmVerify.h"
#include "ui/MessagePump.h"
#include "uiqt/testing/LayoutCheck.h"
#include "uiqt/testing/OnQtDisplay.h"

namespace designer::testing {
namespace window_layout_test {

// A label paired with a factory. The form is built when a test calls make, after the fixture has
// set up its display, and not while the parameter list is put together.
struct Window {
  const char* name;
  std::function<std::unique_ptr<ui::Form>()> make;
};

// Keeps the name pointer as given, without a copy, so it has to outlive the list. The string
// literals used below do.
template <class Form>
Window Of(const char* name) {
  return {name, [] { return std::make_unique<Form>(); }};
}

// The designer's windows that open without a project object to show, each as it first shows.
const std::vector<Window>& Windows() {
  // Built on the first call, so the suite's registration can use it without depending on the order
  // in which globals are initialised.
  static const std::vector<Window> windows = {
      Of<frmAbout>("about box"),
      Of<frmSplash>("splash"),
      Of<frmVXView>("view"),
      Of<frmVerify>("verification checklist"),
      Of<frmAssociatedObjectClassName>("associated object class name"),
      Of<frmDiagramTypeWizard>("diagram type wizard"),
      Of<frmVXCopyBehavior>("copy behaviour"),
      Of<frmVXCreateBehavior>("create behaviour"),
      Of<frmVXCreateFlagModel>("create flag model"),
      Of<frmVXCreateObjectTypeAttribute>("create object type attribute"),
      Of<frmVXCreatePatternModel>("create pattern model"),
      Of<frmVXCreateProperty>("create property"),
      Of<frmVXPole>("pole"),
  };
  return windows;
}

class WindowLayoutTest : public uiqt::testing::OnQtDisplay<MainWindowTest>,
                         public ::testing::WithParamInterface<Window> {};

TEST_P(WindowLayoutTest, shows_every_text_whole_and_no_control_over_another) {
  std::unique_ptr<ui::Form> window = GetParam().make();
  window->Show();
  // The events queued by Show are handled before visibility and layout are read.
  ui::DoEvents();
  QWidget* shown = WidgetOf(*window);
  // An assertion, not an expectation: without a visible widget there is no layout to measure.
  ASSERT_TRUE(shown && shown->isVisible()) << GetParam().name;
  // Compared with an empty list rather than tested for emptiness, so a failure prints the findings
  // themselves.
  EXPECT_EQ(uiqt::testing::LayoutFindings(*window, *display_), std::vector<std::string>{})
      << GetParam().name;
  window->Hide();
}

TEST_F(WindowLayoutTest, the_main_window_shows_every_text_whole) {
  RecordingMain& main = Show();
  ui::DoEvents();
  EXPECT_EQ(uiqt::testing::LayoutFindings(main, *display_), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Designer, WindowLayoutTest, ::testing::ValuesIn(Windows()),
                         [](const ::testing::TestParamInfo<Window>& info) {
                           // Test names may hold only letters, digits and underscores, so "about
                           // box" becomes about_box. Two labels that differ only in punctuation
                           // would collide, and parameter names have to be unique. The cast
                           // matters because isalnum is undefined for negative char values.
                           std::string name;
                           for (const char c : std::string(info.param.name))
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

}  // namespace window_layout_test
}  // namespace designer::testing
