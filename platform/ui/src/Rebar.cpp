/*
 * Stacks child controls in bands, wraps the visible bands into rows and makes the bar as tall as
 * those rows need. The methods here that change bands end in UpdateHeight, which measures through
 * BarHeight and Rows and raises OnHeightChanged when the pixel height differs from the last one.
 * Band indexes start at 1 and can shift when a layout is restored, while ids stay with their band.
 * Control sizes are in twips and band measures in pixels, so they are converted where the two
 * meet.
 */
#include "ui/Rebar.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "ui/Errors.h"
#include "ui/EventDispatch.h"
#include "ui/Toolbar.h"
#include "ui/WindowTextWriter.h"
#include "win/Screen.h"
#include "win/Text.h"

namespace ui {

namespace {
constexpr int32_t kRowPaddingPixels = 4;
constexpr int32_t kChevronPixels = 14;
}  // namespace

Rebar::Rebar(Control& container, std::string name) : Control(container, name), bands_(name) {
  SetTabStop(false);
  Move(0, 0, 4800, 0);
}

namespace {
Control& WindowOf(WindowHandle handle, const std::string& source) {
  Control* window = ControlFromHandle(handle);
  if (!window) ThrowUiError(UiError::InvalidProcedureCall, source);
  return *window;
}
}  // namespace

void Rebar::CreateRebar(WindowHandle parent) {
  SetContainer(WindowOf(parent, Name()));
}

int32_t Rebar::AddBand(WindowHandle child, std::string text, bool visible, bool newRow,
                       std::string key) {
  return AddBand(&WindowOf(child, Name()), std::move(text), visible, newRow, std::move(key));
}

int32_t Rebar::AddBand(Control* child, std::string text, bool visible, bool newRow,
                       std::string key) {
  RebarBand& band = bands_.Insert(
      0, std::move(key),
      std::make_unique<RebarBand>(child, std::move(text), visible, newRow, nextId_++));
  if (child) child->SetContainer(*this);
  UpdateHeight();
  return band.Index();
}

int32_t Rebar::BandIndexForKey(std::string_view key) const {
  const RebarBand* band = bands_.Find(key);
  return band ? band->Index() : 0;
}

// Returns 0 when no band has the id, which cannot be mistaken for a position since those count
// from 1.
int32_t Rebar::BandIndexForId(int32_t id) const {
  for (const auto& band : bands_) {
    if (band->Id() == id) return band->Index();
  }
  return 0;
}

void Rebar::SetBandVisible(int32_t index, bool visible) {
  RebarBand& band = bands_.Item(index);
  band.visible_ = visible;
  if (band.child_) band.child_->SetVisible(visible);
  UpdateHeight();
}

void Rebar::SetBandSize(int32_t index, int32_t minHeight, int32_t idealWidth) {
  RebarBand& band = bands_.Item(index);
  band.minHeight_ = minHeight;
  band.idealWidth_ = idealWidth;
  UpdateHeight();
}

std::string Rebar::BandKeyForId(int32_t id) const {
  const int32_t index = BandIndexForId(id);
  return index == 0 ? std::string() : BandKey(index);
}

// The result is in pixels: a set ideal width wins, then a toolbar's own ideal width, then the
// child's current width. A plain child 3000 twips wide gives 200 at 15 twips per pixel.
int32_t Rebar::BandWidth(const RebarBand& band) const {
  if (band.IdealWidth() > 0) return band.IdealWidth();
  if (!band.Child()) return 0;
  const auto* toolbar = dynamic_cast<const Toolbar*>(band.Child());
  const int32_t twips = toolbar ? toolbar->IdealWidth() : band.Child()->Width();
  return twips / win::TwipsPerPixelX();
}

std::vector<std::vector<const RebarBand*>> Rebar::Rows() const {
  std::vector<std::vector<const RebarBand*>> rows;
  const int32_t width = Width() / win::TwipsPerPixelX();
  int32_t left = 0;
  for (const auto& band : bands_) {
    if (!band->Visible() || !band->Child()) continue;
    const int32_t needs = kGripperPixels + BandWidth(*band);
    // The rows.empty() test opens the first row, so even a band wider than the bar gets a row. In
    // a 250 pixel bar, a band needing 200 after one needing 100 starts a new row.
    if (rows.empty() || band->NewRow() || left + needs > width) {
      rows.emplace_back();
      left = 0;
    }
    rows.back().push_back(band.get());
    left += needs + kBandGapPixels;
  }
  return rows;
}

int32_t Rebar::BarHeight() const {
  int32_t height = 0;
  for (const auto& row : Rows()) {
    int32_t rowHeight = 0;
    // The tallest band sets the row height; rows of 24 and 30 pixels give 24 + 4 + 30 + 4 = 62.
    // Child() needs no null test because Rows leaves out bands without a child.
    for (const RebarBand* band : row)
      rowHeight =
          std::max({rowHeight, band->MinHeight(), band->Child()->Height() / win::TwipsPerPixelY()});
    height += rowHeight + kRowPaddingPixels;
  }
  return height;
}

void Rebar::Relayout() {
  ++layoutCount_;
  // The width must be set first, since it decides how the bands wrap and so the height.
  if (Container()) SetWidth(Container()->Width());
  UpdateHeight();
}

void Rebar::UpdateHeight() {
  int32_t height = BarHeight();
  SetHeight(height * win::TwipsPerPixelY());
  if (height == lastHeight_) return;
  // Stored before the event, so a handler that causes another layout of the same height does not
  // raise it again.
  lastHeight_ = height;
  Raise(OnHeightChanged, height);
}

std::string Rebar::LayoutText() const {
  std::string text;
  for (const auto& band : bands_) {
    if (!text.empty()) text += ';';
    text += band->Key() + ':' + (band->Visible() ? '1' : '0') + ':' + (band->NewRow() ? '1' : '0');
  }
  return text;
}

// Reads the key:visible:newrow entries that LayoutText writes. Listed bands are taken out and put
// back from position 1 in the listed order, ahead of the bands not listed. Malformed entries and
// unknown keys are skipped.
void Rebar::RestoreLayout(const std::string& layout) {
  std::vector<std::unique_ptr<RebarBand>> ordered;
  std::stringstream parts(layout);
  std::string part;
  while (std::getline(parts, part, ';')) {
    size_t first = part.find(':');
    size_t second = first == std::string::npos ? first : part.find(':', first + 1);
    // Exactly one character must follow the second colon: in tools:1:0 the colons are at 5 and 7
    // and the size is 9.
    if (second == std::string::npos || part.size() != second + 2) continue;
    RebarBand* band = bands_.Find(part.substr(0, first));
    if (!band) continue;
    band->visible_ = part[first + 1] == '1';
    band->newRow_ = part[second + 1] == '1';
    if (band->child_) band->child_->SetVisible(band->visible_);
    ordered.push_back(bands_.Take(band->Index()));
  }
  int32_t at = 1;
  for (auto& band : ordered) {
    std::string key = band->Key();
    bands_.Insert(at++, key, std::move(band));
  }
  UpdateHeight();
}

bool Rebar::UserPressChevron(int32_t index) {
  if (!AcceptsInput()) return false;
  const RebarBand& band = bands_.Item(index);
  int32_t right = Width();
  // The chevron's rectangle is in twips, at the right edge and over the full bar height; at 15
  // twips per pixel it is 14 * 15 = 210 wide.
  Raise(OnChevron, band.Id(), right - kChevronPixels * win::TwipsPerPixelX(), 0, right,
        BarHeight() * win::TwipsPerPixelY());
  return true;
}

void Rebar::Render(WindowTextWriter& out) const {
  out.Value("height", BarHeight());
  for (const auto& band : bands_) {
    if (!band->Visible()) continue;
    std::string line = band->Key().empty() ? "band" : band->Key();
    if (band->NewRow()) line += " newrow";
    if (band->Child()) line += " holds=" + band->Child()->Name();
    out.Item(line);
  }
}

}  // namespace ui
