// The bar kinds: toolbar and rebar. A toolbar's buttons sit where the model lays them out, with
// their pictures from the toolbar's image list, their tooltips, pressed and greyed states; a
// press is the person's (UserClickButton, UserPressDropDown on the arrow), and the model's
// checked state is the one shown. A rebar lays its shown bands out in rows, as the window class
// does: a gripper, then the band's control, the last band of a row taking the rest.
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QToolButton>

#include "ImageListPixmaps.h"
#include "Mirror.h"
#include "StandardMirrors.h"
#include "ui/Rebar.h"
#include "ui/Toolbar.h"
#include "win/Screen.h"

namespace uiqt {
namespace {

// A toolbar button; a press on its arrow (a drop-down button) is the arrow's, not a click.
class ToolbarButtonWidget : public QToolButton {
 public:
  explicit ToolbarButtonWidget(QWidget* parent) : QToolButton(parent) {}
  // Rebuild sets both handlers. Without onArrow, a press on the arrow goes to Qt like any other
  // press.
  std::function<void()> onArrow;
  std::function<void()> onHover;
  // The menu doubles as the record of whether the arrow is on, so a repeated call with the same
  // value changes nothing.
  void SetArrow(bool arrow) {
    if (arrow && !menu()) {
      // Qt draws the arrow of a button with a menu; the model's handler shows the real one.
      setMenu(new QMenu(this));
      setPopupMode(QToolButton::MenuButtonPopup);
    } else if (!arrow && menu()) {
      // Once its menu is deleted, menu() is null again, which lets a later SetArrow(true) make a
      // new one.
      delete menu();
      setPopupMode(QToolButton::DelayedPopup);
    }
  }

 protected:
  // An arrow press returns before QToolButton sees it, so the button does not go down, clicked is
  // not emitted and the empty menu does not open.
  void mousePressEvent(QMouseEvent* event) override {
    if (menu() && event->button() == Qt::LeftButton && onArrow) {
      QStyleOptionToolButton option;
      initStyleOption(&option);
      // The style says where it draws the arrow, so the tested area matches what the person sees
      // under any style.
      const QRect arrow =
          style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, this);
      if (arrow.contains(event->position().toPoint())) return onArrow();
    }
    QToolButton::mousePressEvent(event);
  }
  void enterEvent(QEnterEvent* event) override {
    QToolButton::enterEvent(event);
    if (onHover) onHover();
  }
};

// Mirrors a toolbar as a plain widget holding one button and one separator line per model button.
// order_ and shown_ run in parallel: the widgets at index i show the model button at index i.
class ToolbarMirror : public Mirror {
 public:
  ToolbarMirror(ui::Control& control, DisplayContext& context) : Mirror(control, context) {
    bar_ = new QWidget;
    SetWidget(bar_);
  }

 protected:
  void SyncKind(ui::Control& control) override {
    auto& toolbar = static_cast<ui::Toolbar&>(control);
    std::vector<const ui::ToolbarButton*> order;
    for (const auto& button : toolbar.Buttons()) order.push_back(button.get());
    // Buttons are compared by address and position, so adding, removing or reordering one rebuilds
    // the whole row. The new entries have no state yet, so the loop below pushes every property to
    // them.
    if (Changed(order_, order)) Rebuild(toolbar);
    const int tx = win::TwipsPerPixelX();
    for (size_t i = 0; i < order.size(); ++i) {
      const ui::ToolbarButton& button = *order[i];
      Shown& shown = shown_[i];
      // An image index counts from 0 here but is passed on as text counting from 1: index 0
      // becomes "1", and a negative index falls back to the image's key. A button that hosts a
      // control counts as hidden. The place turns twips into pixels: with 15 twips to a pixel, a
      // left of 360 becomes 24.
      const ButtonState state{
          button.Caption(),
          button.ToolTipText(),
          button.ImageIndex() >= 0 ? std::to_string(button.ImageIndex() + 1) : button.Image(),
          button.Style(),
          button.Enabled(),
          button.Checked(),
          button.Visible() && !button.HostedControl(),
          QRect(toolbar.ButtonLeft(button) / tx, 0, toolbar.ButtonWidth(button) / tx,
                toolbar.ButtonHeight() / win::TwipsPerPixelY()),
          toolbar.ImageListRef()};
      // Qt toggles a check button on the click; the model's pressed state is the one shown.
      if (shown.button->isChecked() != state.checked) shown.button->setChecked(state.checked);
      // The stored state is empty after a rebuild, so the first comparison always differs. The
      // checked state is tested before this line because a toggle by Qt changes the widget but not
      // the model, which this comparison would miss.
      if (!Changed(shown.state, std::optional<ButtonState>(state))) continue;
      shown.separator->setVisible(state.visible && (state.style & ui::tbrSeparator));
      shown.button->setVisible(state.visible && !(state.style & ui::tbrSeparator));
      // A line two pixels wide in the middle of the place, two pixels short at top and bottom: a
      // place at left 24, 8 wide and 22 high gives x 26, y 2 and height 18.
      shown.separator->setGeometry(state.place.center().x() - 1, state.place.top() + 2, 2,
                                   state.place.height() - 4);
      shown.button->setGeometry(state.place);
      shown.button->setText(ToQt(state.caption));
      shown.button->setToolTip(ToQt(state.toolTip));
      shown.button->setIcon(QIcon(ImageListPixmap(state.images, state.image)));
      // Runs after setIcon, since it asks whether the button got an icon. With no caption the
      // style is icon only, even when there is no icon.
      shown.button->setToolButtonStyle(state.caption.empty() ? Qt::ToolButtonIconOnly
                                       : shown.button->icon().isNull()
                                           ? Qt::ToolButtonTextOnly
                                           : Qt::ToolButtonTextBesideIcon);
      shown.button->setEnabled(state.enabled);
      shown.button->setCheckable(state.style & ui::tbrCheck);
      // Repeated here because Qt ignores setChecked on a button that is not checkable, as a new
      // one is until the line above.
      shown.button->setChecked(state.checked);
      shown.button->SetArrow(state.style & ui::tbrDropDown);
    }
  }

 private:
  // The values last pushed to one button. The defaulted comparison covers each field, so a
  // property added to the push must be added here too, or its change goes unnoticed.
  struct ButtonState {
    std::string caption;
    std::string toolTip;
    std::string image;
    int32_t style = 0;
    bool enabled = true;
    bool checked = false;
    bool visible = true;
    QRect place;
    const ui::ImageList* images = nullptr;
    bool operator==(const ButtonState&) const = default;
  };
  struct Shown {
    ToolbarButtonWidget* button = nullptr;
    QFrame* separator = nullptr;
    std::optional<ButtonState> state;
  };

  void Rebuild(ui::Toolbar& toolbar) {
    for (Shown& shown : shown_) {
      delete shown.button;
      delete shown.separator;
    }
    shown_.clear();
    for (const auto& model : toolbar.Buttons()) {
      const ui::ToolbarButton* key = model.get();
      Shown shown;
      shown.separator = new QFrame(bar_);
      shown.separator->setFrameShape(QFrame::VLine);
      shown.separator->setFrameShadow(QFrame::Sunken);
      shown.button = new ToolbarButtonWidget(bar_);
      shown.button->setAutoRaise(true);
      // A click leaves the keyboard focus with the control that had it.
      shown.button->setFocusPolicy(Qt::NoFocus);
      shown.button->setIconSize(QSize(16, 16));
      QObject::connect(shown.button, &QToolButton::clicked, [this, key] {
        if (Syncing()) return;
        // A menu the click drops down opens below the button.
        QWidget* pressed = ButtonOf(key);
        const QPoint below =
            pressed ? pressed->mapToGlobal(QPoint(0, pressed->height())) : QPoint();
        // The anchor is set only while the handler runs; left set, it would also place a later
        // popup that has nothing to do with this button.
        RunOnButton(key, [&context = context_, below](ui::Toolbar& bar, ui::ToolbarButton& button) {
          context.popupAnchor = below;
          bar.UserClickButton(button);
          context.popupAnchor.reset();
        });
      });
      shown.button->onArrow = [this, key] {
        if (Syncing()) return;
        QWidget* pressed = ButtonOf(key);
        const QPoint below =
            pressed ? pressed->mapToGlobal(QPoint(0, pressed->height())) : QPoint();
        RunOnButton(key, [&context = context_, below](ui::Toolbar& bar, ui::ToolbarButton& button) {
          context.popupAnchor = below;
          bar.UserPressDropDown(button);
          context.popupAnchor.reset();
        });
      };
      shown.button->onHover = [this, key] {
        if (!Syncing())
          RunOnButton(key,
                      [](ui::Toolbar& bar, ui::ToolbarButton& button) { bar.UserHover(button); });
      };
      shown_.push_back(shown);
    }
  }

  QWidget* ButtonOf(const ui::ToolbarButton* key) const {
    for (size_t i = 0; i < order_.size(); ++i)
      if (order_[i] == key) return shown_[i].button;
    return nullptr;
  }

  // Queues the person's input on the button, if the toolbar still holds it when it runs.
  void RunOnButton(const ui::ToolbarButton* key,
                   std::function<void(ui::Toolbar&, ui::ToolbarButton&)> act) const {
    // The key is only compared with the buttons the toolbar holds now, never followed, so a
    // removed button is simply not found. Returning right after the act also keeps the loop from
    // going on over a list the handler may have changed.
    Queue([key, act = std::move(act)](ui::Control& control) {
      auto& toolbar = static_cast<ui::Toolbar&>(control);
      for (const auto& button : toolbar.Buttons())
        if (button.get() == key) return act(toolbar, *button);
    });
  }

  QWidget* bar_;
  std::vector<const ui::ToolbarButton*> order_;
  std::vector<Shown> shown_;
};

// The rebar's face: a gripper before each shown band and an etched line under each row.
class RebarWidget : public QWidget {
 public:
  // Both lists are in the widget's pixels and are filled by RebarMirror. A row bottom is the y of
  // the lower, light line of the etched pair.
  std::vector<QRect> grippers;
  std::vector<int> rowBottoms;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QPalette& colours = palette();
    for (const QRect& gripper : grippers) {
      painter.setPen(colours.color(QPalette::Light));
      painter.drawLine(gripper.left() + 3, gripper.top() + 2, gripper.left() + 3,
                       gripper.bottom() - 2);
      painter.setPen(colours.color(QPalette::Dark));
      painter.drawLine(gripper.left() + 4, gripper.top() + 2, gripper.left() + 4,
                       gripper.bottom() - 2);
    }
    for (int bottom : rowBottoms) {
      painter.setPen(colours.color(QPalette::Dark));
      painter.drawLine(0, bottom - 1, width(), bottom - 1);
      painter.setPen(colours.color(QPalette::Light));
      painter.drawLine(0, bottom, width(), bottom);
    }
  }
};

class RebarMirror : public Mirror {
 public:
  RebarMirror(ui::Control& control, DisplayContext& context) : Mirror(control, context) {
    bar_ = new RebarWidget;
    SetWidget(bar_);
  }

 protected:
  // Nothing is done here: the layout places the bands' child widgets, so it waits for
  // ChildrenSynced, which can look them up.
  void SyncKind(ui::Control&) override {}

  void ChildrenSynced(ui::Control& control,
                      const std::function<QWidget*(ui::WindowHandle)>& widgetOf) override {
    auto& rebar = static_cast<ui::Rebar&>(control);
    const int tx = win::TwipsPerPixelX();
    const int ty = win::TwipsPerPixelY();
    const int width = rebar.Width() / tx;
    std::vector<QRect> grippers;
    std::vector<int> rowBottoms;
    int top = 0;
    for (const auto& row : rebar.Rows()) {
      int height = 0;
      // MinHeight is already in pixels, the child's height in twips. With 15 twips to a pixel, a
      // minimum of 24 and a child of 330 twips (22 pixels) give a row height of 24.
      for (const ui::RebarBand* band : row)
        height = std::max({height, band->MinHeight(), band->Child()->Height() / ty});
      int left = 0;
      for (size_t i = 0; i < row.size(); ++i) {
        const ui::RebarBand* band = row[i];
        grippers.emplace_back(left, top, ui::Rebar::kGripperPixels, height + 4);
        left += ui::Rebar::kGripperPixels;
        // The last band gets what is left of the width, or 0 where the earlier bands have used it
        // up.
        const int bandWidth =
            i + 1 == row.size() ? std::max(0, width - left) : rebar.BandWidth(*band);
        const QRect place(left, top + 2, bandWidth, band->Child()->Height() / ty);
        // A child without a widget is passed over but still takes its room in the row.
        if (QWidget* widget = widgetOf(band->Child()->hWnd());
            widget && widget->geometry() != place)
          widget->setGeometry(place);
        left += bandWidth + ui::Rebar::kBandGapPixels;
      }
      // The 4 pixels are the margins, two above and two below the band. A first row of height 24
      // puts the next top at 28 and the bottom at 27, so the dark line is drawn at 26 and the
      // light one at 27.
      top += height + 4;
      rowBottoms.push_back(top - 1);
    }
    // Both are stored before either is tested: a short-circuit would leave the rows stale.
    const bool grippersChanged = Changed(grippers_, grippers);
    const bool rowsChanged = Changed(rowBottoms_, rowBottoms);
    if (grippersChanged || rowsChanged) {
      bar_->grippers = grippers_;
      bar_->rowBottoms = rowBottoms_;
      bar_->update();
    }
  }

 private:
  RebarWidget* bar_;
  std::vector<QRect> grippers_;
  std::vector<int> rowBottoms_;
};

}  // namespace

// The mirrors cast their control to the toolbar or rebar class unchecked, so each name must stay
// paired with the mirror of its own class.
void AddBarMirrors(MirrorRegistry& registry) {
  registry.Add("Toolbar", MakeMirror<ToolbarMirror>);
  registry.Add("Rebar", MakeMirror<RebarMirror>);
}

}  // namespace uiqt
