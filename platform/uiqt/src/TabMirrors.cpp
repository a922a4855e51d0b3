// The tab kinds: the tab strip (tabs over a display area where the program places its own
// controls) and the tabbed dialog (SSTab, whose pages hold its child controls, the model showing
// only the current page's, and whose tabs may carry a picture). Each is a Qt tab bar over a framed
// pane; the person's choice of a tab, by mouse or arrow keys, goes to the model, which may refuse
// it (the next sync then shows the model's tab again).
#include <QFrame>
#include <QResizeEvent>
#include <QTabBar>

#include "ImageListPixmaps.h"
#include "Mirror.h"
#include "StandardMirrors.h"
#include "ui/SSTab.h"
#include "ui/TabStrip.h"
#include "win/Screen.h"

namespace uiqt {
namespace {

// A tab bar along one edge and a framed pane filling the rest.
class TabPanelWidget : public QWidget {
 public:
  TabPanelWidget() {
    pane_ = new QFrame(this);
    pane_->setFrameShape(QFrame::StyledPanel);
    bar_ = new QTabBar(this);
    bar_->setDrawBase(false);
    bar_->setExpanding(false);
  }
  QTabBar* Bar() const { return bar_; }
  // The depth of the tab row in pixels (0: the bar's own), and whether it stands at the left.
  void SetRow(int depth, bool vertical) {
    depth_ = depth;
    vertical_ = vertical;
    bar_->setShape(vertical ? QTabBar::RoundedWest : QTabBar::RoundedNorth);
    Arrange();
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    Arrange();
  }

 private:
  void Arrange() {
    const QSize hint = bar_->sizeHint();
    const int depth = depth_ > 0 ? depth_ : (vertical_ ? hint.width() : hint.height());
    if (vertical_) {
      bar_->setGeometry(0, 0, depth, height());
      pane_->setGeometry(depth - 1, 0, width() - depth + 1, height());
    } else {
      bar_->setGeometry(0, 0, width(), depth);
      pane_->setGeometry(0, depth - 1, width(), height() - depth + 1);
    }
    // Pages and the program's controls over the strip stay in front of it.
    pane_->lower();
  }

  QTabBar* bar_;
  QFrame* pane_;
  int depth_ = 0;
  bool vertical_ = false;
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
    // The dialog wraps its tabs into rows, which a Qt bar cannot: in one row every caption
    // shows whole, and the bar scrolls where the tabs are wider than the dialog.
    panel_->Bar()->setUsesScrollButtons(true);
    panel_->Bar()->setElideMode(Qt::ElideNone);
    SetWidget(panel_);
    TakeFocus(panel_->Bar());
    QObject::connect(panel_->Bar(), &QTabBar::currentChanged, [this](int index) {
      if (Syncing() || index < 0) return;
      Queue([index](ui::Control& control) {
        auto& tabs = static_cast<ui::SSTab&>(control);
        if (index < tabs.Tabs()) tabs.UserClickTab(static_cast<int16_t>(index));
      });
    });
  }

 protected:
  void SyncKind(ui::Control& control) override {
    auto& dialog = static_cast<ui::SSTab&>(control);
    std::vector<ShownTab> tabs;
    for (int16_t tab = 0; tab < dialog.Tabs(); ++tab)
      tabs.push_back({dialog.TabCaption(tab), dialog.TabPicture(tab), dialog.TabCaption(tab),
                      dialog.TabEnabled(tab), dialog.TabVisible(tab)});
    SyncTabBar(*panel_->Bar(), tabs_, tabs, dialog.Tab(), context_.updated);
  }

 private:
  TabPanelWidget* panel_;
  std::vector<ShownTab> tabs_;
};

}  // namespace

void AddTabMirrors(MirrorRegistry& registry) {
  registry.Add("TabStrip", MakeMirror<TabStripMirror>);
  registry.Add("SSTab", MakeMirror<SSTabMirror>);
}

}  // namespace uiqt
