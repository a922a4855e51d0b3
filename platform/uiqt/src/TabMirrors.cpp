// The tab kinds: the tab strip (tabs over a display area where the program places its own
// controls) and the tabbed dialog (SSTab, whose pages hold its child controls, the model showing
// only the current page's, and whose tabs may carry a picture). Each is a Qt tab bar over a framed
// pane; the person's choice of a tab, by mouse or arrow keys, goes to the model, which may refuse
// it (the next sync then shows the model's tab again).
#include <QFrame>
#include <QResizeEvent>
#include <QStyleOptionTab>
#include <QTabBar>
#include <algorithm>
#include <utility>
#include <vector>

#include "ImageListPixmaps.h"
#include "Mirror.h"
#include "StandardMirrors.h"
#include "ui/SSTab.h"
#include "ui/TabStrip.h"
#include "win/Screen.h"

namespace uiqt {
namespace {

// Tab bars along one edge (one, or a tabbed dialog's rows stacked from the top) and a framed
// pane filling the rest.
class TabPanelWidget : public QWidget {
 public:
  TabPanelWidget() {
    pane_ = new QFrame(this);
    pane_->setFrameShape(QFrame::StyledPanel);
    SetBars({new QTabBar});
  }
  QTabBar* Bar() const { return bars_.front(); }
  const std::vector<QTabBar*>& Bars() const { return bars_; }
  // Puts `bars` in place of the bars shown, the first the row farthest from the pane.
  void SetBars(std::vector<QTabBar*> bars) {
    for (QTabBar* bar : bars_) delete bar;
    bars_ = std::move(bars);
    for (QTabBar* bar : bars_) {
      bar->setParent(this);
      bar->setDrawBase(false);
      bar->setExpanding(false);
      bar->show();
    }
    Arrange();
  }
  // The depth of the tab row in pixels (0: the bar's own), and whether it stands at the left.
  void SetRow(int depth, bool vertical) {
    depth_ = depth;
    vertical_ = vertical;
    Bar()->setShape(vertical ? QTabBar::RoundedWest : QTabBar::RoundedNorth);
    Arrange();
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    Arrange();
  }

 private:
  void Arrange() {
    if (vertical_) {
      const int depth = depth_ > 0 ? depth_ : Bar()->sizeHint().width();
      Bar()->setGeometry(0, 0, depth, height());
      pane_->setGeometry(depth - 1, 0, width() - depth + 1, height());
    } else {
      int depth = 0;
      for (QTabBar* bar : bars_) {
        const int row = depth_ > 0 ? depth_ : bar->sizeHint().height();
        bar->setGeometry(0, depth, width(), row);
        depth += row;
      }
      pane_->setGeometry(0, depth - 1, width(), height() - depth + 1);
    }
    // Pages and the program's controls over the strip stay in front of it.
    pane_->lower();
  }

  std::vector<QTabBar*> bars_;
  QFrame* pane_;
  int depth_ = 0;
  bool vertical_ = false;
};

// One row of a tabbed dialog whose tabs wrap into rows: its tabs share the row's width equally,
// and only the row holding the dialog's tab draws a tab as chosen.
class TabRowBar : public QTabBar {
 public:
  explicit TabRowBar(int perRow) : perRow_(perRow) {
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideRight);
  }
  void SetHoldsCurrent(bool holds) {
    if (holds == holds_) return;
    holds_ = holds;
    update();
  }

 protected:
  QSize tabSizeHint(int index) const override {
    QSize size = QTabBar::tabSizeHint(index);
    size.setWidth(std::max(1, width() / perRow_));
    return size;
  }
  void initStyleOption(QStyleOptionTab* option, int index) const override {
    QTabBar::initStyleOption(option, index);
    if (!holds_) option->state &= ~QStyle::State_Selected;
  }

 private:
  int perRow_;
  bool holds_ = false;
};

struct ShownTab {
  std::string caption;
  std::string picture;
  std::string toolTip;
  bool enabled = true;
  bool visible = true;
  bool operator==(const ShownTab&) const = default;
};

// Brings the bar's tabs to `tabs` one by one (captions, tips, states; tabs added or removed at
// the end) and makes `current` the current tab, unless it already is.
void SyncTabBar(QTabBar& bar, std::vector<ShownTab>& shown, const std::vector<ShownTab>& tabs,
                int current, int32_t& updated) {
  while (bar.count() < static_cast<int>(tabs.size())) {
    bar.addTab(QString());
    shown.emplace_back();
    shown.back().caption = "\x01";
    ++updated;
  }
  while (bar.count() > static_cast<int>(tabs.size())) {
    bar.removeTab(bar.count() - 1);
    shown.pop_back();
    ++updated;
  }
  for (size_t i = 0; i < tabs.size(); ++i) {
    if (shown[i] == tabs[i]) continue;
    const int at = static_cast<int>(i);
    if (shown[i].caption != tabs[i].caption) bar.setTabText(at, ToQt(tabs[i].caption));
    if (shown[i].picture != tabs[i].picture)
      bar.setTabIcon(at, PictureIcon(tabs[i].picture, bar.iconSize()));
    if (shown[i].toolTip != tabs[i].toolTip) bar.setTabToolTip(at, ToQt(tabs[i].toolTip));
    if (shown[i].enabled != tabs[i].enabled) bar.setTabEnabled(at, tabs[i].enabled);
    if (shown[i].visible != tabs[i].visible) bar.setTabVisible(at, tabs[i].visible);
    shown[i] = tabs[i];
    ++updated;
  }
  if (bar.currentIndex() != current && current < bar.count()) {
    bar.setCurrentIndex(current);
    ++updated;
  }
}

class TabStripMirror : public Mirror {
 public:
  TabStripMirror(ui::Control& control, DisplayContext& context) : Mirror(control, context) {
    panel_ = new TabPanelWidget;
    SetWidget(panel_);
    TakeFocus(panel_->Bar());
    QObject::connect(panel_->Bar(), &QTabBar::currentChanged, [this](int index) {
      if (Syncing() || index < 0) return;
      Queue([index](ui::Control& control) {
        auto& strip = static_cast<ui::TabStrip&>(control);
        if (index < strip.TabList().Count()) strip.UserClickTab(strip.TabList().Item(index + 1));
      });
    });
  }

 protected:
  void SyncKind(ui::Control& control) override {
    auto& strip = static_cast<ui::TabStrip&>(control);
    // The program places its own controls over the display area: the strip stays behind them.
    if (Changed(parent_, panel_->parentWidget())) panel_->lower();
    const int depth =
        strip.Vertical()
            ? (strip.ClientLeft() - strip.Left() - ui::TabStrip::kBorder) / win::TwipsPerPixelX()
            : (strip.ClientTop() - strip.Top() - ui::TabStrip::kBorder) / win::TwipsPerPixelY();
    if (Changed(row_, std::make_pair(depth, strip.Vertical())))
      panel_->SetRow(row_.first, row_.second);
    std::vector<ShownTab> tabs;
    for (const auto& tab : strip.TabList())
      tabs.push_back({tab->Caption(), ImageListPicture(strip.ImageListRef(), tab->Image()),
                      tab->ToolTipText(), tab->Enabled(), true});
    const int current = strip.SelectedItem() ? strip.SelectedItem()->Index() - 1 : -1;
    SyncTabBar(*panel_->Bar(), tabs_, tabs, current, context_.updated);
  }

 private:
  TabPanelWidget* panel_;
  QWidget* parent_ = nullptr;
  std::pair<int, bool> row_{-1, false};
  std::vector<ShownTab> tabs_;
};

class SSTabMirror : public Mirror {
 public:
  SSTabMirror(ui::Control& control, DisplayContext& context) : Mirror(control, context) {
    panel_ = new TabPanelWidget;
    SetWidget(panel_);
  }

 protected:
  void SyncKind(ui::Control& control) override {
    auto& dialog = static_cast<ui::SSTab&>(control);
    const int count = dialog.Tabs();
    const int perRow = dialog.TabsPerRow() > 0 ? std::min<int>(dialog.TabsPerRow(), count) : count;
    if (Changed(rowsOf_, std::make_pair(count, perRow))) MakeRows(count, perRow);
    std::vector<ShownTab> tabs;
    for (int16_t tab = 0; tab < count; ++tab)
      tabs.push_back({dialog.TabCaption(tab), dialog.TabPicture(tab), dialog.TabCaption(tab),
                      dialog.TabEnabled(tab), dialog.TabVisible(tab)});
    const std::vector<QTabBar*>& bars = panel_->Bars();
    for (size_t row = 0; row < bars.size(); ++row) {
      const int first = static_cast<int>(row) * perRow;
      const int last = std::min(first + perRow, count);
      const std::vector<ShownTab> rowTabs(tabs.begin() + first, tabs.begin() + last);
      const bool holds = dialog.Tab() >= first && dialog.Tab() < last;
      if (auto* rowBar = dynamic_cast<TabRowBar*>(bars[row])) rowBar->SetHoldsCurrent(holds);
      SyncTabBar(*bars[row], rows_[row], rowTabs,
                 holds ? dialog.Tab() - first : bars[row]->currentIndex(), context_.updated);
    }
  }

 private:
  // The dialog wraps its tabs into rows of `perRow`, each tab a share of its row. Tabs that
  // fit one row show in one bar, every caption whole, the bar scrolling where they are wider
  // than the dialog.
  void MakeRows(int count, int perRow) {
    std::vector<QTabBar*> bars;
    if (count > perRow) {
      for (int first = 0; first < count; first += perRow) bars.push_back(new TabRowBar(perRow));
    } else {
      bars.push_back(new QTabBar);
      bars.back()->setUsesScrollButtons(true);
      bars.back()->setElideMode(Qt::ElideNone);
    }
    rows_.assign(bars.size(), {});
    for (size_t row = 0; row < bars.size(); ++row) {
      QTabBar* bar = bars[row];
      TakeFocus(bar);
      const auto choose = [this, first = static_cast<int>(row) * perRow](int index) {
        if (Syncing() || index < 0) return;
        Queue([tab = first + index](ui::Control& control) {
          auto& tabs = static_cast<ui::SSTab&>(control);
          if (tab < tabs.Tabs()) tabs.UserClickTab(static_cast<int16_t>(tab));
        });
      };
      // A click chooses the tab also where its row's bar holds it already.
      QObject::connect(bar, &QTabBar::currentChanged, choose);
      QObject::connect(bar, &QTabBar::tabBarClicked, choose);
    }
    panel_->SetBars(std::move(bars));
  }

  TabPanelWidget* panel_;
  std::pair<int, int> rowsOf_{-1, -1};
  std::vector<std::vector<ShownTab>> rows_;
};

}  // namespace

void AddTabMirrors(MirrorRegistry& registry) {
  registry.Add("TabStrip", MakeMirror<TabStripMirror>);
  registry.Add("SSTab", MakeMirror<SSTabMirror>);
}

}  // namespace uiqt
