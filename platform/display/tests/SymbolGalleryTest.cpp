// A gallery of every symbol class drawn as a sample, each named under its picture, replayed by
// the Qt display: each class must draw inside its cell. The picture is written to
// $CORVANE_GALLERY_DIR/symbol-gallery.png (tools/symbol-gallery writes docs/images/), else under
// the build folder's screenshots.
#include <QDir>
#include <cstdlib>
#include <functional>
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

namespace symbol_gallery {

using symbol_images::Image;
using symbol_images::kPaper;

// Draws a sheet of sample symbols and checks that each sample area holds some ink. Entries lists
// captions with functions that build a configured symbol, using the small helpers for pictures,
// markers, lines and gradients. The test lays the entries out in a grid, records all the drawing
// on one device context, replays the record into a single image and then scans the sample
// rectangles. Recording must be finished before the replay, and the replay must come before the
// record is cleared and the context released. The image is saved at the end for people to look at.
class SymbolGalleryTest : public symbol_images::SymbolImageTest {
 protected:
  struct Entry {
    std::string name;
    // Called in the drawing loop, not when the list is built, so a symbol exists just for its own
    // cell. It returns IUnknown so that markers, lines, fills and texts fit one signature; the
    // test then asks for ISymbol.
    std::function<com::ComPtr<IUnknown>()> make;
  };

  // Makes an 8 by 8 picture of four squares, 4 pixels on a side. At (0,0) the sum of the quotients
  // is 0, giving the yellow; at (4,0) it is 1, giving the blue; at (4,4) it is 2, so yellow again.
  static com::ComPtr<IPictureDisp> Checker() {
    win::BitmapData bitmap;
    bitmap.width = bitmap.height = 8;
    // Pixels are appended row by row, so y must be the outer loop; swapping the loops would
    // transpose a picture that is not symmetric.
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        bitmap.pixels.push_back((x / 4 + y / 4) % 2 ? win::RGB(40, 120, 200)
                                                    : win::RGB(250, 210, 60));
    PICTDESC description;
    description.hbitmap = win::CreateDIBSection(bitmap);
    com::ComPtr<IPictureDisp> picture;
    // The third argument, 1, gives the bitmap to the picture, which frees it with itself. Deleting
    // the bitmap here as well would free it twice.
    EXPECT_EQ(OleCreatePictureIndirect(&description, IPictureDisp::kIid, 1,
                                       picture.ReleaseAndGetVoidAddress()),
              S_OK);
    return picture;
  }
  // A ring in black on white, one bit a pixel.
  static com::ComPtr<IPictureDisp> OneBit() {
    win::BitmapData bitmap;
    bitmap.width = bitmap.height = 8;
    bitmap.bitsPerPixel = 1;
    // With one bit a pixel there are two entries: 0 is black and 1 is white. The pixels pushed
    // below use exactly these two colours, so each has its entry.
    bitmap.colorTable = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        // Four times the squared distance from the centre at (3.5, 3.5); doubling the coordinates
        // keeps the sum in whole numbers. Pixel (3,3) gives 1 + 1 = 2 and stays white inside the
        // ring, (1,3) gives 25 + 1 = 26 and is black, and the corner (0,0) gives 49 + 49 = 98 and
        // is white outside it.
        const int d = (2 * x - 7) * (2 * x - 7) + (2 * y - 7) * (2 * y - 7);
        bitmap.pixels.push_back(d > 16 && d < 50 ? win::RGB(0, 0, 0) : win::RGB(255, 255, 255));
      }
    PICTDESC description;
    description.hbitmap = win::CreateDIBSection(bitmap);
    com::ComPtr<IPictureDisp> picture;
    // As in Checker, the picture takes over the bitmap, so the handle is not freed here.
    EXPECT_EQ(OleCreatePictureIndirect(&description, IPictureDisp::kIid, 1,
                                       picture.ReleaseAndGetVoidAddress()),
              S_OK);
    return picture;
  }
  // Styles 0 to 4 are used by the entries as circle, square, cross, X and diamond. The size is
  // fixed at 16; callers that need another size query the result for MarkerSymbol and set it
  // afterwards, as the layered marker and the marker fill do.
  static com::ComPtr<IUnknown> SimpleMarker(LONG style, int r, int g, int b) {
    auto marker = Make<SimpleMarkerSymbol>(display::SimpleMarkerSymbolClass::kClsid);
    marker->SetStyle(style);
    marker->SetSize(16);
    // The test's own reference to the temporary colour ends with this statement; no caller keeps
    // the colour to change it later.
    marker->SetColor(Color(r, g, b).Get());
    marker->SetOutline(VARIANT_TRUE);
    return marker.As<IUnknown>();
  }
  static com::ComPtr<IUnknown> SimpleLine(LONG style, double width, int r, int g, int b) {
    auto line = Make<SimpleLineSymbol>(display::SimpleLineSymbolClass::kClsid);
    line->SetStyle(style);
    line->SetWidth(width);
    line->SetColor(Color(r, g, b).Get());
    return line.As<IUnknown>();
  }
  // The four gradient cells share ramp, angle and interval count and differ in style alone, so
  // differences between the pictures come from the style.
  static com::ComPtr<IUnknown> Gradient(LONG style) {
    auto gradient = Make<GradientFillSymbol>(display::GradientFillSymbolClass::kClsid);
    auto ramp = Make<ColorRampEnds>(display::kClsidAlgorithmicColorRamp);
    ramp->SetFromColor(Color(20, 60, 160).Get());
    ramp->SetToColor(Color(240, 240, 160).Get());
    // The ends are set through ColorRampEnds, but the fill takes a ColorRamp, so the same object
    // is queried for its other interface.
    gradient->SetRamp(ramp.As<ColorRamp>().Get());
    gradient->SetStyle(style);
    gradient->SetAngle(30);
    gradient->SetIntervalCount(12);
    return gradient.As<IUnknown>();
  }

  static std::vector<Entry> Entries();
};

// The order of the list is the order of the cells: entry i goes to row i / 6, column i % 6.
// Appending leaves earlier cells in place, while inserting shifts those that follow. The builders
// call protected helpers of the fixture, which they may do because the lambdas are written inside
// a member function.
std::vector<SymbolGalleryTest::Entry> SymbolGalleryTest::Entries() {
  return {
      {"Simple marker circle", [] { return SimpleMarker(0, 220, 60, 50); }},
      {"Simple marker square", [] { return SimpleMarker(1, 60, 160, 60); }},
      {"Simple marker cross", [] { return SimpleMarker(2, 40, 40, 200); }},
      {"Simple marker X", [] { return SimpleMarker(3, 160, 40, 160); }},
      {"Simple marker diamond", [] { return SimpleMarker(4, 230, 150, 20); }},
      {"Character marker",
       [] {
         auto marker = Make<CharacterMarkerSymbol>(display::CharacterMarkerSymbolClass::kClsid);
         marker->SetCharacterIndex(0x2605);  // a star
         // The character index belongs to CharacterMarkerSymbol, size and colour to MarkerSymbol.
         // As<> returns another interface of the same object, so the settings gather on one
         // marker.
         marker.As<MarkerSymbol>()->SetSize(24);
         marker.As<MarkerSymbol>()->SetColor(Color(200, 120, 0).Get());
         return marker.As<IUnknown>();
       }},
      {"Character, scaled",
       [] {
         auto marker = Make<CharacterMarkerSymbol>(display::CharacterMarkerSymbolClass::kClsid);
         marker->SetCharacterIndex('R');
         marker.As<MarkerSymbol>()->SetSize(24);
         marker.As<MarkerSymbol>()->SetColor(Color(120, 40, 160).Get());
         // The two factors are unequal, 2 against 0.8 or 2.5 to 1, so axes mixed up would be plain
         // to see in the picture.
         marker.As<CharacterMarkerScale>()->SetXScale(2);
         marker.As<CharacterMarkerScale>()->SetYScale(0.8);
         return marker.As<IUnknown>();
       }},
      {"Arrow marker",
       [] {
         auto arrow = Make<ArrowMarkerSymbol>(display::ArrowMarkerSymbolClass::kClsid);
         // The arrow is sized by its own length and width instead of SetSize, with unequal values
         // so that its direction can be seen.
         arrow->SetLength(24);
         arrow->SetWidth(14);
         arrow.As<MarkerSymbol>()->SetAngle(30);
         arrow.As<MarkerSymbol>()->SetColor(Color(30, 110, 30).Get());
         return arrow.As<IUnknown>();
       }},
      {"Picture marker",
       [] {
         auto marker = Make<PictureMarkerSymbol>(display::PictureMarkerSymbolClass::kClsid);
         marker->SetPicture(Checker().Get());
         marker.As<MarkerSymbol>()->SetSize(24);
         return marker.As<IUnknown>();
       }},
      {"1-bit picture",
       [] {
         auto marker = Make<PictureMarkerSymbol>(display::PictureMarkerSymbolClass::kClsid);
         marker->SetPicture(OneBit().Get());
         // This entry and the next use the same picture and the same two colours and differ only
         // in SetSwap. They are entries 9 and 10, so they stand side by side in the second row for
         // comparison.
         marker->SetBackgroundColor(Color(250, 210, 60).Get());
         marker.As<MarkerSymbol>()->SetColor(Color(40, 120, 200).Get());
         marker.As<MarkerSymbol>()->SetSize(24);
         return marker.As<IUnknown>();
       }},
      {"1-bit, swapped",
       [] {
         auto marker = Make<PictureMarkerSymbol>(display::PictureMarkerSymbolClass::kClsid);
         marker->SetPicture(OneBit().Get());
         marker->SetBackgroundColor(Color(250, 210, 60).Get());
         marker->SetSwap(VARIANT_TRUE);
         marker.As<MarkerSymbol>()->SetColor(Color(40, 120, 200).Get());
         marker.As<MarkerSymbol>()->SetSize(24);
         return marker.As<IUnknown>();
       }},
      {"Picture, none",
       [] {
         // No picture is set on purpose. The cell must still show ink, so the class has to draw
         // something even without a picture.
         auto marker = Make<MarkerSymbol>(display::PictureMarkerSymbolClass::kClsid);
         marker->SetSize(24);
         return marker.As<IUnknown>();
       }},
      {"Host-specific marker",
       [] { return Make<IUnknown>(display::HostSpecificMarkerSymbolClass::kClsid); }},
      {"Layered marker",
       [] {
         auto layered = Make<LayeredMarkerSymbol>(display::LayeredMarkerSymbolClass::kClsid);
         layered->AddLayer(SimpleMarker(0, 30, 30, 160).As<MarkerSymbol>().Get());
         auto top = SimpleMarker(2, 250, 250, 250).As<MarkerSymbol>();
         // The helper makes the cross at 16, the size of the disc in the other layer; 10 makes it
         // smaller than the disc. Its colour, 250 a channel, also differs from the paper's 255.
         top->SetSize(10);
         layered->AddLayer(top.Get());
         return layered.As<IUnknown>();
       }},
      {"Pie chart",
       [] {
         // Made through MarkerSymbol because just the size is set. No chart values are given, so
         // the cell shows what a new pie chart draws by itself; the bar and stacked charts below
         // work the same way.
         auto pie = Make<MarkerSymbol>(display::PieChartSymbolClass::kClsid);
         pie->SetSize(30);
         return pie.As<IUnknown>();
       }},
      {"Bar chart",
       [] {
         auto bars = Make<MarkerSymbol>(display::BarChartSymbolClass::kClsid);
         bars->SetSize(30);
         return bars.As<IUnknown>();
       }},
      {"Stacked chart",
       [] {
         auto stacked = Make<MarkerSymbol>(display::StackedChartSymbolClass::kClsid);
         stacked->SetSize(30);
         return stacked.As<IUnknown>();
       }},
      {"Pie chart, 3-D",
       [] {
         auto pie = Make<MarkerSymbol>(display::PieChartSymbolClass::kClsid);
         pie->SetSize(30);
         // Display3D, tilt and thickness sit on a further interface of the same pie, so setting
         // them here changes the object returned below as MarkerSymbol's IUnknown.
         auto solid = pie.As<ThreeDChartSymbol>();
         solid->SetDisplay3D(VARIANT_TRUE);
         solid->SetTilt(50);
         solid->SetThickness(6);
         return pie.As<IUnknown>();
       }},
      {"Bar chart, 3-D",
       [] {
         auto bars = Make<MarkerSymbol>(display::BarChartSymbolClass::kClsid);
         bars->SetSize(30);
         bars.As<ThreeDChartSymbol>()->SetDisplay3D(VARIANT_TRUE);
         bars.As<ThreeDChartSymbol>()->SetThickness(5);
         return bars.As<IUnknown>();
       }},
      {"Simple line solid", [] { return SimpleLine(0, 3, 200, 40, 40); }},
      {"Simple line dash", [] { return SimpleLine(1, 2, 40, 40, 200); }},
      {"Simple line dot", [] { return SimpleLine(2, 2, 40, 140, 40); }},
      {"Simple line dash-dot", [] { return SimpleLine(3, 2, 120, 40, 160); }},
      {"Simple line dash-dot-dot", [] { return SimpleLine(4, 2, 0, 0, 0); }},
      {"Cartographic line",
       [] {
         auto line = Make<CartographicLineSymbol>(display::CartographicLineSymbolClass::kClsid);
         auto pattern = Make<LineTemplate>(display::kClsidLineTemplate);
         pattern->SetInterval(3);
         // The template and the decoration are objects of their own. Both are filled first and
         // then handed to the line through LineProperties, while the cap is set on the
         // cartographic interface and width and colour on ILineSymbol.
         pattern->AddPatternElement(3, 1);
         line.As<LineProperties>()->SetTemplate(pattern.Get());
         line->SetCap(1);
         line.As<ILineSymbol>()->SetWidth(5);
         line.As<ILineSymbol>()->SetColor(Color(150, 80, 20).Get());
         auto decoration = Make<LineDecoration>(display::kClsidLineDecoration);
         decoration->AddElement(
             Make<LineDecorationElement>(display::kClsidSimpleLineDecorationElement).Get());
         line.As<LineProperties>()->SetDecoration(decoration.Get());
         return line.As<IUnknown>();
       }},
      {"Hash line",
       [] {
         // Width is the one property set, so the hashes themselves come from the defaults of the
         // class.
         auto line = Make<ILineSymbol>(display::HashLineSymbolClass::kClsid);
         line->SetWidth(10);
         return line.As<IUnknown>();
       }},
      {"Marker line",
       [] {
         auto line = Make<MarkerLineSymbol>(display::MarkerLineSymbolClass::kClsid);
         line->SetMarker(SimpleMarker(4, 200, 30, 30).As<MarkerSymbol>().Get());
         return line.As<IUnknown>();
       }},
      {"Picture line",
       [] {
         auto line = Make<PictureLineSymbol>(display::PictureLineSymbolClass::kClsid);
         line->SetPicture(Checker().Get());
         line.As<ILineSymbol>()->SetWidth(10);
         return line.As<IUnknown>();
       }},
      {"Layered line",
       [] {
         auto layered = Make<LayeredLineSymbol>(display::LayeredLineSymbolClass::kClsid);
         // The wide grey line and the narrow dashed yellow one differ in width, 8 against 2, so
         // both layers can be seen in one cell.
         layered->AddLayer(SimpleLine(0, 8, 90, 90, 90).As<ILineSymbol>().Get());
         layered->AddLayer(SimpleLine(1, 2, 250, 220, 60).As<ILineSymbol>().Get());
         return layered.As<IUnknown>();
       }},
      {"Simple fill",
       [] {
         auto fill = Make<FillSymbol>(display::SimpleFillSymbolClass::kClsid);
         fill->SetColor(Color(120, 180, 90).Get());
         return fill.As<IUnknown>();
       }},
      {"Line fill",
       [] {
         auto fill = Make<LineFillSymbol>(display::LineFillSymbolClass::kClsid);
         fill->SetAngle(45);
         fill->SetSeparation(4);
         return fill.As<IUnknown>();
       }},
      {"Marker fill grid",
       [] {
         auto fill = Make<MarkerFillSymbol>(display::MarkerFillSymbolClass::kClsid);
         auto marker = SimpleMarker(0, 200, 60, 60).As<MarkerSymbol>();
         // Brought down from the helper's 16 to 5 so that the marker can repeat several times
         // within the sample.
         marker->SetSize(5);
         fill->SetMarker(marker.Get());
         return fill.As<IUnknown>();
       }},
      {"Marker fill random",
       [] {
         auto fill = Make<MarkerFillSymbol>(display::MarkerFillSymbolClass::kClsid);
         // No marker is given here, unlike the grid entry, so the cell also covers a marker fill
         // with its default marker.
         fill->SetStyle(1);
         return fill.As<IUnknown>();
       }},
      {"Gradient linear", [] { return Gradient(0); }},
      {"Gradient rectangular", [] { return Gradient(1); }},
      {"Gradient circular", [] { return Gradient(2); }},
      {"Gradient buffered", [] { return Gradient(3); }},
      {"Picture fill",
       [] {
         auto fill = Make<PictureFillSymbol>(display::PictureFillSymbolClass::kClsid);
         fill->SetPicture(Checker().Get());
         return fill.As<IUnknown>();
       }},
      {"Layered fill",
       [] {
         auto layered = Make<LayeredFillSymbol>(display::LayeredFillSymbolClass::kClsid);
         auto bottom = Make<FillSymbol>(display::SimpleFillSymbolClass::kClsid);
         bottom->SetColor(Color(250, 230, 180).Get());
         auto lines = Make<LineFillSymbol>(display::LineFillSymbolClass::kClsid);
         lines->SetAngle(-30);
         layered->AddLayer(bottom.Get());
         // The line fill was made as LineFillSymbol to reach SetAngle, so it must be queried for
         // FillSymbol before it can be added; the bottom layer was created as FillSymbol already.
         layered->AddLayer(lines.As<FillSymbol>().Get());
         return layered.As<IUnknown>();
       }},
      {"Text",
       [] {
         auto text = Make<ITextSymbol>(display::TextSymbolClass::kClsid);
         text->SetText(com::Bstr("Corvane"));
         text->SetSize(14);
         text->SetColor(Color(20, 20, 120).Get());
         return text.As<IUnknown>();
       }},
      {"Text, halo and angle",
       [] {
         // No text is set, so this cell also needs the symbol to show ink for a sample without a
         // text of its own. The halo is an ordinary fill symbol passed as the mask.
         auto text = Make<ITextSymbol>(display::TextSymbolClass::kClsid);
         text->SetSize(12);
         text.As<SimpleTextSymbol>()->SetAngle(15);
         text.As<TextMask>()->SetMaskStyle(1);
         text.As<TextMask>()->SetMaskSize(1.5);
         auto halo = Make<FillSymbol>(display::SimpleFillSymbolClass::kClsid);
         halo->SetColor(Color(250, 200, 40).Get());
         text.As<TextMask>()->SetMaskSymbol(halo.Get());
         text->SetColor(Color(20, 20, 20).Get());
         return text.As<IUnknown>();
       }},
      {"Text, balloon callout",
       [] {
         auto text = Make<ITextSymbol>(display::TextSymbolClass::kClsid);
         text->SetText(com::Bstr("Callout"));
         // Built from the inside out: the fill becomes the face of the balloon, and the balloon
         // the background of the text. It is created as TextBackground because that is what
         // SetBackground takes, and its shape and margins are reached by queries on the same
         // object.
         auto balloon = Make<TextBackground>(display::kClsidBalloonCallout);
         auto face = Make<FillSymbol>(display::SimpleFillSymbolClass::kClsid);
         face->SetColor(Color(255, 250, 205).Get());
         balloon.As<BalloonCallout>()->SetSymbol(face.Get());
         balloon.As<TextMargins>()->SetLeftMargin(3);
         balloon.As<TextMargins>()->SetRightMargin(3);
         text.As<FormattedTextSymbol>()->SetBackground(balloon.Get());
         return text.As<IUnknown>();
       }},
      {"Text, line callout",
       [] {
         auto text = Make<ITextSymbol>(display::TextSymbolClass::kClsid);
         text->SetText(com::Bstr("Leader"));
         auto callout = Make<TextBackground>(display::kClsidLineCallout);
         auto border = Make<FillSymbol>(display::SimpleFillSymbolClass::kClsid);
         border->SetColor(Color(225, 240, 255).Get());
         // The line callout takes its fill through SetBorder, where the balloon uses SetSymbol;
         // margins are set through the same TextMargins interface in both.
         callout.As<LineCallout>()->SetBorder(border.Get());
         callout.As<TextMargins>()->SetLeftMargin(3);
         callout.As<TextMargins>()->SetRightMargin(3);
         text.As<FormattedTextSymbol>()->SetBackground(callout.Get());
         return text.As<IUnknown>();
       }},
  };
}

TEST_F(SymbolGalleryTest, every_symbol_class_draws_in_its_cell) {
  // Pixel sizes of the grid. A sample is 60 high and starts 8 below the cell's top, which leaves
  // 90 - 8 - 60 = 22 pixels for the caption.
  constexpr int kColumns = 6, kCellWidth = 150, kCellHeight = 90, kSample = 60;
  const std::vector<Entry> entries = Entries();
  // Rounds up so that a partly filled last row is counted: 43 entries give 48 / 6 = 8 rows, and so
  // an image of 900 by 720.
  const int rows = static_cast<int>((entries.size() + kColumns - 1) / kColumns);
  const int width = kColumns * kCellWidth, height = rows * kCellHeight;
  const win::HDC dc = win::GetDC(0);
  std::vector<win::RECT> samples;
  for (size_t i = 0; i < entries.size(); ++i) {
    const int left = static_cast<int>(i % kColumns) * kCellWidth;
    const int top = static_cast<int>(i / kColumns) * kCellHeight;
    // For entry 7, in column 1 of row 1, the cell starts at (150, 90) and the sample is 165 to 285
    // across and 98 to 158 down. The margins of 15 keep neighbouring samples 30 pixels apart.
    const win::RECT sample{left + 15, top + 8, left + kCellWidth - 15, top + 8 + kSample};
    samples.push_back(sample);
    com::ComPtr<ISymbol> symbol = entries[i].make().As<ISymbol>();
    // Stops the test here, because the next line calls through the pointer.
    ASSERT_TRUE(symbol) << entries[i].name;
    EXPECT_EQ(symbol->DrawInRectangle(dc, nullptr, sample), S_OK) << entries[i].name;
    // The caption's rectangle begins where the sample ends. The ink check scans the sample alone,
    // so a caption cannot stand in for a symbol that drew nothing.
    win::DrawText(dc, entries[i].name,
                  {left, top + 8 + kSample, left + kCellWidth, top + kCellHeight},
                  win::DT_CENTER | win::DT_SINGLELINE | win::DT_VCENTER);
  }
  // One replay serves all the cells. It has to run while the context still holds its record, so
  // clearing and releasing come after it. The test has let go of the symbols by now, since each
  // was held for one pass of the loop.
  const Image image{uiqt::ReplayToPixels(win::RecordedCalls(dc), width, height)};
  display::ClearRecordedSymbolDraws(dc);
  win::ReleaseDC(0, dc);
  for (size_t i = 0; i < entries.size(); ++i) {
    bool inked = false;
    // The flag in both loop conditions ends the scan at the first pixel that is not paper. Right
    // and bottom are exclusive, as usual for a RECT.
    for (LONG y = samples[i].top; y < samples[i].bottom && !inked; ++y)
      for (LONG x = samples[i].left; x < samples[i].right && !inked; ++x)
        inked = image.pixel(x, y) != kPaper;
    EXPECT_TRUE(inked) << entries[i].name << " drew nothing";
  }
  const char* folder = std::getenv("CORVANE_GALLERY_DIR");
  const char* build = std::getenv("CORVANE_TEST_BINARY_DIR");
  // The gallery folder is used exactly as given, while the build folder gets /screenshots added.
  // With neither variable set, the picture goes to ./screenshots.
  const std::string directory = folder ? folder : std::string(build ? build : ".") + "/screenshots";
  // Creates missing parent folders too, and an existing folder is no error.
  QDir().mkpath(QString::fromStdString(directory));
  // Reached even when some cells drew nothing, since the ink checks are expects, so the picture is
  // there to show what went wrong.
  EXPECT_TRUE(uiqt::SavePng(image.data, directory + "/symbol-gallery.png"));
}

}  // namespace symbol_gallery
