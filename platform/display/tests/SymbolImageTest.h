// The fixture of the tests that look at symbols drawn: a Qt application (offscreen), new
// symbols and colours, and a symbol drawn as a sample into a device context and replayed by the
// Qt display into an image.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPoint>
#include <QRect>

#include "com/ClassRegistry.h"
#include "display/ClassIds.h"
#include "display/SymbolDrawing.h"
#include "display/SymbolInterfaces.h"
#include "uiqt/QtDisplay.h"
#include "uiqt/RecordImage.h"
#include "win/Screen.h"
#include "win/testing/ScopedServices.h"

namespace symbol_images {

constexpr win::COLORREF kPaper = win::RGB(255, 255, 255);

// A replayed image and its pixels.
struct Image {
  win::BitmapData data;
  int width() const { return data.width; }
  int height() const { return data.height; }
  bool valid(int x, int y) const { return x >= 0 && y >= 0 && x < width() && y < height(); }
  win::COLORREF pixel(int x, int y) const {
    return valid(x, y) ? data.pixels[static_cast<size_t>(y) * width() + x] : win::CLR_INVALID;
  }
  win::COLORREF pixel(QPoint at) const { return pixel(at.x(), at.y()); }
};

class SymbolImageTest : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    static int argumentCount = 1;
    static char name[] = "platform_display_pixel_tests";
    static char* arguments[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argumentCount, arguments);
    // Text measured as the display measures it, so laid out text meets its glyphs.
    display_ = new uiqt::QtDisplay;
  }
  static void TearDownTestSuite() {
    delete display_;
    display_ = nullptr;
  }

 protected:
  template <class I>
  static com::ComPtr<I> Make(const CLSID& clsid) {
    com::ComPtr<I> made;
    EXPECT_EQ(com::CreateObject(clsid, &made), S_OK);
    return made;
  }
  static com::ComPtr<IColor> Color(int r, int g, int b) {
    com::ComPtr<IColor> color = Make<IColor>(display::kClsidRgbColor);
    color->SetRGB(win::RGB(r, g, b));
    return color;
  }
  static double PixelsPerPoint() { return win::ScreenDpi() / 72.0; }

  // The symbol drawn as a sample in `rect` of an image of `width` by `height`, replayed.
  static Image Render(IUnknown* symbol, int width, int height, win::RECT rect = {}) {
    if (rect.right == 0) rect = {0, 0, width, height};
    const win::HDC dc = win::GetDC(0);
    com::ComPtr<ISymbol> drawn;
    EXPECT_EQ(symbol->QueryInterface(ISymbol::kIid, drawn.ReleaseAndGetVoidAddress()), S_OK);
    EXPECT_EQ(drawn->DrawInRectangle(dc, nullptr, rect), S_OK);
    Image image{uiqt::ReplayToPixels(win::RecordedCalls(dc), width, height)};
    display::ClearRecordedSymbolDraws(dc);
    win::ReleaseDC(0, dc);
    return image;
  }
  static bool Ink(const Image& image, int x, int y) {
    return image.valid(x, y) && image.pixel(x, y) != kPaper;
  }
  // The bounds of every pixel that is not paper.
  static QRect InkBounds(const Image& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (Ink(image, x, y)) bounds |= QRect(x, y, 1, 1);
    return bounds;
  }
  // The starts of the runs of ink along a row.
  static std::vector<int> RunStarts(const Image& image, int y) {
    std::vector<int> starts;
    for (int x = 0; x < image.width(); ++x)
      if (Ink(image, x, y) && !Ink(image, x - 1, y)) starts.push_back(x);
    return starts;
  }
  static win::COLORREF Rgb(int r, int g, int b) {
    return win::RGB(static_cast<win::BYTE>(r), static_cast<win::BYTE>(g),
                    static_cast<win::BYTE>(b));
  }

  win::testing::ScopedServices services_;
  static inline uiqt::QtDisplay* display_ = nullptr;
};

}  // namespace symbol_images
