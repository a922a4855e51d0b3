// corvane-pages on the Qt display (offscreen): each window opened on what its command names,
// one value changed by a real Qt event, OK storing it and Cancel leaving it; each window grabbed
// to a PNG file under the build folder.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "RulesWindow.h"
#include "StyleFileSymbols.h"
#include "com/ClassRegistry.h"
#include "display/Charts.h"
#include "display/Lines.h"
#include "display/SimpleSymbols.h"
#include "display/StyleGallery.h"
#include "display/Texts.h"
#include "display/testing/RepresentationGeodatabase.h"
#include "gdb/Database.h"
#include "gdb/ServerConnection.h"
#include "gdb/testing/ServerCluster.h"
#include "hosts/testing/ServerRegistration.h"
#include "pagehost/PagesHost.h"
#include "pagehost/PrintingDisplay.h"
#include "rendula/RendulaResources.h"
#include "serverpages/kml/KmlPageIds.h"
#include "serverpages/wms/WmsPageIds.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/MessagePump.h"
#include "ui/ScriptedActions.h"
#include "ui/TextBox.h"
#include "ui/testing/ScopedToolkit.h"
#include "uiqt/testing/LayoutCheck.h"
#include "uiqt/testing/OnQtDisplay.h"
#include "win/Environment.h"
#include "win/Screen.h"
#include "win/testing/ScopedServices.h"
#include "win/testing/ScopedTempDir.h"

namespace pagehost {
namespace pages_host_test {
namespace {

// The servers registered as an installer does, a style folder and files of the test's own.
class PagesHostBase : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(servers_.Registered());
    ASSERT_TRUE(servers_.RegisterAlso(GLOBARA_PATH));
    ASSERT_TRUE(servers_.RegisterAlso(TILORA_PATH));
    display::SetDefaultStyleFolder(dir_.Path());
  }
  void TearDown() override {}

  win::testing::ScopedServices services_;
  ui::testing::ScopedToolkit toolkit_;
  hosts::testing::ScopedServerRegistration servers_{PALETTRA_PATH};
  win::testing::ScopedTempDir dir_;
};

class PagesHostTest : public uiqt::testing::OnQtDisplay<PagesHostBase> {
 protected:
  struct Run {
    int status = -1;
    std::string out;
    std::string err;
  };

  // Runs the command line; `act` is what the person does once the window `form` shows: it
  // answers true when done, false to be called again after the model took the input.
  Run RunWithPerson(const std::vector<std::string>& args, const std::string& form,
                    std::function<bool(ui::Form&)> act) {
    WhenShown(form, std::move(act), 0);
    std::ostringstream out, err;
    const int status = RunPages(args, out, err);
    return {status, out.str(), err.str()};
  }

  // The real click on a button of the model.
  void Click(const ui::Control& button) {
    QWidget* widget = WidgetOf(button);
    ASSERT_NE(widget, nullptr) << button.Name();
    QTest::mouseClick(widget, Qt::LeftButton);
  }
  // Real keys typed at the end of a text box.
  void TypeAtEnd(const ui::Control& box, const char* text) {
    auto* edit = qobject_cast<QLineEdit*>(WidgetOf(box));
    ASSERT_NE(edit, nullptr) << box.Name();
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, text);
  }
  // The real click on the rule panel's button that adds a fill layer to the rule shown.
  void ClickAddFillLayer(RulesWindow& window) {
    auto& toolbar = window.rulePanel.ToolBar();
    const std::string tip =
        toolbar.ButtonOfCommand(representation::kCommandAddFillLayer)->ToolTipText();
    for (auto* button : WidgetOf(toolbar)->findChildren<QToolButton*>())
      if (button->toolTip().toStdString() == tip) QTest::mouseClick(button, Qt::LeftButton);
  }
  // Called at each showing of the rules window of a class holding "Boundary stone": the first
  // clicks the button that adds a fill layer; true once the new layer's tab is there.
  bool FillLayerAdded(RulesWindow& window, bool& clicked) {
    if (!clicked) {
      EXPECT_EQ(window.RuleNames(), std::vector<std::string>{"Boundary stone"});
      ClickAddFillLayer(window);
      clicked = true;
      return false;
    }
    return window.rulePanel.Tabs().TabList().Count() >= 3;
  }
  // The rule list's first row as it drops down.
  QImage ListedRule(RulesWindow& window) {
    ui::DoEvents();
    auto* rules = qobject_cast<QComboBox*>(WidgetOf(window.cboRules));
    EXPECT_NE(rules, nullptr);
    if (!rules || rules->count() == 0) return {};
    QStyleOptionViewItem option;
    option.initFrom(rules->view());
    const QSize size = rules->itemDelegate()->sizeHint(option, rules->model()->index(0, 0));
    option.rect = QRect(QPoint(0, 0), QSize(rules->width(), size.height()));
    QImage image(option.rect.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    rules->itemDelegate()->paint(&painter, option, rules->model()->index(0, 0));
    return image;
  }
  static ui::Control& Item(const char* form, int id) {
    ui::Form* found = ui::App().FindForm(form);
    EXPECT_NE(found, nullptr) << form;
    ui::Control* control = found ? found->FindControl(std::to_string(id)) : nullptr;
    EXPECT_NE(control, nullptr) << form << " " << id;
    return *control;
  }

  std::string StyleWithRoad(double width) {
    const std::string path = dir_.File("Roads.style");
    com::ComPtr<StyleGallery> gallery;
    EXPECT_EQ(com::CreateObject(display::StyleGalleryObject::kClsid, &gallery), S_OK);
    auto storage = gallery.As<StyleGalleryStorage>();
    storage->AddFile(com::Bstr(path));
    storage->SetTargetFile(com::Bstr(path));
    com::ComPtr<ILineSymbol> line;
    EXPECT_EQ(com::CreateObject(display::SimpleLineSymbolClass::kClsid, &line), S_OK);
    line->SetWidth(width);
    com::ComPtr<StyleGalleryItem> item;
    EXPECT_EQ(com::CreateObject(display::StyleGalleryItemClass::kClsid, &item), S_OK);
    item->SetItem(line.Get());
    item->SetName(com::Bstr("Road"));
    EXPECT_EQ(gallery->AddItem(item.Get()), S_OK);
    storage->RemoveFile(com::Bstr(path));
    return path;
  }
  // Adds `symbol` to the style file under `name`.
  static void AddToStyle(const std::string& path, IUnknown* symbol, const char* name) {
    com::ComPtr<StyleGallery> gallery;
    ASSERT_EQ(com::CreateObject(display::StyleGalleryObject::kClsid, &gallery), S_OK);
    auto storage = gallery.As<StyleGalleryStorage>();
    storage->AddFile(com::Bstr(path));
    storage->SetTargetFile(com::Bstr(path));
    com::ComPtr<StyleGalleryItem> item;
    ASSERT_EQ(com::CreateObject(display::StyleGalleryItemClass::kClsid, &item), S_OK);
    item->SetItem(symbol);
    item->SetName(com::Bstr(name));
    EXPECT_EQ(gallery->AddItem(item.Get()), S_OK);
    storage->RemoveFile(com::Bstr(path));
  }
  // The width of the style file's line "Road" (its first layer's, once it has layers).
  static double RoadWidth(const std::string& path) {
    StyleFileSymbols style(path);
    const com::ComPtr<ISymbol> symbol = StyleFileSymbols::SymbolOf(style.Item("Road").Get());
    com::ComPtr<ILineSymbol> line = symbol.As<ILineSymbol>();
    if (const auto layered = symbol.As<LayeredLineSymbol>())
      layered->Layer(0, line.ReleaseAndGetAddressOf());
    double width = 0;
    if (line) line->Width(&width);
    return width;
  }

  std::string WriteFile(const char* name, const std::string& text) {
    const std::string path = dir_.File(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  static std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

  // A person's way through a window and the windows it opens: steps done one after another on
  // the display's event loop, each called again until it answers true. After a named step,
  // once the display has caught up, every shown window is checked and the one on top grabbed
  // under the step's name.
  struct Step {
    std::string name;
    std::function<bool()> act;
  };

  // Walks `steps` through the window `form` that the command line opens, checked first as it
  // shows (grabbed as `name`), then cancels it; the layout findings, each the first time it is
  // seen, and the names of the forms checked.
  std::vector<std::string> Walk(const std::vector<std::string>& args, const std::string& form,
                                const std::string& name, std::vector<Step> steps,
                                std::set<std::string>& checkedForms) {
    walk_.assign(steps.begin(), steps.end());
    std::vector<std::string> findings;
    std::set<std::string> seen;
    std::string pendingCheck = name;
    int settling = 0;
    const Run run = RunWithPerson(args, form, [&](ui::Form& window) {
      // A picture type asks for its picture file first: the person cancels the file dialog.
      if (auto* asked = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        asked->reject();
        return false;
      }
      // The model takes the step's input as its loop wakes: a few turns before the check.
      if (!pendingCheck.empty() && ++settling < 4) return false;
      settling = 0;
      if (!pendingCheck.empty()) {
        for (ui::Form* shown : ui::App().Forms()) {
          if (!shown->Visible()) continue;
          checkedForms.insert(shown->Name());
          for (const std::string& finding : uiqt::testing::LayoutFindings(*shown, *display_))
            if (seen.insert(shown->Name() + ": " + finding).second)
              findings.push_back(pendingCheck + ": " + shown->Name() + ": " + finding);
        }
        ui::Form* top = ui::App().ModalForm();
        Grab(top ? *top : window, pendingCheck.c_str());
        pendingCheck.clear();
        return false;
      }
      if (walk_.empty()) {
        // Cancel: a template's IDCANCEL, else the frame's button.
        ui::Control* cancel = window.FindControl("2");
        Click(cancel ? *cancel : *window.FindControl("cmdCancel"));
        return true;
      }
      Step step = std::move(walk_.front());
      walk_.pop_front();
      if (!step.act()) {
        walk_.push_front(std::move(step));
        return false;
      }
      pendingCheck = step.name;
      return false;
    });
    EXPECT_EQ(run.status, 0) << run.err;
    return findings;
  }

  // The Qt widget of type W that shows a control of the window on top.
  template <class W>
  W* OnTop(const std::string& name) {
    ui::Form* top = ui::App().ModalForm();
    ui::Control* control = top ? top->FindControl(name) : nullptr;
    QWidget* widget = control ? WidgetOf(*control) : nullptr;
    if (auto* own = qobject_cast<W*>(widget)) return own;
    return widget ? widget->findChild<W*>() : nullptr;
  }

  // The type `index` chosen in the list `typeList` of the editor on top, as a person picks it.
  Step ChooseType(std::string name, std::string typeList, std::function<int(QComboBox&)> index) {
    return {std::move(name), [this, typeList, index] {
              auto* combo = OnTop<QComboBox>(typeList);
              EXPECT_NE(combo, nullptr) << typeList;
              if (!combo) return true;
              const int chosen = index(*combo);
              EXPECT_GE(chosen, 0) << typeList;
              combo->setCurrentIndex(chosen);
              emit combo->activated(chosen);
              return true;
            }};
  }
  // The page `index` of the tabs `tabs` of the window on top.
  Step ChoosePage(std::string name, std::string tabs, std::function<int(QTabBar&)> index) {
    return {std::move(name), [this, tabs, index] {
              auto* bar = OnTop<QTabBar>(tabs);
              EXPECT_NE(bar, nullptr) << tabs;
              if (!bar) return true;
              const int chosen = index(*bar);
              EXPECT_GE(chosen, 0) << tabs;
              bar->setCurrentIndex(chosen);
              return true;
            }};
  }
  static std::function<int(QComboBox&)> Entry(const char* text) {
    return [text](QComboBox& combo) { return combo.findText(text); };
  }
  static std::function<int(QTabBar&)> Tab(const char* text) {
    return [text](QTabBar& bar) {
      for (int tab = 0; tab < bar.count(); ++tab)
        if (bar.tabText(tab) == text) return tab;
      return -1;
    };
  }

  // Every type of the editor on top, and each type's every page, one after another.
  Step EveryTypeAndPage(const std::string& name, const std::string& typeList,
                        const std::string& tabs) {
    return {
        {}, [this, name, typeList, tabs] {
          auto* combo = OnTop<QComboBox>(typeList);
          EXPECT_NE(combo, nullptr) << name;
          std::vector<Step> steps;
          for (int type = 0; combo && type < combo->count(); ++type) {
            const std::string typeName = name + "-type" + std::to_string(type);
            steps.push_back(ChooseType(typeName, typeList, [type](QComboBox&) { return type; }));
            steps.push_back(EveryPage(typeName, tabs));
          }
          walk_.insert(walk_.begin(), steps.begin(), steps.end());
          return true;
        }};
  }
  // Every page of the tabs `tabs` of the window on top but the one shown already (the editors
  // keep the page of the last type's title, so that is not always the first).
  Step EveryPage(const std::string& name, const std::string& tabs) {
    return {{}, [this, name, tabs] {
              const auto* bar = OnTop<QTabBar>(tabs);
              EXPECT_NE(bar, nullptr) << name;
              std::vector<Step> pages;
              for (int page = 0; bar && page < bar->count(); ++page)
                if (page != bar->currentIndex())
                  pages.push_back(ChoosePage(name + "-page" + std::to_string(page), tabs,
                                             [page](QTabBar&) { return page; }));
              walk_.insert(walk_.begin(), pages.begin(), pages.end());
              return true;
            }};
  }
  // The type list `typeList` of the editor on top shows `type` as the selected layer's.
  Step ShowsType(std::string typeList, std::string type) {
    return {{}, [this, typeList, type] {
              auto* combo = OnTop<QComboBox>(typeList);
              EXPECT_TRUE(combo && combo->currentText().toStdString() == type)
                  << typeList << ": " << (combo ? combo->currentText().toStdString() : "none");
              return true;
            }};
  }

  // A click on a control of the form `form`, done once the display has caught up.
  Step ClickOn(const char* form, int id) {
    return {{}, [this, form, id] {
              Click(Item(form, id));
              return true;
            }};
  }
  // Opens a window on top by a click the person makes at `where` on the control `control`
  // gives (the middle of it without); done once the new window shows. The click is posted:
  // it returns only as the window it opens closes.
  Step Open(std::string name, std::function<ui::Control*()> control,
            std::function<QPoint(QWidget&)> where = nullptr) {
    auto below = std::make_shared<ui::Form*>(nullptr);
    auto clicked = std::make_shared<bool>(false);
    return {std::move(name), [this, control, where, below, clicked] {
              if (!*clicked) {
                ui::Control* target = control();
                QWidget* widget = target ? WidgetOf(*target) : nullptr;
                EXPECT_NE(widget, nullptr);
                if (!widget) return true;
                // A button the model enables as it takes the last step's input.
                if (!widget->isEnabled()) return false;
                *clicked = true;
                *below = ui::App().ModalForm();
                const QPoint point = where ? where(*widget) : widget->rect().center();
                QTimer::singleShot(0, widget, [widget, point] {
                  QTest::mouseClick(widget, Qt::LeftButton, {}, point);
                });
                return false;
              }
              ui::Form* top = ui::App().ModalForm();
              return top && top != *below && top->Visible() && WidgetOf(*top)->isVisible();
            }};
  }
  Step Open(std::string name, const char* form, int id) {
    return Open(std::move(name), [form, id] { return &Item(form, id); });
  }
  // The window on top cancelled; done once the one below is on top again.
  Step CloseTop() {
    auto closing = std::make_shared<ui::Form*>(nullptr);
    return {{}, [this, closing] {
              if (!*closing) {
                *closing = ui::App().ModalForm();
                ui::Control* cancel = *closing ? (*closing)->FindControl("2") : nullptr;
                EXPECT_NE(cancel, nullptr);
                if (!cancel) return true;
                QWidget* widget = WidgetOf(*cancel);
                QTimer::singleShot(0, widget,
                                   [widget] { QTest::mouseClick(widget, Qt::LeftButton); });
                return false;
              }
              return ui::App().ModalForm() != *closing;
            }};
  }

  std::deque<Step> walk_;
  // The context of the person's posted acts: those still pending when the window has gone end
  // with the test.
  QObject tries_;

 private:
  void WhenShown(const std::string& form, std::function<bool(ui::Form&)> act, int tries) {
    QTimer::singleShot(0, &tries_, [this, form, act, tries] {
      ui::Form* shown = ui::App().FindForm(form);
      QWidget* widget = shown ? WidgetOf(*shown) : nullptr;
      if (widget && widget->isVisible() && act(*shown)) return;
      if (tries < 10000) return WhenShown(form, act, tries + 1);
      ADD_FAILURE() << form << " never showed as expected";
      if (shown) shown->Hide();
    });
  }
};

constexpr const char* kSymbolEditorDialog = "Dialog2068";
constexpr const char* kSimpleLinePage = "Dialog2062";
constexpr int kSimpleLineColorButton = 2518;
constexpr int kSimpleLineWidthEdit = 2521;

TEST_F(PagesHostTest, the_symbol_editor_stores_a_typed_width_on_ok_and_nothing_on_cancel) {
  const std::string path = StyleWithRoad(1);
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    std::string typed;
    const Run run =
        RunWithPerson({"symbol", path, "Road"}, kSymbolEditorDialog, [&](ui::Form& editor) {
          auto& width = static_cast<ui::TextBox&>(Item(kSimpleLinePage, kSimpleLineWidthEdit));
          if (typed.empty()) {
            TypeAtEnd(width, "5");
            typed = "typing";
            return false;
          }
          if (width.Text().empty() || width.Text().back() != '5') return false;
          typed = width.Text();
          // The line sample options show their pictures: a line drawn on the button face.
          for (const char* option : {"2755", "2756"}) {
            auto* button = qobject_cast<QAbstractButton*>(WidgetOf(*editor.FindControl(option)));
            const QImage picture = button ? button->icon().pixmap(16, 16).toImage() : QImage();
            EXPECT_EQ(picture.pixelColor(7, 7), QColor(Qt::black)) << option;
          }
          Grab(editor, "palettra-symbol-editor", "palettra");
          Click(*editor.FindControl(ok ? "1" : "2"));
          return true;
        });
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind(ok ? "stored: Road" : "unchanged: Road", 0), 0u) << run.out;
    EXPECT_DOUBLE_EQ(RoadWidth(path), ok ? std::stod(typed) : 1.0) << typed;
  }
}

// The page edits a copy of the editor's symbol; the editor takes each edit into its own at once,
// so the preview shows it before OK.
TEST_F(PagesHostTest, the_symbol_editors_preview_shows_a_typed_width_at_once) {
  const std::string path = StyleWithRoad(1);
  int before = -1;
  int after = -1;
  int turns = 0;
  const auto inkedRows = [](QWidget* preview) {
    const QImage image = preview->grab().toImage();
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
      if (image.pixelColor(image.width() / 2, y).lightness() < 128) ++rows;
    return rows;
  };
  const Run run =
      RunWithPerson({"symbol", path, "Road"}, kSymbolEditorDialog, [&](ui::Form& editor) {
        QWidget* preview = WidgetOf(*editor.FindControl("2672"));
        auto& width = static_cast<ui::TextBox&>(Item(kSimpleLinePage, kSimpleLineWidthEdit));
        if (before < 0) {
          before = inkedRows(preview);
          auto* edit = qobject_cast<QLineEdit*>(WidgetOf(width));
          EXPECT_NE(edit, nullptr);
          if (!edit) return true;
          QTest::mouseClick(edit, Qt::LeftButton);
          QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
          QTest::keyClicks(edit, "6");
          return false;
        }
        after = inkedRows(preview);
        if (after <= before && ++turns < 100) return false;
        Click(*editor.FindControl("2"));
        return true;
      });
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_GT(before, 0);
  EXPECT_GT(after, before);
  // Cancel: the style file's symbol stays as it was.
  EXPECT_DOUBLE_EQ(RoadWidth(path), 1.0);
}

TEST_F(PagesHostTest, the_colour_swatch_shows_the_colour_the_person_picked) {
  const std::string path = StyleWithRoad(1);
  int step = 0;
  QColor shown;
  const Run run =
      RunWithPerson({"symbol", path, "Road"}, kSymbolEditorDialog, [&](ui::Form& editor) {
        QWidget* swatch = WidgetOf(Item(kSimpleLinePage, kSimpleLineColorButton));
        const auto middle = [swatch] {
          return swatch->grab().toImage().pixelColor(swatch->width() / 2, swatch->height() / 2);
        };
        if (step == 0) {
          EXPECT_EQ(middle(), QColor(Qt::black));
          // The click opens the colour dialog, which waits for the person: posted.
          QTimer::singleShot(0, swatch, [swatch] { QTest::mouseClick(swatch, Qt::LeftButton); });
          step = 1;
          return false;
        }
        if (step == 1) {
          auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
          if (!dialog) return false;
          // The dialog opens on the swatch's colour.
          EXPECT_EQ(dialog->currentColor(), QColor(Qt::black));
          dialog->setCurrentColor(Qt::red);
          dialog->accept();
          step = 2;
          return false;
        }
        shown = middle();
        if (shown != QColor(Qt::red) && ++step < 200) return false;
        Grab(editor, "palettra-colour-swatch");
        Click(*editor.FindControl("2"));
        return true;
      });
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(shown, QColor(Qt::red)) << shown.name().toStdString();
}

TEST_F(PagesHostTest, a_chart_symbol_opens_in_the_chart_editor_which_stores_it_on_ok_only) {
  const std::string path = StyleWithRoad(1);
  {
    com::ComPtr<ISymbol> pie;
    ASSERT_EQ(com::CreateObject(display::PieChartSymbolClass::kClsid, &pie), S_OK);
    AddToStyle(path, pie.Get(), "Land use");
  }
  const auto clockwise = [&path] {
    StyleFileSymbols style(path);
    const auto pie = StyleFileSymbols::SymbolOf(style.Item("Land use").Get()).As<PieChartSymbol>();
    VARIANT_BOOL value = VARIANT_FALSE;
    if (pie) pie->Clockwise(&value);
    return value == VARIANT_TRUE;
  };
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    const Run run =
        RunWithPerson({"symbol", path, "Land use"}, "Dialog2043", [&](ui::Form& editor) {
          EXPECT_EQ(editor.Caption(), "Chart Symbol Editor");
          // "Geographic" on the pie chart page.
          Click(Item("Dialog2059", 2822));
          Click(*editor.FindControl(ok ? "1" : "2"));
          return true;
        });
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind(ok ? "stored: Land use" : "unchanged: Land use", 0), 0u) << run.out;
    EXPECT_EQ(clockwise(), ok);
  }
}

// The chart editor's preview shows the chart large enough to see what its pages edit: at 100%
// it spans most of the preview's smaller side, and the zoom halves it. The pie page's sliders
// stand clear of the leader lines' box.
TEST_F(PagesHostTest, the_chart_editor_previews_the_chart_across_most_of_its_preview) {
  const std::string path = StyleWithRoad(1);
  {
    com::ComPtr<ISymbol> pie;
    ASSERT_EQ(com::CreateObject(display::PieChartSymbolClass::kClsid, &pie), S_OK);
    pie.As<MarkerSymbol>()->SetSize(6);
    AddToStyle(path, pie.Get(), "Land use");
  }
  // The width of what the preview draws on its face, and the face's smaller side.
  const auto inked = [this](ui::Control& preview, int* side) {
    ui::DoEvents();
    const QImage image = WidgetOf(preview)->grab().toImage();
    *side = std::min(image.width(), image.height());
    const QRgb face = image.pixel(2, 2);
    int left = image.width(), right = -1;
    for (int y = 4; y < image.height() - 4; ++y)
      for (int x = 4; x < image.width() - 4; ++x)
        if (image.pixel(x, y) != face) left = std::min(left, x), right = std::max(right, x);
    return right - left + 1;
  };
  int full = 0, half = 0, side = 0;
  const Run run = RunWithPerson({"symbol", path, "Land use"}, "Dialog2043", [&](ui::Form& editor) {
    ui::Control& preview = Item("Dialog2043", 2775);
    full = inked(preview, &side);
    // The thickness slider's ticks stand clear of the leader lines' "Show" box.
    QWidget* slider = WidgetOf(Item("Dialog2059", 2827));
    QWidget* show = WidgetOf(Item("Dialog2059", 2821));
    EXPECT_GE(
        show->mapToGlobal(QPoint(0, 0)).x() - slider->mapToGlobal(QPoint(slider->width(), 0)).x(),
        12);
    ui::act::Select("2758", 4)(editor);
    half = inked(preview, &side);
    Click(*editor.FindControl("2"));
    return true;
  });
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_GT(full, side / 2);
  EXPECT_NEAR(half, full / 2, 4);
}

TEST_F(PagesHostTest, the_symbol_editor_shows_the_controls_of_the_selected_page_only) {
  const std::string path = StyleWithRoad(1);
  {
    com::ComPtr<StyleGallery> gallery;
    ASSERT_EQ(com::CreateObject(display::StyleGalleryObject::kClsid, &gallery), S_OK);
    auto storage = gallery.As<StyleGalleryStorage>();
    storage->AddFile(com::Bstr(path));
    storage->SetTargetFile(com::Bstr(path));
    com::ComPtr<ILineSymbol> line;
    ASSERT_EQ(com::CreateObject(display::CartographicLineSymbolClass::kClsid, &line), S_OK);
    com::ComPtr<StyleGalleryItem> item;
    ASSERT_EQ(com::CreateObject(display::StyleGalleryItemClass::kClsid, &item), S_OK);
    item->SetItem(line.Get());
    item->SetName(com::Bstr("Rail"));
    ASSERT_EQ(gallery->AddItem(item.Get()), S_OK);
    storage->RemoveFile(com::Bstr(path));
  }
  std::vector<std::string> shown;
  const Run run =
      RunWithPerson({"symbol", path, "Rail"}, kSymbolEditorDialog, [&](ui::Form& editor) {
        for (const char* page : {"Dialog2040", "Dialog2075", "Dialog2050"}) {
          ui::Form* form = ui::App().FindForm(page);
          QWidget* widget = form ? WidgetOf(*form) : nullptr;
          if (widget && widget->isVisible()) shown.push_back(page);
        }
        Grab(editor, "palettra-cartographic-line");
        Click(*editor.FindControl("2"));
        return true;
      });
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(shown.size(), 1u) << ::testing::PrintToString(shown);
}

constexpr const char* kSelectorDialog = "Dialog2069";
constexpr const char* kSelectorLinePanel = "Dialog2071";
constexpr int kSelectorWidthEdit = 2796;
constexpr int kSelectorItemList = 2649;

TEST_F(PagesHostTest, the_selector_stores_the_chosen_symbol_under_the_name_on_ok_only) {
  const std::string path = StyleWithRoad(1);
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    std::string typed;
    const Run run =
        RunWithPerson({"select", path, "Road"}, kSelectorDialog, [&](ui::Form& selector) {
          auto& width = static_cast<ui::TextBox&>(Item(kSelectorLinePanel, kSelectorWidthEdit));
          if (typed.empty()) {
            TypeAtEnd(width, "5");
            typed = "typing";
            return false;
          }
          if (width.Text().empty() || width.Text().back() != '5') return false;
          typed = width.Text();
          Grab(selector, "palettra-symbol-selector");
          Click(*selector.FindControl(ok ? "1" : "2"));
          return true;
        });
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(ok ? "stored: Road" : "nothing chosen"), std::string::npos) << run.out;
    EXPECT_DOUBLE_EQ(RoadWidth(path), ok ? std::stod(typed) : 1.0) << typed;
  }
}

TEST_F(PagesHostTest, the_selector_names_the_style_item_chosen_by_click_or_by_keys) {
  const std::string path = StyleWithRoad(1);
  {
    // A second line, "Rail", in the same file.
    com::ComPtr<StyleGallery> gallery;
    ASSERT_EQ(com::CreateObject(display::StyleGalleryObject::kClsid, &gallery), S_OK);
    auto storage = gallery.As<StyleGalleryStorage>();
    storage->AddFile(com::Bstr(path));
    storage->SetTargetFile(com::Bstr(path));
    com::ComPtr<ILineSymbol> line;
    ASSERT_EQ(com::CreateObject(display::SimpleLineSymbolClass::kClsid, &line), S_OK);
    line->SetWidth(3);
    com::ComPtr<StyleGalleryItem> item;
    ASSERT_EQ(com::CreateObject(display::StyleGalleryItemClass::kClsid, &item), S_OK);
    item->SetItem(line.Get());
    item->SetName(com::Bstr("Rail"));
    ASSERT_EQ(gallery->AddItem(item.Get()), S_OK);
    storage->RemoveFile(com::Bstr(path));
  }
  for (const bool byKeys : {false, true}) {
    SCOPED_TRACE(byKeys ? "keys" : "click");
    bool chose = false;
    const Run run = RunWithPerson({"select", path}, kSelectorDialog, [&](ui::Form& selector) {
      QWidget* list = WidgetOf(*selector.FindControl(std::to_string(kSelectorItemList)));
      if (!list) return false;
      QAbstractItemView* view = nullptr;
      for (auto* candidate : list->findChildren<QAbstractItemView*>())
        if (candidate->isVisible()) view = candidate;
      if (!view || view->model()->rowCount() < 2) return false;
      if (!chose) {
        QModelIndex rail;
        for (int row = 0; row < view->model()->rowCount(); ++row)
          if (view->model()->index(row, 0).data().toString() == "Rail")
            rail = view->model()->index(row, 0);
        EXPECT_TRUE(rail.isValid());
        if (byKeys) {
          // The first row clicked, then the keys down to "Rail".
          QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                            view->visualRect(view->model()->index(0, 0)).center());
          for (int row = 0; row < rail.row(); ++row) QTest::keyClick(view, Qt::Key_Down);
        } else {
          QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(rail).center());
        }
        chose = true;
        return false;
      }
      Click(*selector.FindControl("1"));
      return true;
    });
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("chosen: Rail"), std::string::npos) << run.out;
  }
}

TEST_F(PagesHostTest, the_selectors_items_show_their_thumbnails_once_painted) {
  const std::string path = StyleWithRoad(3);
  bool seen = false;
  const Run run = RunWithPerson({"select", path}, kSelectorDialog, [&](ui::Form& selector) {
    QWidget* list = WidgetOf(*selector.FindControl(std::to_string(kSelectorItemList)));
    QAbstractItemView* view = nullptr;
    if (!list) return false;
    for (auto* candidate : list->findChildren<QAbstractItemView*>())
      if (candidate->isVisible()) view = candidate;
    if (!view || view->model()->rowCount() < 1) return false;
    const QIcon icon = view->model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>();
    if (icon.isNull()) return false;
    // The road, a dark line 3 points wide across the thumbnail's middle; the window's colour
    // above it.
    const QImage thumbnail = icon.pixmap(view->iconSize()).toImage();
    EXPECT_EQ(thumbnail.height(), 47);
    // Until its row is painted and the list asked, the picture is an empty one.
    const QColor middle = thumbnail.pixelColor(thumbnail.width() / 2, thumbnail.height() / 2);
    if (middle.alpha() < 255) return false;
    EXPECT_LT(middle.lightness(), 100);
    EXPECT_EQ(thumbnail.pixelColor(thumbnail.width() / 2, 4), QColor(255, 255, 255));
    seen = true;
    Click(*selector.FindControl("2"));
    return true;
  });
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(seen);
}

TEST_F(PagesHostTest, the_capability_pages_write_a_real_edit_back_to_the_file_on_ok_only) {
  const std::string original = "# the map server's KML settings\nFeatureLimit=1000\n";
  const struct {
    const char* command;
    const char* screenshot;
    const char* readmeImage;
    std::function<void()> edit;
    // Only what the person set: no key of what the page showed the file lacking.
    const char* stored;
  } cases[] = {
      {"kml", "globara-kml-page", "globara",
       [this] { TypeAtEnd(Item("Dialog102", serverpages::kml::kEditFeatureLimit), "5"); },
       "# the map server's KML settings\nFeatureLimit=10005\n"},
      {"wms", "tilora-wms-page", "tilora",
       [this] { Click(Item("Dialog102", serverpages::wms::kRadioCapabilitiesFiles)); },
       "# the map server's KML settings\nFeatureLimit=1000\nCustomGetCapabilities=true\n"},
  };
  for (const auto& c : cases) {
    for (const bool ok : {false, true}) {
      SCOPED_TRACE(std::string(c.command) + (ok ? " OK" : " Cancel"));
      const std::string path = WriteFile("capability.txt", original);
      bool edited = false;
      const Run run = RunWithPerson({c.command, path}, "frmPropertyPage", [&](ui::Form& frame) {
        if (!edited) {
          c.edit();
          edited = true;
          return false;
        }
        Grab(frame, c.screenshot, c.readmeImage);
        Click(ok ? static_cast<ui::Control&>(*frame.FindControl("cmdOK"))
                 : *frame.FindControl("cmdCancel"));
        return true;
      });
      ASSERT_EQ(run.status, 0) << run.err;
      const std::string stored = ReadFile(path);
      if (!ok) {
        EXPECT_EQ(stored, original);
        continue;
      }
      EXPECT_EQ(stored, c.stored);
    }
  }
}

TEST_F(PagesHostTest, a_capability_page_sits_in_its_frame_and_a_clicked_box_takes_the_typing) {
  const std::string original = "FeatureLimit=1000\n";
  for (const char* command : {"kml", "wms"}) {
    SCOPED_TRACE(command);
    const std::string path = WriteFile("capability.txt", original);
    int step = 0;
    const Run run = RunWithPerson({command, path}, "frmPropertyPage", [&](ui::Form& frame) {
      ui::Form* page = ui::App().FindForm("Dialog102");
      QWidget* pageWidget = page ? WidgetOf(*page) : nullptr;
      if (!pageWidget) return false;
      if (step == 0) {
        // The page shows inside its frame at once, not as a window of its own.
        EXPECT_FALSE(pageWidget->isWindow());
        EXPECT_EQ(pageWidget->window(), WidgetOf(frame));
        EXPECT_TRUE(pageWidget->isVisible());
        // OK on a page left as it was stores nothing.
        if (std::string(command) != "kml") {
          // The service properties list shows, not the capabilities files' field under it.
          EXPECT_FALSE(WidgetOf(Item("Dialog102", serverpages::wms::kEditCapabilitiesLocation))
                           ->isVisible());
          Click(*frame.FindControl("cmdOK"));
          return true;
        }
        // A click in the box, then keys: the click gives it the focus the keys go to.
        auto* edit = qobject_cast<QLineEdit*>(
            WidgetOf(Item("Dialog102", serverpages::kml::kEditFeatureLimit)));
        EXPECT_NE(edit, nullptr);
        if (!edit) return true;
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClicks(edit, "5");
        step = 1;
        return false;
      }
      Click(*frame.FindControl("cmdOK"));
      return true;
    });
    ASSERT_EQ(run.status, 0) << run.err;
    if (std::string(command) == "kml") {
      EXPECT_NE(ReadFile(path).find("FeatureLimit=10005\n"), std::string::npos) << ReadFile(path);
      EXPECT_NE(run.out.find("stored: "), std::string::npos) << run.out;
    } else {
      EXPECT_EQ(ReadFile(path), original);
      EXPECT_EQ(run.out.find("stored: "), std::string::npos) << run.out;
      EXPECT_NE(run.out.find("unchanged: "), std::string::npos) << run.out;
    }
  }
}

TEST_F(PagesHostTest, the_kml_pages_network_link_boxes_take_clicks_typing_ok_and_enter) {
  using namespace serverpages::kml;
  const std::string original = "FeatureLimit=1000\n";
  for (const bool byEnter : {false, true}) {
    SCOPED_TRACE(byEnter ? "Enter" : "OK");
    const std::string path = WriteFile("kml.txt", original);
    int step = 0;
    // A person's click: the press, the model's turn (it takes the focus the press gave), then
    // the release.
    const auto pressThenRelease = [&](QWidget* widget) {
      if (step % 2 == 0) {
        QTest::mousePress(widget, Qt::LeftButton, {}, widget->rect().center());
      } else {
        QTest::mouseRelease(widget, Qt::LeftButton, {}, widget->rect().center());
      }
      ++step;
    };
    const Run run = RunWithPerson({"kml", path}, "frmPropertyPage", [&](ui::Form& frame) {
      auto* name = qobject_cast<QLineEdit*>(WidgetOf(Item("Dialog102", kEditLinkName)));
      auto* description =
          qobject_cast<QLineEdit*>(WidgetOf(Item("Dialog102", kEditLinkDescription)));
      EXPECT_TRUE(name && description);
      if (!name || !description) return true;
      if (step < 2) {
        pressThenRelease(WidgetOf(Item("Dialog102", kCheckNetworkLinkControlTag)));
        return false;
      }
      if (step < 4) {
        EXPECT_TRUE(name->isEnabled());
        pressThenRelease(name);
        if (step == 4) QTest::keyClicks(name, "Parcels");
        return false;
      }
      if (step < 6) {
        pressThenRelease(description);
        if (step == 6) QTest::keyClicks(description, "City parcels");
        return false;
      }
      if (step == 6) {
        // What the person typed shows in the boxes.
        EXPECT_EQ(name->text().toStdString(), "Parcels");
        EXPECT_EQ(description->text().toStdString(), "City parcels");
        Grab(frame, byEnter ? "globara-kml-link-enter" : "globara-kml-link-ok");
        if (byEnter) {
          QTest::keyClick(description, Qt::Key_Return);
          step = 100;
          return false;
        }
      }
      if (step < 8) {
        pressThenRelease(WidgetOf(*frame.FindControl("cmdOK")));
        if (step == 8) step = 100;
        return false;
      }
      // Enter, or the click on OK, ends the window once the model has taken it.
      if (++step < 150) return false;
      ADD_FAILURE() << "the window stayed open";
      Click(*frame.FindControl("cmdCancel"));
      return true;
    });
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("stored: "), std::string::npos) << run.out;
    const std::string stored = ReadFile(path);
    EXPECT_NE(stored.find("UseNetworkLinkControlTag=true\n"), std::string::npos) << stored;
    EXPECT_NE(stored.find("LinkName=Parcels\n"), std::string::npos) << stored;
    EXPECT_NE(stored.find("LinkDescription=City parcels\n"), std::string::npos) << stored;
  }
}

// The stored definitions of the representation rules, straight from the file.
std::vector<std::string> StoredRuleDefinitions(const std::string& path) {
  sqlite3* db = nullptr;
  std::vector<std::string> definitions;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT definition FROM rep_rules ORDER BY class_id, rule_id", -1,
                       &statement, nullptr);
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, 0));
      definitions.emplace_back(bytes ? bytes : "", sqlite3_column_bytes(statement, 0));
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return definitions;
}

TEST_F(PagesHostTest, the_rule_panel_stores_an_added_layer_on_ok_and_nothing_on_cancel) {
  const std::string path = dir_.File("parcels.gdb");
  {
    display::testing::RepresentationGeodatabase gdb(path);
    gdb.AddMarkerRule("Boundary stone");
  }
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    const std::vector<std::string> before = StoredRuleDefinitions(path);
    ASSERT_EQ(before.size(), 1u);
    bool clicked = false;
    QImage listedBefore;
    const Run run =
        RunWithPerson({"rules", path, "Parcels"}, "frmRepresentationRules", [&](ui::Form& form) {
          auto& window = static_cast<RulesWindow&>(form);
          if (!clicked) {
            // The rule list shows the rule's preview: ink beside its name's black and white.
            listedBefore = ListedRule(window);
            bool coloured = false;
            for (int y = 0; y < listedBefore.height() && !coloured; ++y)
              for (int x = 0; x < listedBefore.width() && !coloured; ++x) {
                const QColor c = listedBefore.pixelColor(x, y);
                coloured = c.saturation() > 60;
              }
            EXPECT_TRUE(coloured) << "no preview in the rule list";
          }
          if (!FillLayerAdded(window, clicked)) return false;
          // The preview follows the rule's change.
          EXPECT_NE(ListedRule(window), listedBefore);
          // The global effects' and each layer's tab, and every command button, show a picture.
          const QTabBar* tabs = WidgetOf(window.rulePanel.Tabs())->findChild<QTabBar*>();
          EXPECT_TRUE(tabs && tabs->count() == 3);
          for (int tab = 0; tabs && tab < tabs->count(); ++tab) {
            EXPECT_FALSE(tabs->tabIcon(tab).isNull()) << tab;
          }
          for (auto* button : WidgetOf(window.rulePanel.ToolBar())->findChildren<QToolButton*>()) {
            if (!button->toolTip().isEmpty()) {
              EXPECT_FALSE(button->icon().isNull()) << button->toolTip().toStdString();
            }
          }
          Grab(form, "rendula-rule-panel", "rendula");
          Click(ok ? window.cmdOK : window.cmdCancel);
          return true;
        });
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> after = StoredRuleDefinitions(path);
    ASSERT_EQ(after.size(), 1u);
    if (ok)
      EXPECT_NE(after, before);
    else
      EXPECT_EQ(after, before);
  }
}

// The panel edits a copy of the rule: the class's own rule takes the edit on OK only.
TEST_F(PagesHostTest, the_rule_panel_changes_the_classs_rule_on_ok_only) {
  display::testing::RepresentationGeodatabase gdb(dir_.File("copies.gdb"));
  const LONG id = gdb.AddMarkerRule("Boundary stone");
  const auto layersOfRule = [&] {
    com::ComPtr<IRepresentationRules> rules;
    gdb.RepClass()->Rules(rules.ReleaseAndGetAddressOf());
    com::ComPtr<IRepresentationRule> rule;
    rules->Rule(id, rule.ReleaseAndGetAddressOf());
    LONG count = -1;
    if (rule) rule->LayerCount(&count);
    return count;
  };
  const LONG before = layersOfRule();
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    RulesWindow window(gdb.RepClass());
    bool clicked = false;
    LONG whileEditing = -1;
    std::function<void()> act = [&] {
      QWidget* shown = WidgetOf(window);
      if (!shown || !shown->isVisible() || !FillLayerAdded(window, clicked)) {
        QTimer::singleShot(0, &tries_, act);
        return;
      }
      whileEditing = layersOfRule();
      Click(ok ? window.cmdOK : window.cmdCancel);
    };
    QTimer::singleShot(0, &tries_, act);
    EXPECT_EQ(window.ShowModal(), ok);
    EXPECT_EQ(whileEditing, before);
    EXPECT_EQ(layersOfRule(), ok ? before + 1 : before);
  }
}

// The stored definitions of the representation rules in a server's schema.
std::vector<std::vector<uint8_t>> StoredRuleDefinitions(const gdb::ServerConnection& server) {
  gdb::Statement rules = gdb::Database::Open(server)->Prepare(
      "SELECT definition FROM rep_rules ORDER BY class_id, rule_id");
  std::vector<std::vector<uint8_t>> definitions;
  while (rules.Step()) definitions.push_back(rules.Blob(0));
  return definitions;
}

TEST_F(PagesHostTest, the_rule_panel_stores_the_rules_of_a_geodatabase_on_a_server) {
  const gdb::testing::ServerCluster* cluster = gdb::testing::SharedClusterForTest();
  if (!cluster) return;
  const gdb::testing::ServerSchema schema(*cluster);
  const std::string connection = gdb::ServerConnectionText(schema.Connection());
  {
    display::testing::RepresentationGeodatabase gdb(connection);
    gdb.AddMarkerRule("Boundary stone");
  }
  const auto before = StoredRuleDefinitions(schema.Connection());
  ASSERT_EQ(before.size(), 1u);
  bool clicked = false;
  const Run run = RunWithPerson({"rules", connection, "Parcels"}, "frmRepresentationRules",
                                [&](ui::Form& form) {
                                  auto& window = static_cast<RulesWindow&>(form);
                                  if (!FillLayerAdded(window, clicked)) return false;
                                  Click(window.cmdOK);
                                  return true;
                                });
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "stored: the rules of Parcels in " + connection + "\n");
  const auto after = StoredRuleDefinitions(schema.Connection());
  ASSERT_EQ(after.size(), 1u);
  EXPECT_NE(after, before);
}

TEST_F(PagesHostTest, headless_the_window_is_printed_and_closes_as_by_escape) {
  const std::string original = "FeatureLimit=1000\n";
  const std::string path = WriteFile("headless.txt", original);
  std::ostringstream out, err;
  {
    PrintingDisplay printing(out);
    ui::ScopedDisplay headless(&printing);
    EXPECT_EQ(RunPages({"kml", path}, out, err), 0) << err.str();
  }
  EXPECT_EQ(out.str().rfind("[window]\nForm frmPropertyPage ", 0), 0u) << out.str();
  EXPECT_NE(out.str().find("text=\"1000\""), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("unchanged: " + path), std::string::npos) << out.str();
  EXPECT_EQ(ReadFile(path), original);
}

TEST_F(PagesHostTest, the_sample_data_opens_in_every_window_headless) {
  const std::string folder = dir_.File("sample");
  std::ostringstream out, err;
  ASSERT_EQ(RunPages({"sample", folder}, out, err), 0) << err.str();
  PrintingDisplay printing(out);
  ui::ScopedDisplay headless(&printing);
  const std::vector<std::string> commands[] = {
      {"symbol", folder + "/Sample.style", "Well"},
      {"symbol", folder + "/Sample.style", "Land use"},
      {"select", folder + "/Sample.style"},
      {"rules", folder + "/Sample.gdb", "Parcels", "ParcelRep"},
      {"kml", folder + "/kml.txt"},
      {"wms", folder + "/wms.txt"}};
  for (const auto& args : commands) {
    out.str("");
    EXPECT_EQ(RunPages(args, out, err), 0) << args[0] << ": " << err.str();
    EXPECT_EQ(out.str().rfind("[window]\n", 0), 0u) << args[0] << ": " << out.str();
    EXPECT_NE(out.str().find(args[0] == "select" ? "nothing chosen" : "unchanged: "),
              std::string::npos)
        << out.str();
  }
  EXPECT_EQ(RunPages({"sample", folder}, out, err), kExitFailure);
}

// The editors' type lists and page tabs: the symbol property editor's, the editor template's
// (text symbols and text backgrounds) and the line decoration editor's.
constexpr const char* kSymbolTypes = "2671";
constexpr const char* kSymbolPages = "2666";
constexpr const char* kEditorTypes = "2772";
constexpr const char* kEditorPages = "2774";
constexpr const char* kDecorationTypes = "2780";
constexpr const char* kDecorationPages = "2782";
// The pages' buttons that open windows, and the selector's.
constexpr const char* kLinePropertiesPage = "Dialog2050";
constexpr int kDecorationPropertiesButton = 2793;
constexpr const char* kHashLinePage = "Dialog2047";
constexpr int kHashSymbolButton = 2750;
constexpr const char* kAdvancedTextPage = "Dialog2036";
constexpr int kFillPatternCheck = 2588, kFillPatternButton = 2559;
constexpr int kBackgroundCheck = 2586, kBackgroundButton = 2561;
constexpr int kSelectorProperties = 2653, kSelectorSave = 2651;
// The bold, italic, underline and strikethrough buttons of the text page and the selector's text
// panel.
constexpr const char* kSimpleTextPage = "Dialog2064";
constexpr std::array<int, 4> kTextPageStyleButtons = {2892, 2893, 2894, 2895};
// The chart symbols' own pages, shown first.
constexpr const char* kBarChartPage = "Dialog2039";
constexpr const char* kPieChartPage = "Dialog2059";
constexpr const char* kStackedChartPage = "Dialog2067";
constexpr const char* kChartEditorDialog = "Dialog2043";
constexpr const char* kMaskPage = "Dialog2055";
constexpr const char* kSelectorTextPanel = "Dialog2073";
constexpr std::array<int, 4> kSelectorStyleButtons = {2663, 2664, 2665, 2667};

TEST_F(PagesHostTest,
       every_window_and_each_it_opens_shows_its_texts_whole_and_no_control_over_another) {
  // The selector saves only into a style file of the person's own: one whose path names them.
  const std::string folder = dir_.File(win::GetUserName() + "-sample");
  std::ostringstream out, err;
  ASSERT_EQ(RunPages({"sample", folder}, out, err), 0) << err.str();
  const std::string style = folder + "/Sample.style";
  {
    com::ComPtr<ITextSymbol> text;
    ASSERT_EQ(com::CreateObject(display::TextSymbolClass::kClsid, &text), S_OK);
    AddToStyle(style, text.Get(), "Street name");
    for (const auto& [clsid, name] :
         {std::pair{display::BarChartSymbolClass::kClsid, "Population"},
          std::pair{display::StackedChartSymbolClass::kClsid, "Households"}}) {
      com::ComPtr<ISymbol> chart;
      ASSERT_EQ(com::CreateObject(clsid, &chart), S_OK);
      AddToStyle(style, chart.Get(), name);
    }
  }
  const auto openFromSelector = [this](std::string name, int button) {
    return Open(std::move(name),
                [button] { return ui::App().ModalForm()->FindControl(std::to_string(button)); });
  };
  // The rule panel's attribute list, a row's right-end icon clicked.
  const auto rulePanel = []() -> representation::CRulePanel& {
    return static_cast<RulesWindow*>(ui::App().FindForm("frmRepresentationRules"))->rulePanel;
  };
  const auto openFromRow = [this, rulePanel](std::string name, auto wanted) {
    return Open(
        std::move(name), [rulePanel] { return &rulePanel().AttributesList(); },
        [rulePanel, wanted](QWidget&) {
          auto& list = rulePanel().AttributesList();
          for (int row = 0; list.Row(row); ++row) {
            if (!wanted(*list.Row(row))) continue;
            const win::RECT icon = list.GetRightIconRect(row);
            return QPoint((icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2);
          }
          ADD_FAILURE() << "no row to click";
          return QPoint();
        });
  };
  const auto ruleStep = [this, rulePanel](std::string name, int rule, int tab) {
    return Step{std::move(name), [this, rulePanel, rule, tab] {
                  auto& window =
                      static_cast<RulesWindow&>(*ui::App().FindForm("frmRepresentationRules"));
                  auto* rules = qobject_cast<QComboBox*>(WidgetOf(window.cboRules));
                  if (rules && rules->currentIndex() != rule) {
                    rules->setCurrentIndex(rule);
                    emit rules->activated(rule);
                  }
                  if (auto* tabs = WidgetOf(rulePanel().Tabs())->findChild<QTabBar*>())
                    tabs->setCurrentIndex(tab < 0 ? tabs->count() + tab : tab);
                  return true;
                }};
  };
  // Text style buttons show as toggle buttons with their pictures.
  const auto showStylePictures = [this](const char* form, std::array<int, 4> buttons) {
    return Step{{}, [this, form, buttons] {
                  for (int id : buttons) {
                    auto* button = qobject_cast<QToolButton*>(WidgetOf(Item(form, id)));
                    EXPECT_TRUE(button && button->isCheckable() && !button->icon().isNull())
                        << form << " " << id;
                  }
                  return true;
                }};
  };
  // A chooser on top lists classes under its input groups.
  const auto listsClasses = [this](int tree) {
    return Step{{}, [this, tree] {
                  auto* view = OnTop<QAbstractItemView>(std::to_string(tree));
                  int classes = 0;
                  for (int group = 0; view && group < view->model()->rowCount(); ++group)
                    classes += view->model()->rowCount(view->model()->index(group, 0));
                  EXPECT_GT(classes, 0) << tree;
                  return true;
                }};
  };
  const struct {
    std::vector<std::string> args;
    const char* window;
    std::vector<Step> steps;
    // The windows the walk must have shown.
    std::set<std::string> shown;
  } windows[] = {
      // The marker types include the charts.
      {{"symbol", style, "Well"},
       kSymbolEditorDialog,
       {EveryTypeAndPage("palettra-marker", kSymbolTypes, kSymbolPages)},
       {kSymbolEditorDialog, kBarChartPage, kPieChartPage, kStackedChartPage}},
      {{"symbol", style, "Road"},
       kSymbolEditorDialog,
       {EveryTypeAndPage("palettra-line", kSymbolTypes, kSymbolPages),
        ChooseType({}, kSymbolTypes, Entry("Cartographic Line Symbol")),
        ChoosePage({}, kSymbolPages, Tab("Line Properties")),
        Open("palettra-line-decoration-editor", kLinePropertiesPage, kDecorationPropertiesButton),
        EveryTypeAndPage("palettra-line-decoration", kDecorationTypes, kDecorationPages),
        CloseTop(), ChooseType({}, kSymbolTypes, Entry("Hash Line Symbol")),
        ChoosePage({}, kSymbolPages, Tab("Hash Line")),
        Open("palettra-hash-symbol-selector", kHashLinePage, kHashSymbolButton), CloseTop()},
       {kSymbolEditorDialog, "Dialog2048", kSelectorDialog}},
      {{"symbol", style, "Parcel"},
       kSymbolEditorDialog,
       {EveryTypeAndPage("palettra-fill", kSymbolTypes, kSymbolPages)},
       {kSymbolEditorDialog}},
      {{"symbol", style, "Street name"},
       "Dialog2043",
       {showStylePictures(kSimpleTextPage, kTextPageStyleButtons),
        EveryTypeAndPage("palettra-text", kEditorTypes, kEditorPages),
        ChoosePage({}, kEditorPages, Tab("Advanced Text")),
        ClickOn(kAdvancedTextPage, kBackgroundCheck),
        Open("palettra-text-background-editor", kAdvancedTextPage, kBackgroundButton),
        EveryTypeAndPage("palettra-text-background", kEditorTypes, kEditorPages), CloseTop(),
        ClickOn(kAdvancedTextPage, kFillPatternCheck),
        Open("palettra-text-fill-selector", kAdvancedTextPage, kFillPatternButton), CloseTop()},
       {"Dialog2043", kSelectorDialog}},
      // A chart symbol opens in the chart symbol editor; the selector's Properties opens the
      // symbol property editor on it, which names the chart's type.
      {{"symbol", style, "Population"},
       kChartEditorDialog,
       {EveryPage("palettra-bar-chart-editor", kEditorPages)},
       {kChartEditorDialog, kBarChartPage}},
      {{"symbol", style, "Land use"},
       kChartEditorDialog,
       {EveryPage("palettra-pie-chart-editor", kEditorPages)},
       {kPieChartPage}},
      {{"symbol", style, "Households"}, kChartEditorDialog, {}, {kStackedChartPage}},
      {{"select", style, "Land use"},
       kSelectorDialog,
       {openFromSelector("palettra-chart-symbol-properties", kSelectorProperties),
        ShowsType(kSymbolTypes, "Pie Chart Symbol"), EveryPage("palettra-chart", kSymbolPages),
        CloseTop()},
       {kSelectorDialog, kSymbolEditorDialog, kPieChartPage, kMaskPage}},
      {{"select", style, "Road"},
       kSelectorDialog,
       {// Save waits for a change: a width typed first.
        {{},
         [this] {
           TypeAtEnd(Item(kSelectorLinePanel, kSelectorWidthEdit), "5");
           return true;
         }},
        openFromSelector("palettra-selector-save", kSelectorSave),
        CloseTop(),
        openFromSelector("palettra-selector-properties", kSelectorProperties),
        CloseTop()},
       {kSelectorDialog, "Dialog2074", kSymbolEditorDialog}},
      {{"select", style, "Street name"},
       kSelectorDialog,
       {showStylePictures(kSelectorTextPanel, kSelectorStyleButtons)},
       {kSelectorDialog}},
      {{"rules", folder + "/Sample.gdb", "Parcels", "ParcelRep"},
       "frmRepresentationRules",
       {ruleStep("rendula-global-effects", 0, 0),
        openFromRow("rendula-effect-chooser",
                    [](const representation::ItemData& row) {
                      return row.kind == representation::ItemData::kInsertionRow;
                    }),
        listsClasses(representation::kEffectTree), CloseTop(),
        ruleStep("rendula-marker-layer", 1, -1),
        openFromRow("rendula-placement-chooser",
                    [](const representation::ItemData& row) {
                      return row.kind == representation::ItemData::kHeaderRow &&
                             row.owner.As<IMarkerPlacement>();
                    }),
        listsClasses(representation::kPlacementTree), CloseTop()},
       {"frmRepresentationRules", "Dialog7010", "Dialog7011"}},
      {{"kml", folder + "/kml.txt"}, "frmPropertyPage", {}, {"frmPropertyPage"}},
      {{"wms", folder + "/wms.txt"}, "frmPropertyPage", {}, {"frmPropertyPage"}},
  };
  for (const auto& w : windows) {
    SCOPED_TRACE(w.args[0] + " " + w.args.back());
    std::set<std::string> checked;
    std::string grab =
        "walk-" + w.args[0] + "-" + std::filesystem::path(w.args.back()).stem().string();
    std::replace(grab.begin(), grab.end(), ' ', '-');
    EXPECT_EQ(Walk(w.args, w.window, grab, w.steps, checked), std::vector<std::string>{});
    for (const std::string& form : w.shown) EXPECT_EQ(checked.count(form), 1u) << form;
  }
}

TEST_F(PagesHostTest, what_cannot_be_shown_is_said_on_standard_error_with_a_failure_status) {
  const std::string style = StyleWithRoad(1);
  const std::string settings = WriteFile("bad.txt", "FeatureLimit=1\nno equals sign\n");
  const struct {
    std::vector<std::string> args;
    int status;
    const char* says;
  } cases[] = {
      {{"symbol", dir_.File("missing.style"), "Road"}, kExitFailure, "no such file"},
      {{"symbol", style, "Railway"}, kExitFailure, "no symbol named \"Railway\""},
      {{"kml", settings}, kExitFailure, "bad.txt:2: not a key=value line"},
      {{"rules", dir_.File("missing.gdb"), "Parcels"}, kExitFailure, "no such file"},
      {{"rules", "HOST=127.0.0.1;DATABASE=gis;PASSWORD=sesame", "Parcels"},
       kExitFailure,
       "holds a password (PASSWORD)"},
      {{"tiles", style}, kExitUsage, "unknown command"},
      {{"symbol", style}, kExitUsage, "usage:"},
  };
  for (const auto& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(RunPages(c.args, out, err), c.status) << c.args[0];
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    EXPECT_EQ(err.str().find("sesame"), std::string::npos) << err.str();  // a password given
  }
  std::ostringstream out, err;
  EXPECT_EQ(RunPages({"--help"}, out, err), 0);
  EXPECT_NE(out.str().find("corvane-pages [--headless]"), std::string::npos);
}

TEST_F(PagesHostTest, a_server_not_registered_names_the_regsvr_to_run) {
  ASSERT_TRUE(servers_.Unregister());
  const std::string style = StyleWithRoad(1);
  std::ostringstream out, err;
  EXPECT_EQ(RunPages({"symbol", style, "Road"}, out, err), kExitFailure);
  EXPECT_NE(err.str().find(std::string("run `regsvr ") + PALETTRA_PATH + "`"), std::string::npos)
      << err.str();
}

}  // namespace
}  // namespace pages_host_test
}  // namespace pagehost
