#include "uiqt/QtDisplay.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "DisplayConnection.h"
#include "FormMirror.h"
#include "MenuMirrors.h"
#include "Mirror.h"
#include "MouseInput.h"
#include "RuntimeFolder.h"
#include "StandardMirrors.h"
#include "ui/Application.h"
#include "ui/Dialog.h"
#include "ui/DisplayLoss.h"
#include "ui/MessagePump.h"
#include "ui/Recorder.h"
#include "ui/WindowServices.h"
#include "win/EndSignals.h"
#include "win/ScreenFonts.h"
#include "win/Services.h"

namespace uiqt {
namespace {

// A kind no mirror shows yet keeps its place as an empty panel; its children show inside.
class PlaceholderMirror : public Mirror {
 public:
  PlaceholderMirror(ui::Control& control, DisplayContext& context) : Mirror(control, context) {
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setObjectName(ToQt(control.ClassName()));
    SetWidget(frame);
  }

 protected:
  void SyncKind(ui::Control&) override {}
};

// QApplication keeps its arguments for its lifetime.
int g_qtArgumentCount = 1;
char g_qtProgramName[] = "corvane";
char* g_qtArguments[] = {g_qtProgramName, nullptr};

// A line as the mirrors draw it: the application's font family at the font's size and weight.
std::optional<win::SIZE> MeasureShownLine(std::string_view line, const win::ScreenFont& font) {
  if (font.points <= 0) return std::nullopt;
  QFont shown = QApplication::font();
  shown.setPointSizeF(font.points);
  shown.setBold(font.bold);
  const QFontMetrics metrics(shown);
  return win::SIZE{metrics.horizontalAdvance(ToQt(line)), metrics.height()};
}

}  // namespace

std::unique_ptr<Mirror> MakePlaceholderMirror(ui::Control& control, DisplayContext& context) {
  return std::make_unique<PlaceholderMirror>(control, context);
}

void AddStandardMirrors(MirrorRegistry& registry) {
  AddButtonMirrors(registry);
  AddStaticMirrors(registry);
  AddTextMirrors(registry);
  AddListMirrors(registry);
  AddRangeMirrors(registry);
  AddListViewMirrors(registry);
  AddTabMirrors(registry);
  AddStatusBarMirrors(registry);
  AddImageComboMirrors(registry);
  AddTreeMirrors(registry);
  AddGridMirrors(registry);
  AddGlyphPickerMirrors(registry);
  AddBarMirrors(registry);
  AddToolTipMirrors(registry);
  AddOwnerDrawMirrors(registry);
}

struct QtDisplay::State {
  std::unique_ptr<QApplication> ownApplication;
  DisplayContext context;
  MirrorRegistry registry;
  std::map<ui::WindowHandle, std::unique_ptr<FormMirror>> forms;
  std::map<ui::WindowHandle, std::unique_ptr<Mirror>> controls;
  std::map<ui::WindowHandle, std::unique_ptr<MenuBarMirror>> menuBars;
  QPointer<QWidget> grabbed;
  SyncCounts last;
  win::ScreenMetrics headlessScreen;  // given back when the display ends
  bool gone = false;                  // the person's screen went away: Qt is touched no more

  // Whether the person's screen went away; the program hears it once, before Qt would end the
  // process as it took the next events.
  bool Gone() {
    if (gone || !DisplayConnectionBroken()) return gone;
    gone = true;
    ui::DisplayWentAway();
    return true;
  }

  QWidget* ChildParentOf(ui::WindowHandle handle) const {
    if (auto found = controls.find(handle); found != controls.end())
      return found->second->ChildParent();
    if (auto found = forms.find(handle); found != forms.end()) return found->second->ChildParent();
    return nullptr;
  }

  void SyncChildren(ui::Control& container, QWidget* parent, std::set<ui::WindowHandle>& seen) {
    for (ui::Control* child : container.Children()) {
      if (dynamic_cast<ui::Form*>(child)) continue;
      const MirrorFactory* factory = registry.Find(child->ClassName());
      // Components without a window (timers, image lists, menus) have nothing to show.
      if (!factory && !child->HasGeometry()) continue;
      seen.insert(child->hWnd());
      std::unique_ptr<Mirror>& mirror = controls[child->hWnd()];
      if (!mirror) {
        mirror = factory ? (*factory)(*child, context) : MakePlaceholderMirror(*child, context);
        ++last.created;
      }
      mirror->Sync(*child, parent, child->Visible() && container.ShowsChild(*child));
      SyncChildren(*child, mirror->ChildParent(), seen);
      mirror->ChildrenSynced(*child, [this](ui::WindowHandle handle) -> QWidget* {
        auto found = controls.find(handle);
        return found == controls.end() ? nullptr : found->second->Widget();
      });
    }
  }

  // Keeps the widgets of a hidden form's controls for its next showing.
  void KeepChildren(const ui::Control& container, std::set<ui::WindowHandle>& seen) const {
    for (const ui::Control* child : container.Children()) {
      seen.insert(child->hWnd());
      KeepChildren(*child, seen);
    }
  }
};

QtDisplay::QtDisplay() : state_(std::make_unique<State>()) {
  // A write to a screen that went away ended the process by SIGPIPE before anything heard that
  // the connection broke (an import then left its work half-written): the write fails instead,
  // and the program hears of it as the display going away.
  std::signal(SIGPIPE, SIG_IGN);
  if (!QApplication::instance()) {
    UsePrivateRuntimeFolder();
    state_->ownApplication = std::make_unique<QApplication>(g_qtArgumentCount, g_qtArguments);
  }
  QApplication::setQuitOnLastWindowClosed(false);
  AddStandardMirrors(state_->registry);
  // Text is measured, and dialogs laid out, in the font the person sees.
  win::SetTextMeasureHook(MeasureShownLine);
  // Windows are placed, and kept whole, on the screen the person sees.
  win::ScreenMetrics& screen = win::GetServices().screen;
  state_->headlessScreen = screen;
  if (const QScreen* shown = QGuiApplication::primaryScreen()) {
    const QRect area = shown->availableGeometry();
    screen.leftPixels = area.x();
    screen.topPixels = area.y();
    screen.widthPixels = area.width();
    screen.heightPixels = area.height();
  }
}

QtDisplay::~QtDisplay() {
  win::GetServices().screen = state_->headlessScreen;
  win::SetTextMeasureHook(nullptr);
  state_->controls.clear();
  state_->forms.clear();
}

void QtDisplay::Sync() {
  State& state = *state_;
  if (state.Gone()) return;
  // A window printed during a sync may run a handler that asks the person something.
  if (state.context.Syncing()) return;
  state.context.SetSyncing(true);
  state.last = {};
  state.context.updated = 0;
  state.context.TakePaintings();
  std::set<ui::WindowHandle> seenForms;
  std::set<ui::WindowHandle> seen;
  QMdiArea* workspace = nullptr;
  for (ui::Form* form : ui::App().Forms()) {
    if (form->ClassName() != "MDIForm") continue;
    if (auto found = state.forms.find(form->hWnd()); found != state.forms.end())
      workspace = found->second->Workspace();
  }
  // A child dialog comes after the form it lives in, which it may have been made before (a
  // page made as its frame opens), so that its host's widget is there to place it in.
  std::vector<ui::Form*> ordered = ui::App().Forms();
  const auto hostDepth = [](const ui::Form* form) {
    int depth = 0;
    for (const ui::Form* up = form->HostForm(); up && depth < 16; up = up->HostForm()) ++depth;
    return depth;
  };
  std::stable_sort(ordered.begin(), ordered.end(), [&](const ui::Form* a, const ui::Form* b) {
    return hostDepth(a) < hostDepth(b);
  });
  for (ui::Form* form : ordered) {
    auto found = state.forms.find(form->hWnd());
    const bool shown = form->Visible();
    if (!shown && found == state.forms.end()) continue;
    seenForms.insert(form->hWnd());
    if (found == state.forms.end()) {
      found = state.forms.emplace(form->hWnd(), std::make_unique<FormMirror>(*form, state.context))
                  .first;
      ++state.last.created;
      if (!workspace) workspace = found->second->Workspace();
    }
    FormMirror& mirror = *found->second;
    if (!shown) {
      mirror.SyncForm(*form, false);
      state.KeepChildren(*form, seen);
      continue;
    }
    QWidget* host = nullptr;
    if (auto* dialog = dynamic_cast<ui::Dialog*>(form); dialog && dialog->ParentWindow())
      host = state.ChildParentOf(dialog->ParentWindow());
    mirror.Place(form->MDIChild() && !host ? workspace : nullptr, host);
    auto& menuBar = state.menuBars[form->hWnd()];
    if (!menuBar) menuBar = std::make_unique<MenuBarMirror>(state.context);
    mirror.SetMenuBar(menuBar->Sync(*form));
    state.SyncChildren(*form, mirror.ChildParent(), seen);
    mirror.SyncForm(*form, true);
    if (ui::Control* active = form->ActiveControl()) {
      if (auto control = state.controls.find(active->hWnd()); control != state.controls.end())
        mirror.FocusActive(control->second->Widget());
    }
  }
  for (auto it = state.controls.begin(); it != state.controls.end();) {
    if (seen.count(it->first)) {
      ++it;
      continue;
    }
    it = state.controls.erase(it);
    ++state.last.removed;
  }
  for (auto it = state.forms.begin(); it != state.forms.end();) {
    if (seenForms.count(it->first)) {
      ++it;
      continue;
    }
    state.menuBars.erase(it->first);
    it = state.forms.erase(it);
    ++state.last.removed;
  }
  SyncMouseGrab(state.grabbed, WidgetFor(ui::GetCapture()));
  state.last.updated = state.context.updated;
  state.context.SetSyncing(false);
}

bool QtDisplay::Wait(const ui::WaitPoint& point) {
  State& state = *state_;
  if (state.Gone()) return point.kind == ui::WaitPoint::Kind::DoEvents;
  if (point.kind == ui::WaitPoint::Kind::DoEvents) {
    // What the person did meanwhile, without waiting for more.
    QApplication::processEvents(QEventLoop::AllEvents);
    return true;
  }
  auto found = point.form ? state.forms.find(point.form->hWnd()) : state.forms.end();
  if (found == state.forms.end() || !found->second->Showing()) return false;
  if (ui::Script().HasInput() || ui::Pump().HasPendingEvents()) return true;
  QEventLoop loop;
  QTimer wake;
  wake.setSingleShot(true);
  QObject::connect(&wake, &QTimer::timeout, &loop, &QEventLoop::quit);
  if (auto due = ui::Pump().NextTimerDue()) {
    const double wait = std::max(0.0, std::ceil(*due - ui::MessagePump::NowMilliseconds()));
    wake.start(static_cast<int>(std::min(wait, 3600000.0)));
  }
  // A signal that asks the program to end wakes the wait, for the pump to look.
  std::optional<QSocketNotifier> endRequest;
  if (const int fd = win::EndRequestDescriptor(); fd >= 0) {
    endRequest.emplace(fd, QSocketNotifier::Read);
    QObject::connect(&*endRequest, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
  }
  state.context.SetWaitLoop(&loop);
  loop.exec();
  state.context.SetWaitLoop(nullptr);
  return true;
}

std::optional<std::optional<ui::PopupChoice>> QtDisplay::AskPopup(const ui::PopupRequest& request) {
  Sync();
  // Under the toolbar button that drops it down, else at the mouse.
  const QPoint at = state_->context.popupAnchor.value_or(QCursor::pos());
  state_->context.popupAnchor.reset();
  return AskPopupMenu(request, at);
}

QWidget* QtDisplay::WidgetFor(ui::WindowHandle handle) const {
  if (auto found = state_->controls.find(handle); found != state_->controls.end())
    return found->second->Widget();
  if (auto found = state_->forms.find(handle); found != state_->forms.end())
    return found->second->Widget();
  return nullptr;
}

QtDisplay::SyncCounts QtDisplay::LastSync() const {
  return state_->last;
}

}  // namespace uiqt
