// The fixture of corvane-pages' tests on the Qt display: the servers registered, a person's
// clicks and keys, a walk through windows, style files and the windows' ids the cases share.
#pragma once

#include <gtest/gtest.h>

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
#include "hosts/testing/ServerRegistration.h"
#include "pagehost/PagesHost.h"
#include "rendula/RendulaResources.h"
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
    com::ComPtr<ILineSymbol> line;
    EXPECT_EQ(com::CreateObject(display::SimpleLineSymbolClass::kClsid, &line), S_OK);
    line->SetWidth(width);
    AddToStyle(path, line.Get(), "Road");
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
    ASSERT_EQ(gallery->AddItem(item.Get()), S_OK);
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

// The symbol editor's and the selector's windows and controls.
constexpr const char* kSymbolEditorDialog = "Dialog2068";
constexpr const char* kSimpleLinePage = "Dialog2062";
constexpr int kSimpleLineColorButton = 2518;
constexpr int kSimpleLineWidthEdit = 2521;

constexpr const char* kSelectorDialog = "Dialog2069";
constexpr const char* kSelectorLinePanel = "Dialog2071";
constexpr int kSelectorWidthEdit = 2796;
constexpr int kSelectorItemList = 2649;

}  // namespace pages_host_test
}  // namespace pagehost
