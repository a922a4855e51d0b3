// Invalidation, painting when idle, background and frame painting.
#include "ui/Painting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTest.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/MessagePump.h"
#include "ui/Recorder.h"
#include "ui/ToolTip.h"

using namespace ui;

namespace {

// A static that paints itself, as the system's window classes do.
class StripStatic : public Label {
 public:
  using Label::Label;
  // BeginPaint sends the erase message when an erase is due, so "erase" is logged before "paint".
  // Each BeginPaint needs its EndPaint on the same window.
  void OnPaint() override {
    win::PAINTSTRUCT paint;
    const win::HDC dc = BeginPaint(hWnd(), &paint);
    events.push_back("paint");
    // The bounding rectangle of all that was invalid, which may cover more than the single
    // invalidated parts.
    updates.push_back(paint.rcPaint);
    win::MoveToEx(dc, 0, 0);
    win::LineTo(dc, 10, 0);
    EndPaint(hWnd(), &paint);
  }
  bool OnEraseBkgnd(win::HDC dc) override {
    events.push_back("erase");
    // The base class does the erasing, and its answer decides whether fErase is still set in the
    // PAINTSTRUCT.
    return Label::OnEraseBkgnd(dc);
  }
  std::vector<std::string> events;
  std::vector<win::RECT> updates;
};

// Shows a form with one strip of 100 by 20 pixels, whose event log starts empty in each test.
class PaintingTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    strip.Move(0, 0, 100 * kPixel, 20 * kPixel);
    form.Show();
  }
  Form form{"frmPaint"};
  StripStatic strip{form, "lblStrip"};
};

TEST_F(PaintingTest, invalidations_are_recorded_and_painted_once_when_idle) {
  const win::RECT left{0, 0, 10, 5};
  const win::RECT right{50, 2, 60, 12};
  // The two rectangles do not touch. Their bounding box, 0, 0 to 60, 12, is what the single
  // painting gets as rcPaint.
  InvalidateRect(strip.hWnd(), &left, false);
  InvalidateRect(strip.hWnd(), &right, false);
  ASSERT_EQ(Records().invalidations.size(), 2u);
  EXPECT_EQ(Records().invalidations[0].window, strip.hWnd());
  EXPECT_FALSE(Records().invalidations[0].erase);
  ASSERT_TRUE(Records().invalidations[1].rect.has_value());
  EXPECT_EQ(Records().invalidations[1].rect->left, 50);
  // Invalidating only records; nothing is painted until the message loop runs dry in DoEvents.
  EXPECT_TRUE(strip.events.empty());

  DoEvents();
  EXPECT_EQ(strip.events, (std::vector<std::string>{"paint"}));
  ASSERT_EQ(strip.updates.size(), 1u);
  EXPECT_EQ(strip.updates[0].left, 0);
  EXPECT_EQ(strip.updates[0].right, 60);
  EXPECT_EQ(strip.updates[0].bottom, 12);
  ASSERT_EQ(Records().paints.size(), 1u);
  EXPECT_EQ(Records().paints[0].window, strip.hWnd());
  // OnPaint also calls MoveToEx, but that only moves the pen position and leaves no record.
  ASSERT_EQ(Records().paints[0].calls.size(), 1u);
  EXPECT_EQ(Records().paints[0].calls[0].name, "LineTo");

  // Painted windows are valid until invalidated again; an erase comes before the painting.
  DoEvents();
  EXPECT_EQ(strip.events.size(), 1u);
  // A null rectangle stands for the whole client area and is recorded as a missing one.
  InvalidateRect(strip.hWnd(), nullptr, true);
  EXPECT_FALSE(Records().invalidations.back().rect.has_value());
  EXPECT_TRUE(Records().invalidations.back().erase);
  UpdateWindow(strip.hWnd());
  EXPECT_EQ(strip.events, (std::vector<std::string>{"paint", "erase", "paint"}));
  // OnEraseBkgnd reported the background as erased, so nothing is left for the painting to erase.
  EXPECT_FALSE(Records().paints.back().fErase);
}

TEST_F(PaintingTest, a_hidden_window_keeps_its_update_until_shown) {
  strip.SetVisible(false);
  InvalidateRect(strip.hWnd(), nullptr, false);
  // The hidden strip is passed over, yet its update stays pending, so showing it is enough to get
  // one painting.
  DoEvents();
  EXPECT_TRUE(strip.events.empty());
  strip.SetVisible(true);
  DoEvents();
  EXPECT_EQ(strip.events, (std::vector<std::string>{"paint"}));
}

TEST_F(PaintingTest, the_frame_is_painted_first_when_invalidated_and_can_be_left_alone) {
  strip.SetWindowStyle(win::WS_BORDER);
  std::vector<win::UINT> messages;
  // The hook sees each message first. Answering WM_NCPAINT with 0 ends it there; nullopt sends the
  // others on, so WM_PAINT reaches OnPaint, whose BeginPaint sends WM_ERASEBKGND. That is why the
  // erase comes last here.
  strip.OnMessage = [&](win::UINT message, win::WPARAM,
                        win::LPARAM) -> std::optional<win::LRESULT> {
    messages.push_back(message);
    // The host paints no frame of its own.
    if (message == win::WM_NCPAINT) return 0;
    return std::nullopt;
  };
  // RDW_UPDATENOW paints before the call returns, so the messages can be checked without DoEvents.
  RedrawWindow(strip.hWnd(), nullptr,
               win::RDW_INVALIDATE | win::RDW_ERASE | win::RDW_FRAME | win::RDW_UPDATENOW);
  EXPECT_EQ(messages, (std::vector<win::UINT>{win::WM_NCPAINT, win::WM_PAINT, win::WM_ERASEBKGND}));
  // Without RDW_FRAME the frame is not painted again.
  messages.clear();
  RedrawWindow(strip.hWnd(), nullptr, win::RDW_INVALIDATE | win::RDW_UPDATENOW);
  EXPECT_EQ(messages, (std::vector<win::UINT>{win::WM_PAINT}));
}

TEST_F(PaintingTest, a_tooltip_paints_its_text_on_the_information_colour) {
  ToolTip tip{form, "tipPreview"};
  tip.Move(0, 0, 80 * kPixel, 16 * kPixel);
  ASSERT_TRUE(tip.AddTool(strip.hWnd(), "Rule 3"));
  // Shows the tip as if the mouse had moved over the strip, which works only after AddTool has
  // registered that window.
  ToolTip::MouseMovedOver(strip, {2, 2});
  ASSERT_TRUE(tip.Visible());
  RedrawWindow(tip.hWnd(), nullptr, win::RDW_INVALIDATE | win::RDW_ERASE | win::RDW_UPDATENOW);
  ASSERT_EQ(Records().paints.size(), 1u);
  const std::vector<win::DrawCall>& calls = Records().paints[0].calls;
  // The background must be filled before the text is drawn, or it would cover the text.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].name, "FillRect");
  EXPECT_EQ(calls[0].brushColor, win::GetSysColor(win::COLOR_INFOBK));
  EXPECT_EQ(calls[0].rect.right, 80);
  EXPECT_EQ(calls[1].name, "DrawText");
  EXPECT_EQ(calls[1].text, "Rule 3");
}

TEST_F(PaintingTest, the_client_area_leaves_out_frame_and_scroll_bar) {
  struct Case {
    win::DWORD style;
    win::DWORD exStyle;
    win::LONG width;
    win::LONG height;
  };
  const int scroll = win::GetSystemMetrics(win::SM_CXVSCROLL);
  // A border takes one pixel on each side: 100 by 20 becomes 98 by 18. The client edge takes two
  // more on each side, giving 94 by 14. The vertical scroll bar narrows the width only.
  for (const Case& c : {Case{0, 0, 100, 20}, Case{win::WS_BORDER, 0, 98, 18},
                        Case{win::WS_BORDER, win::WS_EX_CLIENTEDGE, 94, 14},
                        Case{win::WS_VSCROLL, 0, 100 - scroll, 20}}) {
    // Both styles are set in each round, so nothing of the previous case remains.
    strip.SetWindowStyle(c.style);
    strip.SetExStyle(c.exStyle);
    const win::RECT client = GetClientRect(strip.hWnd());
    EXPECT_EQ(client.right, c.width) << c.style << " " << c.exStyle;
    EXPECT_EQ(client.bottom, c.height) << c.style << " " << c.exStyle;
  }
}

}  // namespace
