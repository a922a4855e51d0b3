// The display model's symbols drawn into a device context and replayed by the Qt display into
// an image, checked as a person looks at them: expected values come from the symbol's own
// properties at the screen's resolution.
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "SymbolImageTest.h"
#include "com/OlePicture.h"
#include "display/Charts.h"
#include "display/Fills.h"
#include "display/Layered.h"
#include "display/Lines.h"
#include "display/Markers.h"
#include "display/RgbColor.h"
#include "display/SimpleSymbols.h"
#include "display/Texts.h"
#include "display/ViewInterfaces.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"

namespace symbol_pixels {

using SymbolPixelsTest = symbol_images::SymbolImageTest;
using symbol_images::Image;
using symbol_images::kPaper;

// Fills: the colour at the centre is the fill's colour; a gradient shows its ramp's ends at
// the sides its angle says.
TEST_F(SymbolPixelsTest, fills_show_their_colour_at_the_centre) {
  struct Case {
    int r, g, b;
  };
  for (const Case& c : {Case{255, 0, 0}, Case{0, 128, 0}, Case{30, 60, 200}}) {
    auto fill = Make<FillSymbol>(display::SimpleFillSymbolClass::kClsid);
    fill->SetColor(Color(c.r, c.g, c.b).Get());
    const Image image = Render(fill.Get(), 40, 30);
    EXPECT_EQ(image.pixel(20, 15), Rgb(c.r, c.g, c.b)) << c.r << "," << c.g << "," << c.b;
    // The black outline edges it.
    EXPECT_EQ(image.pixel(2, 15), Rgb(0, 0, 0));
  }
}

TEST_F(SymbolPixelsTest, gradients_run_from_their_ramps_first_colour_to_its_last) {
  struct Case {
    LONG style;
    double angle;
    QPoint first;  // where the first colour shows
    QPoint last;   // where the last colour shows
  };
  const std::vector<Case> cases = {
      {0, 0, {5, 25}, {74, 25}},    // linear, left to right
      {0, 180, {74, 25}, {5, 25}},  // right to left
      {0, 90, {40, 45}, {40, 4}},   // bottom to top
      {1, 0, {4, 4}, {40, 25}},     // rectangular: edge to centre
      {2, 0, {3, 3}, {40, 25}},     // circular: corner to centre
  };
  for (const Case& c : cases) {
    auto gradient = Make<GradientFillSymbol>(display::GradientFillSymbolClass::kClsid);
    auto ramp = Make<ColorRampEnds>(display::kClsidAlgorithmicColorRamp);
    ramp->SetFromColor(Color(200, 0, 0).Get());
    ramp->SetToColor(Color(0, 0, 200).Get());
    gradient->SetRamp(ramp.As<ColorRamp>().Get());
    gradient->SetStyle(c.style);
    gradient->SetAngle(c.angle);
    gradient->SetIntervalCount(8);
    gradient->SetOutline(nullptr);
    const Image image = Render(gradient.Get(), 80, 50);
    EXPECT_EQ(image.pixel(c.first), Rgb(200, 0, 0)) << c.style << " at " << c.angle;
    EXPECT_EQ(image.pixel(c.last), Rgb(0, 0, 200)) << c.style << " at " << c.angle;
  }
}

TEST_F(SymbolPixelsTest, a_ramp_of_one_colour_fills_with_that_colour) {
  auto gradient = Make<GradientFillSymbol>(display::GradientFillSymbolClass::kClsid);
  auto ramp = Make<ColorRampEnds>(display::kClsidAlgorithmicColorRamp);
  ramp->SetFromColor(Color(10, 150, 10).Get());
  ramp->SetToColor(Color(10, 150, 10).Get());
  gradient->SetRamp(ramp.As<ColorRamp>().Get());
  gradient->SetIntervalCount(1);
  const Image image = Render(gradient.Get(), 40, 40);
  EXPECT_EQ(image.pixel(10, 20), Rgb(10, 150, 10));
  EXPECT_EQ(image.pixel(30, 20), Rgb(10, 150, 10));
}

// Marker and picture fills stay inside the shape's outline, not merely its bounds: drawn over a
// triangle, the corner of the bounds it leaves empty shows paper, its inside the fill.
TEST_F(SymbolPixelsTest, marker_and_picture_fills_stay_inside_the_outline) {
  // The triangle (10,10) (110,10) (10,110): the corner near (100,100) is outside.
  com::ComPtr<IPointCollection> triangle = Make<IPointCollection>(geometry::kClsidPolygon);
  for (auto [x, y] : {std::pair{10.0, 10.0}, {110.0, 10.0}, {10.0, 110.0}, {10.0, 10.0}}) {
    auto point = Make<IPoint>(geometry::kClsidPoint);
    point->PutCoords(x, y);
    ASSERT_EQ(triangle->AddPoint(point.Get()), S_OK);
  }
  win::BitmapData green;
  green.width = green.height = 4;
  green.pixels.assign(16, win::RGB(0, 160, 0));
  PICTDESC description;
  description.hbitmap = win::CreateDIBSection(green);
  com::ComPtr<IPictureDisp> picture;
  ASSERT_EQ(OleCreatePictureIndirect(&description, IPictureDisp::kIid, 1,
                                     picture.ReleaseAndGetVoidAddress()),
            S_OK);
  struct Case {
    const char* name;
    std::function<com::ComPtr<IUnknown>()> make;
  };
  const std::vector<Case> cases = {
      {"marker fill",
       [] {
         auto fill = Make<MarkerFillSymbol>(display::MarkerFillSymbolClass::kClsid);
         auto marker = Make<SimpleMarkerSymbol>(display::SimpleMarkerSymbolClass::kClsid);
         marker->SetStyle(1);  // squares that overlap: the fill is solid
         marker->SetSize(10);
         marker->SetColor(Color(0, 160, 0).Get());
         fill->SetMarker(marker.As<MarkerSymbol>().Get());
         fill.As<FillProperties>()->SetXSeparation(8);
         fill.As<FillProperties>()->SetYSeparation(8);
         fill.As<FillSymbol>()->SetOutline(nullptr);
         return com::ComPtr<IUnknown>(fill.As<IUnknown>());
       }},
      {"picture fill",
       [&] {
         auto fill = Make<PictureFillSymbol>(display::PictureFillSymbolClass::kClsid);
         fill->SetPicture(picture.Get());
         fill.As<FillSymbol>()->SetOutline(nullptr);
         return com::ComPtr<IUnknown>(fill.As<IUnknown>());
       }},
  };
  for (const Case& c : cases) {
    const com::ComPtr<IUnknown> fill = c.make();
    const win::HDC dc = win::GetDC(0);
    ASSERT_EQ(fill.As<ISymbol>()->Draw(dc, nullptr, triangle.As<IGeometry>().Get()), S_OK);
    const Image image{uiqt::ReplayToPixels(win::RecordedCalls(dc), 120, 120)};
    display::ClearRecordedSymbolDraws(dc);
    win::ReleaseDC(0, dc);
    EXPECT_EQ(image.pixel(30, 30), Rgb(0, 160, 0)) << c.name;
    EXPECT_EQ(image.pixel(100, 100), kPaper) << c.name;
    EXPECT_EQ(image.pixel(70, 70), kPaper) << c.name;
    // Nothing beyond the slanted edge, x + y = 120.
    int outside = 0;
    for (int y = 10; y < 110; ++y)
      for (int x = 10; x < 110; ++x) outside += x + y > 122 && Ink(image, x, y);
    EXPECT_EQ(outside, 0) << c.name;
  }
}

// Line fills: the lines run at the fill's angle, its separation apart.
TEST_F(SymbolPixelsTest, line_fills_run_at_their_angle_and_separation) {
  for (double angle : {0.0, 30.0, 45.0, 90.0, 135.0}) {
    auto fill = Make<LineFillSymbol>(display::LineFillSymbolClass::kClsid);
    fill->SetAngle(angle);
    fill->SetSeparation(6);
    fill->SetOutline(nullptr);
    const Image image = Render(fill.Get(), 120, 120);
    // Along the angle from an inked pixel near the centre, ink continues (within a pixel).
    const double radians = angle * std::numbers::pi / 180.0;
    QPoint start(60, 60);
    for (int d = 0; d < 12 && !Ink(image, start.x(), start.y()); ++d)
      start += QPoint(static_cast<int>(std::lround(-std::sin(radians))),
                      static_cast<int>(std::lround(-std::cos(radians))));
    ASSERT_TRUE(Ink(image, start.x(), start.y())) << angle;
    for (int step = -20; step <= 20; ++step) {
      const double x = start.x() + step * std::cos(radians);
      const double y = start.y() - step * std::sin(radians);
      bool near = false;
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
          near = near || Ink(image, static_cast<int>(std::lround(x)) + dx,
                             static_cast<int>(std::lround(y)) + dy);
      EXPECT_TRUE(near) << angle << " step " << step;
    }
    // Across them, one line every separation: a row (or a column, for lines nearer the
    // horizontal) meets one every separation / sin (or cos) of the angle.
    const bool byRow = std::abs(std::sin(radians)) >= 0.5;
    int crossings = 0;
    for (int i = 0; i < 120; ++i)
      crossings += byRow ? Ink(image, i, 60) && !Ink(image, i - 1, 60)
                         : Ink(image, 60, i) && !Ink(image, 60, i - 1);
    const double spacing =
        6 * PixelsPerPoint() / std::abs(byRow ? std::sin(radians) : std::cos(radians));
    EXPECT_NEAR(crossings, 120 / spacing, 1.5) << angle;
  }
}

// Lines: the width measured across the line and the dash period measured along it.
TEST_F(SymbolPixelsTest, simple_lines_show_their_width_and_dashes) {
  struct Case {
    double width;
    LONG style;
    int period;  // in pen widths; 0 for solid
  };
  const std::vector<Case> cases = {{1, 0, 0}, {3, 0, 0}, {6, 0, 0}, {2, 1, 6},
                                   {2, 2, 2}, {3, 3, 9}, {2, 4, 12}};
  for (const Case& c : cases) {
    auto line = Make<SimpleLineSymbol>(display::SimpleLineSymbolClass::kClsid);
    line->SetWidth(c.width);
    line->SetStyle(c.style);
    line->SetColor(Color(0, 0, 255).Get());
    const Image image = Render(line.Get(), 200, 40);
    const int pen = static_cast<int>(std::lround(c.width * PixelsPerPoint()));
    int thickness = 0;
    const std::vector<int> starts = RunStarts(image, 20);
    ASSERT_FALSE(starts.empty()) << c.style;
    for (int y = 0; y < 40; ++y) thickness += Ink(image, starts[1 % starts.size()], y);
    EXPECT_EQ(thickness, pen) << "width " << c.width << " style " << c.style;
    EXPECT_EQ(image.pixel(starts[0], 20), Rgb(0, 0, 255));
    if (c.period == 0) {
      EXPECT_EQ(starts.size(), 1u) << c.style;
    } else {
      ASSERT_GE(starts.size(), 3u) << c.style;
      // A pattern with several dashes repeats after its whole period.
      const size_t dashes = c.style == 3 ? 2 : c.style == 4 ? 3 : 1;
      ASSERT_GT(starts.size(), dashes + 1);
      EXPECT_EQ(starts[1 + dashes] - starts[1], c.period * pen) << c.style;
    }
  }
}

TEST_F(SymbolPixelsTest, a_null_line_draws_nothing) {
  auto line = Make<SimpleLineSymbol>(display::SimpleLineSymbolClass::kClsid);
  line->SetStyle(5);
  EXPECT_TRUE(InkBounds(Render(line.Get(), 60, 20)).isEmpty());
}

TEST_F(SymbolPixelsTest, a_cartographic_line_dashes_by_its_template) {
  struct Case {
    double interval, mark, gap;
  };
  for (const Case& c : {Case{3, 2, 1}, Case{3, 3, 3}, Case{1.5, 4, 2}}) {
    auto line = Make<CartographicLineSymbol>(display::CartographicLineSymbolClass::kClsid);
    auto pattern = Make<LineTemplate>(display::kClsidLineTemplate);
    pattern->SetInterval(c.interval);
    pattern->AddPatternElement(c.mark, c.gap);
    line.As<LineProperties>()->SetTemplate(pattern.Get());
    line.As<ILineSymbol>()->SetWidth(2);
    const Image image = Render(line.Get(), 200, 30);
    const std::vector<int> starts = RunStarts(image, 15);
    ASSERT_GE(starts.size(), 3u);
    const double mark = std::lround(c.mark * c.interval * PixelsPerPoint());
    const double gap = std::lround(c.gap * c.interval * PixelsPerPoint());
    EXPECT_EQ(starts[2] - starts[1], mark + gap) << c.interval << " " << c.mark;
  }
  // A template with no dashes draws a solid line.
  auto line = Make<CartographicLineSymbol>(display::CartographicLineSymbolClass::kClsid);
  line.As<LineProperties>()->SetTemplate(Make<LineTemplate>(display::kClsidLineTemplate).Get());
  EXPECT_EQ(RunStarts(Render(line.Get(), 100, 20), 10).size(), 1u);
}

// Markers: the drawn bounds are the marker's size, turned by its angle.
TEST_F(SymbolPixelsTest, simple_markers_are_as_large_as_their_size_at_their_angle) {
  struct Case {
    LONG style;
    double size, angle;
    double extent;  // the bounds' side over the size
  };
  const std::vector<Case> cases = {{0, 10, 0, 1}, {0, 30, 0, 1},
                                   {1, 20, 0, 1}, {1, 20, 45, std::sqrt(2.0)},
                                   {4, 20, 0, 1}, {4, 20, 45, std::sqrt(0.5)}};
  for (const Case& c : cases) {
    auto marker = Make<SimpleMarkerSymbol>(display::SimpleMarkerSymbolClass::kClsid);
    marker->SetStyle(c.style);
    marker->SetSize(c.size);
    marker->SetAngle(c.angle);
    marker->SetColor(Color(200, 0, 0).Get());
    const Image image = Render(marker.Get(), 100, 100);
    const QRect bounds = InkBounds(image);
    const double expected = c.size * PixelsPerPoint() * c.extent;
    EXPECT_NEAR(bounds.width(), expected, 2.0) << c.style << " " << c.size << " " << c.angle;
    EXPECT_NEAR(bounds.height(), expected, 2.0) << c.style << " " << c.size << " " << c.angle;
    EXPECT_NEAR(bounds.center().x(), 50, 1.5);
    EXPECT_EQ(image.pixel(50, 50), Rgb(200, 0, 0));
  }
}

TEST_F(SymbolPixelsTest, markers_move_by_their_offsets) {
  auto marker = Make<MarkerSymbol>(display::SimpleMarkerSymbolClass::kClsid);
  marker->SetXOffset(6);
  marker->SetYOffset(3);
  const QRect bounds = InkBounds(Render(marker.Get(), 100, 100));
  EXPECT_NEAR(bounds.center().x() - 50, 6 * PixelsPerPoint(), 1.5);
  // Up the screen.
  EXPECT_NEAR(50 - bounds.center().y(), 3 * PixelsPerPoint(), 1.5);
}

TEST_F(SymbolPixelsTest, an_arrow_points_along_its_angle) {
  struct Case {
    double angle;
    bool across;  // its length runs down the screen
  };
  for (const Case& c : {Case{0, false}, Case{90, true}, Case{180, false}}) {
    auto arrow = Make<ArrowMarkerSymbol>(display::ArrowMarkerSymbolClass::kClsid);
    arrow->SetLength(24);
    arrow->SetWidth(12);
    arrow.As<MarkerSymbol>()->SetAngle(c.angle);
    const QRect bounds = InkBounds(Render(arrow.Get(), 100, 100));
    const double length = 24 * PixelsPerPoint(), width = 12 * PixelsPerPoint();
    EXPECT_NEAR(c.across ? bounds.height() : bounds.width(), length, 2.0) << c.angle;
    EXPECT_NEAR(c.across ? bounds.width() : bounds.height(), width, 2.0) << c.angle;
  }
}

TEST_F(SymbolPixelsTest, a_character_marker_draws_its_glyph_at_its_size) {
  struct Case {
    const char* face;
    double size;
  };
  // A face the machine lacks falls back to the default font.
  for (const Case& c :
       {Case{"DejaVu Sans", 20}, Case{"DejaVu Sans", 40}, Case{"No Such Face", 30}}) {
    auto marker = Make<CharacterMarkerSymbol>(display::CharacterMarkerSymbolClass::kClsid);
    FONTDESC description;
    description.lpstrName = c.face;
    description.cySize.int64 = static_cast<int64_t>(c.size * 10000);
    com::ComPtr<IFontDisp> font;
    ASSERT_EQ(OleCreateFontIndirect(&description, IFontDisp::kIid, font.ReleaseAndGetVoidAddress()),
              S_OK);
    marker->SetFont(font.Get());
    marker->SetCharacterIndex('H');
    marker.As<MarkerSymbol>()->SetSize(c.size);
    const QRect bounds = InkBounds(Render(marker.Get(), 120, 120));
    const double em = c.size * PixelsPerPoint();
    // A capital's height is most of the em, and it stands on the centre.
    EXPECT_GT(bounds.height(), 0.5 * em) << c.face << " " << c.size;
    EXPECT_LT(bounds.height(), 1.0 * em) << c.face << " " << c.size;
    EXPECT_NEAR(bounds.center().x(), 60, 3) << c.face;
    EXPECT_NEAR(bounds.center().y(), 60, 0.25 * em) << c.face;
  }
}

// The X scale widens the glyph and the Y scale heightens it, about the marker's centre.
TEST_F(SymbolPixelsTest, a_character_marker_stretches_its_glyph_by_its_scales) {
  const auto inked = [](double xScale, double yScale) {
    auto marker = Make<CharacterMarkerSymbol>(display::CharacterMarkerSymbolClass::kClsid);
    FONTDESC description;
    description.lpstrName = "DejaVu Sans";
    description.cySize.int64 = 20 * 10000;
    com::ComPtr<IFontDisp> font;
    EXPECT_EQ(OleCreateFontIndirect(&description, IFontDisp::kIid, font.ReleaseAndGetVoidAddress()),
              S_OK);
    marker->SetFont(font.Get());
    marker->SetCharacterIndex('H');
    marker.As<MarkerSymbol>()->SetSize(20);
    marker.As<CharacterMarkerScale>()->SetXScale(xScale);
    marker.As<CharacterMarkerScale>()->SetYScale(yScale);
    return InkBounds(Render(marker.Get(), 160, 160));
  };
  const QRect own = inked(1, 1);
  ASSERT_GT(own.width(), 5);
  struct Case {
    double x;
    double y;
  };
  for (const Case& c : {Case{2, 1}, Case{0.5, 1}, Case{1, 2}, Case{2, 2}}) {
    SCOPED_TRACE(::testing::Message() << c.x << " x " << c.y);
    const QRect shown = inked(c.x, c.y);
    EXPECT_NEAR(shown.width(), own.width() * c.x, 2 + 0.1 * own.width() * c.x);
    EXPECT_NEAR(shown.height(), own.height() * c.y, 2 + 0.1 * own.height() * c.y);
    EXPECT_NEAR(shown.center().x(), 80, 3);
  }
}

// Bad input draws what it can, inside the rectangle.
TEST_F(SymbolPixelsTest, bad_input_draws_within_its_rectangle) {
  const win::RECT rect{30, 30, 70, 70};
  const QRect inside(30, 30, 40, 40);
  auto huge = Make<MarkerSymbol>(display::SimpleMarkerSymbolClass::kClsid);
  huge->SetSize(5000);
  Image image = Render(huge.Get(), 100, 100, rect);
  EXPECT_EQ(InkBounds(image), inside);

  auto none = Make<MarkerSymbol>(display::SimpleMarkerSymbolClass::kClsid);
  none->SetSize(0);
  EXPECT_TRUE(InkBounds(Render(none.Get(), 100, 100, rect)).isEmpty());

  // A picture marker without its picture draws its frame.
  auto picture = Make<MarkerSymbol>(display::PictureMarkerSymbolClass::kClsid);
  picture->SetSize(20);
  const QRect frame = InkBounds(Render(picture.Get(), 100, 100, rect));
  EXPECT_NEAR(frame.width(), 20 * PixelsPerPoint(), 2);

  auto wide = Make<ILineSymbol>(display::SimpleLineSymbolClass::kClsid);
  wide->SetWidth(500);
  image = Render(wide.Get(), 100, 100, rect);
  EXPECT_TRUE(inside.contains(InkBounds(image)));
}

TEST_F(SymbolPixelsTest, a_picture_marker_shows_its_picture_without_its_transparent_colour) {
  win::BitmapData bitmap;
  bitmap.width = 2;
  bitmap.height = 2;
  bitmap.pixels = {win::RGB(255, 0, 0), win::RGB(0, 255, 0), win::RGB(0, 0, 255),
                   win::RGB(0, 255, 0)};
  PICTDESC description;
  description.hbitmap = win::CreateDIBSection(bitmap);
  com::ComPtr<IPictureDisp> pictureDisp;
  ASSERT_EQ(OleCreatePictureIndirect(&description, IPictureDisp::kIid, 1,
                                     pictureDisp.ReleaseAndGetVoidAddress()),
            S_OK);
  auto marker = Make<PictureMarkerSymbol>(display::PictureMarkerSymbolClass::kClsid);
  marker->SetPicture(pictureDisp.Get());
  marker->SetTransparentColor(Color(0, 255, 0).Get());
  marker.As<MarkerSymbol>()->SetSize(30);
  const Image image = Render(marker.Get(), 100, 100);
  const double half = 15 * PixelsPerPoint();
  EXPECT_EQ(image.pixel(static_cast<int>(50 - half / 2), static_cast<int>(50 - half / 2)),
            Rgb(255, 0, 0));
  EXPECT_EQ(image.pixel(static_cast<int>(50 - half / 2), static_cast<int>(50 + half / 2)),
            Rgb(0, 0, 255));
  // The green quarters are left out.
  EXPECT_EQ(image.pixel(static_cast<int>(50 + half / 2), static_cast<int>(50 - half / 2)), kPaper);
}

// A picture of one bit a pixel shows its first colour's pixels in the foreground colour and
// the others in the background colour, swapped where asked; a background of no colour shows
// through. So do the picture fill and line.
TEST_F(SymbolPixelsTest, a_one_bit_picture_shows_in_its_foreground_and_background_colours) {
  // Black on the left, white on the right.
  win::BitmapData bitmap;
  bitmap.width = 2;
  bitmap.height = 1;
  bitmap.bitsPerPixel = 1;
  bitmap.colorTable = {{0, 0, 0, 0}, {255, 255, 255, 0}};
  bitmap.pixels = {win::RGB(0, 0, 0), win::RGB(255, 255, 255)};
  PICTDESC description;
  description.hbitmap = win::CreateDIBSection(bitmap);
  com::ComPtr<IPictureDisp> pictureDisp;
  ASSERT_EQ(OleCreatePictureIndirect(&description, IPictureDisp::kIid, 1,
                                     pictureDisp.ReleaseAndGetVoidAddress()),
            S_OK);
  struct Case {
    bool swap;
    bool background;
    win::COLORREF left;
    win::COLORREF right;
  };
  const win::COLORREF red = Rgb(200, 0, 0);
  const win::COLORREF blue = Rgb(0, 0, 200);
  for (const Case& c : {Case{false, true, red, blue}, Case{true, true, blue, red},
                        Case{false, false, red, kPaper}, Case{true, false, kPaper, red}}) {
    SCOPED_TRACE(::testing::Message() << "swap " << c.swap << " background " << c.background);
    auto marker = Make<PictureMarkerSymbol>(display::PictureMarkerSymbolClass::kClsid);
    marker->SetPicture(pictureDisp.Get());
    marker->SetBackgroundColor(c.background ? Color(0, 0, 200).Get() : nullptr);
    marker->SetSwap(c.swap ? VARIANT_TRUE : VARIANT_FALSE);
    marker.As<MarkerSymbol>()->SetColor(Color(200, 0, 0).Get());
    marker.As<MarkerSymbol>()->SetSize(30);
    Image image = Render(marker.Get(), 100, 100);
    const int quarter = static_cast<int>(15 * PixelsPerPoint() / 2);
    EXPECT_EQ(image.pixel(50 - quarter, 50), c.left);
    EXPECT_EQ(image.pixel(50 + quarter, 50), c.right);

    auto fill = Make<PictureFillSymbol>(display::PictureFillSymbolClass::kClsid);
    fill->SetPicture(pictureDisp.Get());
    fill->SetBackgroundColor(c.background ? Color(0, 0, 200).Get() : nullptr);
    fill->SetSwap(c.swap ? VARIANT_TRUE : VARIANT_FALSE);
    fill->SetXScale(20);
    fill->SetYScale(20);
    fill.As<FillSymbol>()->SetColor(Color(200, 0, 0).Get());
    image = Render(fill.Get(), 100, 100);
    EXPECT_EQ(image.pixel(10, 10), c.left);
    EXPECT_EQ(image.pixel(30, 10), c.right);
  }
}

// A picture marker turns with its angle, anticlockwise like the other markers; its corners
// turned out of the upright box show no paper over.
TEST_F(SymbolPixelsTest, a_picture_marker_turns_by_its_angle) {
  // Red on top, blue below.
  win::BitmapData bitmap;
  bitmap.width = 1;
  bitmap.height = 2;
  bitmap.pixels = {win::RGB(255, 0, 0), win::RGB(0, 0, 255)};
  PICTDESC description;
  description.hbitmap = win::CreateDIBSection(bitmap);
  com::ComPtr<IPictureDisp> pictureDisp;
  ASSERT_EQ(OleCreatePictureIndirect(&description, IPictureDisp::kIid, 1,
                                     pictureDisp.ReleaseAndGetVoidAddress()),
            S_OK);
  struct Case {
    double angle;
    QPoint red;     // the direction from the centre where the red half shows
    double extent;  // the drawn bounds' side over the height, for a square picture
  };
  const std::vector<Case> cases = {{0, {0, -1}, 1},  {90, {-1, 0}, 1},
                                   {180, {0, 1}, 1}, {270, {1, 0}, 1},
                                   {-90, {1, 0}, 1}, {45, {-1, -1}, std::sqrt(2.0)}};
  for (const Case& c : cases) {
    auto marker = Make<PictureMarkerSymbol>(display::PictureMarkerSymbolClass::kClsid);
    marker->SetPicture(pictureDisp.Get());
    marker.As<MarkerSymbol>()->SetSize(30);
    marker.As<MarkerSymbol>()->SetAngle(c.angle);
    const Image image = Render(marker.Get(), 120, 120);
    // The picture is half as wide as high: along the red direction a quarter of the height from
    // the centre is red, the other way blue.
    const double reach = 30 * PixelsPerPoint() / 4 / std::hypot(c.red.x(), c.red.y());
    const QPoint red(static_cast<int>(std::lround(60 + c.red.x() * reach)),
                     static_cast<int>(std::lround(60 + c.red.y() * reach)));
    const QPoint blue(static_cast<int>(std::lround(60 - c.red.x() * reach)),
                      static_cast<int>(std::lround(60 - c.red.y() * reach)));
    EXPECT_EQ(image.pixel(red), Rgb(255, 0, 0)) << c.angle;
    EXPECT_EQ(image.pixel(blue), Rgb(0, 0, 255)) << c.angle;
    // Beside the picture, across its narrow side, the paper shows.
    const QPoint beside(static_cast<int>(std::lround(60 - c.red.y() * reach * 1.5)),
                        static_cast<int>(std::lround(60 + c.red.x() * reach * 1.5)));
    EXPECT_EQ(image.pixel(beside), kPaper) << c.angle;
  }
  // A square picture at 45 degrees spans its diagonal.
  bitmap.width = 2;
  bitmap.pixels = {win::RGB(255, 0, 0), win::RGB(255, 0, 0), win::RGB(0, 0, 255),
                   win::RGB(0, 0, 255)};
  description.hbitmap = win::CreateDIBSection(bitmap);
  ASSERT_EQ(OleCreatePictureIndirect(&description, IPictureDisp::kIid, 1,
                                     pictureDisp.ReleaseAndGetVoidAddress()),
            S_OK);
  for (const Case& c : cases) {
    auto marker = Make<PictureMarkerSymbol>(display::PictureMarkerSymbolClass::kClsid);
    marker->SetPicture(pictureDisp.Get());
    marker.As<MarkerSymbol>()->SetSize(30);
    marker.As<MarkerSymbol>()->SetAngle(c.angle);
    const QRect bounds = InkBounds(Render(marker.Get(), 120, 120));
    EXPECT_NEAR(bounds.width(), 30 * PixelsPerPoint() * c.extent, 2) << c.angle;
    EXPECT_NEAR(bounds.height(), 30 * PixelsPerPoint() * c.extent, 2) << c.angle;
  }
}

// Layered symbols draw their layers bottom first.
TEST_F(SymbolPixelsTest, layered_markers_draw_the_top_layer_last) {
  auto layered = Make<LayeredMarkerSymbol>(display::LayeredMarkerSymbolClass::kClsid);
  auto big = Make<MarkerSymbol>(display::SimpleMarkerSymbolClass::kClsid);
  big->SetSize(30);
  big->SetColor(Color(0, 0, 200).Get());
  auto small = Make<MarkerSymbol>(display::SimpleMarkerSymbolClass::kClsid);
  small->SetSize(8);
  small->SetColor(Color(250, 250, 0).Get());
  layered->AddLayer(big.Get());
  layered->AddLayer(small.Get());  // on top
  const Image image = Render(layered.Get(), 80, 80);
  EXPECT_EQ(image.pixel(40, 40), Rgb(250, 250, 0));
  EXPECT_EQ(image.pixel(40, 40 - static_cast<int>(12 * PixelsPerPoint())), Rgb(0, 0, 200));
}

TEST_F(SymbolPixelsTest, a_pie_chart_is_its_size_across) {
  auto pie = Make<MarkerSymbol>(display::PieChartSymbolClass::kClsid);
  pie->SetSize(40);
  const QRect bounds = InkBounds(Render(pie.Get(), 100, 100));
  EXPECT_NEAR(bounds.width(), 40 * PixelsPerPoint(), 2);
  EXPECT_NEAR(bounds.height(), 40 * PixelsPerPoint(), 2);
}

// In 3-D a pie is seen at its tilt with its thickness as its side, and bars show top and side
// faces as deep as the thickness.
TEST_F(SymbolPixelsTest, charts_in_3d_show_their_tilt_and_thickness) {
  const double point = PixelsPerPoint();
  auto pie = Make<MarkerSymbol>(display::PieChartSymbolClass::kClsid);
  pie->SetSize(40);
  auto solid = pie.As<ThreeDChartSymbol>();
  solid->SetTilt(60);
  solid->SetThickness(10);
  QRect bounds = InkBounds(Render(pie.Get(), 160, 160));
  EXPECT_NEAR(bounds.height(), 40 * point, 2) << "flat until shown in 3-D";
  solid->SetDisplay3D(VARIANT_TRUE);
  bounds = InkBounds(Render(pie.Get(), 160, 160));
  EXPECT_NEAR(bounds.width(), 40 * point, 2);
  EXPECT_NEAR(bounds.height(), (40 * 0.5 + 10) * point, 3);

  auto bars = Make<MarkerSymbol>(display::BarChartSymbolClass::kClsid);
  bars->SetSize(40);
  const int flat = InkBounds(Render(bars.Get(), 160, 160)).width();
  bars.As<ThreeDChartSymbol>()->SetThickness(10);
  bars.As<ThreeDChartSymbol>()->SetDisplay3D(VARIANT_TRUE);
  EXPECT_NEAR(InkBounds(Render(bars.Get(), 160, 160)).width(), flat + 10 * point / std::sqrt(2.0),
              2);
}

// A preview's display transformation zooms the sample by its resolution against the screen's.
TEST_F(SymbolPixelsTest, a_sample_draws_at_its_display_transformations_resolution) {
  auto pie = Make<MarkerSymbol>(display::PieChartSymbolClass::kClsid);
  pie->SetSize(20);
  for (const double zoom : {0.5, 1.0, 2.0, 4.0}) {
    SCOPED_TRACE(zoom);
    auto transformation = Make<IDisplayTransformation>(display::kClsidDisplayTransformation);
    ASSERT_EQ(transformation->SetResolution(win::ScreenDpi() * zoom), S_OK);
    const win::HDC dc = win::GetDC(0);
    com::ComPtr<ISymbol> drawn = pie.As<ISymbol>();
    ASSERT_EQ(drawn->DrawInRectangle(dc, transformation.Get(), {0, 0, 200, 200}), S_OK);
    const Image image{uiqt::ReplayToPixels(win::RecordedCalls(dc), 200, 200)};
    display::ClearRecordedSymbolDraws(dc);
    win::ReleaseDC(0, dc);
    EXPECT_NEAR(InkBounds(image).width(), 20 * PixelsPerPoint() * zoom, 2);
  }
}

TEST_F(SymbolPixelsTest, a_text_symbol_writes_its_text_in_its_colour) {
  auto text = Make<ITextSymbol>(display::TextSymbolClass::kClsid);
  text->SetText(com::Bstr("Map"));
  text->SetSize(24);
  text->SetColor(Color(0, 120, 0).Get());
  const Image image = Render(text.Get(), 160, 60);
  const QRect bounds = InkBounds(image);
  ASSERT_FALSE(bounds.isEmpty());
  EXPECT_NEAR(bounds.center().x(), 80, 4);
  EXPECT_GT(bounds.height(), 0.5 * 24 * PixelsPerPoint());
  bool green = false;
  for (int x = bounds.left(); x <= bounds.right(); ++x)
    green = green || image.pixel(x, bounds.center().y()) == Rgb(0, 120, 0);
  EXPECT_TRUE(green);
}

// A sample text's callout points its leader at the sample's lower left corner: a line callout's
// and a simple line callout's leader line, a balloon's pointer; not nearer than its tolerance.
TEST_F(SymbolPixelsTest, a_callout_leads_from_its_text_to_the_sample_corner) {
  struct Case {
    CLSID kind;
    double tolerance;
    bool led;
  };
  for (const Case& c :
       {Case{display::kClsidSimpleLineCallout, 0, true}, Case{display::kClsidLineCallout, 0, true},
        Case{display::kClsidBalloonCallout, 0, true},
        Case{display::kClsidSimpleLineCallout, 500, false}}) {
    SCOPED_TRACE(::testing::Message() << com::GuidToString(c.kind) << " " << c.tolerance);
    auto text = Make<ITextSymbol>(display::TextSymbolClass::kClsid);
    text->SetText(com::Bstr("Lead"));
    text->SetSize(10);
    auto callout = Make<TextBackground>(c.kind);
    ASSERT_TRUE(callout);
    if (auto simple = callout.As<SimpleLineCallout>()) simple->SetLeaderTolerance(c.tolerance);
    text.As<FormattedTextSymbol>()->SetBackground(callout.Get());
    const Image image = Render(text.Get(), 120, 120);
    // Half way between the text's box and the corner the leader aims at (4, 116).
    bool inked = false;
    for (int d = -4; d <= 4 && !inked; ++d)
      for (int e = -4; e <= 4 && !inked; ++e) inked = Ink(image, 30 + d, 90 + e);
    EXPECT_EQ(inked, c.led);
  }
}

// The formatting a text page sets: capitals for all caps and small caps, the glyphs in the text
// fill symbol's colour.
TEST_F(SymbolPixelsTest, a_text_symbol_shows_its_case_and_its_fill) {
  const auto render = [](const char* shown, LONG textCase, FillSymbol* fill) {
    auto text = Make<ITextSymbol>(display::TextSymbolClass::kClsid);
    text->SetText(com::Bstr(shown));
    text->SetSize(24);
    auto formatted = text.As<FormattedTextSymbol>();
    formatted->SetCase(textCase);
    if (fill) formatted->SetTextFillSymbol(fill);
    return Render(text.Get(), 200, 60);
  };
  const QRect capitals = InkBounds(render("MAP", 0, nullptr));
  ASSERT_FALSE(capitals.isEmpty());
  EXPECT_NE(InkBounds(render("map", 0, nullptr)), capitals);
  for (LONG textCase : {2, 3}) {
    SCOPED_TRACE(textCase);
    EXPECT_EQ(InkBounds(render("map", textCase, nullptr)), capitals);
  }
  auto fill = Make<FillSymbol>(display::SimpleFillSymbolClass::kClsid);
  fill->SetColor(Color(0, 0, 200).Get());
  const Image filled = render("MAP", 0, fill.Get());
  bool blue = false;
  for (int x = capitals.left(); x <= capitals.right(); ++x)
    blue = blue || filled.pixel(x, capitals.center().y()) == Rgb(0, 0, 200);
  EXPECT_TRUE(blue);
}

// Character spacing, a percentage of the font size, goes between each two characters of the
// text: the ink widens by the spacing times the gaps.
TEST_F(SymbolPixelsTest, a_text_symbol_spaces_its_characters) {
  const auto render = [](const char* shown, double spacing) {
    auto text = Make<ITextSymbol>(display::TextSymbolClass::kClsid);
    text->SetText(com::Bstr(shown));
    text->SetSize(20);
    text.As<FormattedTextSymbol>()->SetCharacterSpacing(spacing);
    return InkBounds(Render(text.Get(), 400, 60));
  };
  struct Case {
    const char* shown;
    int gaps;
    double spacing;
  };
  for (const Case& c :
       {Case{"HHH", 2, 25}, Case{"HHH", 2, 100}, Case{"HIHIH", 4, 50}, Case{"HHH", 2, -10}}) {
    SCOPED_TRACE(testing::Message() << c.shown << " " << c.spacing);
    const QRect unspaced = render(c.shown, 0);
    const QRect spaced = render(c.shown, c.spacing);
    ASSERT_FALSE(spaced.isEmpty());
    EXPECT_NEAR(spaced.width() - unspaced.width(), c.gaps * 20 * PixelsPerPoint() * c.spacing / 100,
                1.5 + c.gaps);
    EXPECT_NEAR(spaced.height(), unspaced.height(), 1);
    EXPECT_NEAR(spaced.center().x(), 200, 2);
  }
}

// Lines of text stand one line height apart plus the leading (points): the ink grows by the
// leading times the gaps between lines, and a line's ink stays as wide.
TEST_F(SymbolPixelsTest, a_text_symbol_sets_its_lines_apart_by_its_leading) {
  const auto render = [](const char* shown, double leading) {
    auto text = Make<ITextSymbol>(display::TextSymbolClass::kClsid);
    text->SetText(com::Bstr(shown));
    text->SetSize(16);
    text.As<FormattedTextSymbol>()->SetLeading(leading);
    return InkBounds(Render(text.Get(), 200, 300));
  };
  const QRect line = render("HHH", 0);
  ASSERT_FALSE(line.isEmpty());
  struct Case {
    const char* shown;
    int gaps;
    double leading;
  };
  for (const Case& c : {Case{"HHH\nHHH", 1, 0}, Case{"HHH\nHHH", 1, 12},
                        Case{"HHH\r\nHHH\nHHH", 2, 6}, Case{"HHH\nHHH", 1, -4}}) {
    SCOPED_TRACE(testing::Message() << c.gaps << " " << c.leading);
    const QRect unled = render(c.shown, 0);
    const QRect led = render(c.shown, c.leading);
    ASSERT_FALSE(led.isEmpty());
    EXPECT_GT(unled.height(), (c.gaps + 0.5) * line.height());
    EXPECT_NEAR(led.height() - unled.height(), c.gaps * c.leading * PixelsPerPoint(), 1.5 + c.gaps);
    EXPECT_NEAR(led.width(), line.width(), 1);
    EXPECT_NEAR(led.center().y(), 150, 2);
  }
}

// A list's thumbnails are drawn into memory bitmaps: shapes reach the pixels, and so do glyphs
// while the Qt display runs.
TEST_F(SymbolPixelsTest, thumbnails_in_bitmaps_get_the_shapes_and_the_glyphs) {
  const win::HDC dc = win::CreateCompatibleDC(0);
  const win::HBITMAP bitmap = win::CreateBitmap(32, 32);
  const win::HGDIOBJ old = win::SelectObject(dc, bitmap);
  auto fill = Make<FillSymbol>(display::SimpleFillSymbolClass::kClsid);
  fill->SetColor(Color(0, 100, 200).Get());
  ASSERT_EQ(fill.As<ISymbol>()->DrawInRectangle(dc, nullptr, {0, 0, 32, 32}), S_OK);
  EXPECT_EQ(win::GetPixel(dc, 16, 16), win::RGB(0, 100, 200));
  EXPECT_EQ(win::GetPixel(dc, 2, 16), win::RGB(0, 0, 0));  // the outline

  auto glyph = Make<CharacterMarkerSymbol>(display::CharacterMarkerSymbolClass::kClsid);
  glyph->SetCharacterIndex('W');
  glyph.As<MarkerSymbol>()->SetSize(18);
  glyph.As<MarkerSymbol>()->SetColor(Color(200, 0, 0).Get());
  const win::RECT white{0, 0, 32, 32};
  win::FillRect(dc, white, win::GetSysColorBrush(win::COLOR_WINDOW));
  ASSERT_EQ(glyph.As<ISymbol>()->DrawInRectangle(dc, nullptr, white), S_OK);
  int red = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) red += win::GetPixel(dc, x, y) == win::RGB(200, 0, 0);
  EXPECT_GT(red, 10);
  win::SelectObject(dc, old);
  win::DeleteObject(bitmap);
  display::ClearRecordedSymbolDraws(dc);
  win::DeleteDC(dc);
}

}  // namespace symbol_pixels
