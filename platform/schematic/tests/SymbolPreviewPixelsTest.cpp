// The symbol preview on the Qt display (offscreen), its window's pixels as a person sees them:
// an element type whose Symbol Name the project folder's library keeps shows that symbol's
// drawing, and one whose group names it shows its group's. Grabbed to PNG files under the build
// folder.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QWidget>
#include <string>

#include "com/ClassRegistry.h"
#include "schematic/Classes.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "schematic/UserInterfaces.h"
#include "schematic/testing/LibraryMarker.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/MessagePump.h"
#include "ui/PictureBox.h"
#include "ui/testing/ScopedToolkit.h"
#include "uiqt/testing/OnQtDisplay.h"
#include "win/Screen.h"
#include "win/testing/ScopedServices.h"
#include "win/testing/ScopedTempDir.h"

namespace {

constexpr LONG kSymbolName = 1021;
constexpr LONG kFillColor = 1006;

class PreviewProcess : public ::testing::Test {
 protected:
  win::testing::ScopedServices services_;
  ui::testing::ScopedToolkit toolkit_;
  win::testing::ScopedTempDir folder_;
};

class SymbolPreviewPixels : public uiqt::testing::OnQtDisplay<PreviewProcess> {
 protected:
  void SetUp() override {
    OnQtDisplay::SetUp();
    ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxProject, &project_));
    edit_ = project_.As<IVxProjectEdit>();
    ASSERT_EQ(S_OK, edit_->NewProject());
    // The project's dataset file sits in the folder; its library is the folder's style file.
    ASSERT_EQ(S_OK, project_->SetPath(com::Bstr(folder_.File("Network.gdb"))));
    picture_.Move(0, 0, 1800, 1800);
    form_.Show();
    ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxSymbolPreview, &preview_));
    ASSERT_EQ(S_OK, preview_->BindToWindow(static_cast<LONG>(picture_.hWnd())));
  }
  void TearDown() override {
    preview_.Reset();
    form_.Unload();
    project_->Close();
    OnQtDisplay::TearDown();
  }

  com::ComPtr<IVxElementType> Type(const char* name, bool group, IVxElementType* parent = nullptr) {
    com::ComPtr<IVxElementType> made;
    EXPECT_EQ(S_OK,
              edit_->CreateElementType(name, kVxNode, parent, group ? VARIANT_TRUE : VARIANT_FALSE,
                                       made.ReleaseAndGetAddressOf()));
    return made;
  }
  // The preview's window as the display shows it after showing the element type.
  QImage Shown(const char* elementType, const char* screenshot) {
    EXPECT_EQ(S_OK, preview_->ShowElementType(elementType));
    ui::DoEvents();
    display_->Sync();
    Grab(picture_, screenshot);
    return WidgetOf(picture_)->grab().toImage();
  }
  // The bounds of the black pixels.
  static QRect BlackBounds(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) == Qt::black) bounds |= QRect(x, y, 1, 1);
    return bounds;
  }
  // A black disc of the marker's size in pixels, as a 14 point circle at the screen's resolution.
  static void ExpectDisc(const QRect& black, double points) {
    const double pixels = points * win::ScreenDpi() / 72.0;
    EXPECT_NEAR(black.width(), pixels, 2.5);
    EXPECT_NEAR(black.height(), pixels, 2.5);
  }

  com::ComPtr<IVxProject> project_;
  com::ComPtr<IVxProjectEdit> edit_;
  ui::Form form_{"frmPreview"};
  ui::PictureBox picture_{form_, "picPreview"};
  com::ComPtr<IVxSymbolPreview> preview_;
};

TEST_F(SymbolPreviewPixels, an_element_type_shows_its_library_symbol_and_a_member_its_groups) {
  schematic::testing::KeepLibraryMarker(folder_.Path(), "PoleSym", 14, 0x000000);
  const com::ComPtr<IVxElementType> pole = Type("Pole", true);
  pole->SetEffect(kSymbolName, com::Variant("PoleSym"));
  // A white fill that would show as a blank square where the symbol were not drawn.
  pole->SetEffect(kFillColor, com::Variant(0xFFFFFF));
  Type("Pole A", false, pole.Get());

  for (const char* shown : {"Pole", "Pole A"}) {
    SCOPED_TRACE(shown);
    const QImage image = Shown(shown, "schematic-preview-library-symbol");
    const QRect black = BlackBounds(image);
    ASSERT_FALSE(black.isEmpty()) << "nothing black drawn";
    // The disc above the caption, its centre filled; the caption lies in the lower quarter.
    const QRect disc = BlackBounds(image.copy(0, 0, image.width(), image.height() * 3 / 4));
    ExpectDisc(disc, 14);
    EXPECT_EQ(image.pixelColor(disc.center()), Qt::black);
  }
}

// The symbol drawn is the library's as it is at each painting: edited there, it shows edited.
TEST_F(SymbolPreviewPixels, the_preview_draws_the_symbol_as_the_library_keeps_it_now) {
  const com::ComPtr<IVxElementType> pole = Type("Pole", true);
  pole->SetEffect(kSymbolName, com::Variant("PoleSym"));
  // Not yet in the library: the type's shape, a square edged in black, larger than the symbol.
  const QRect square =
      BlackBounds(Shown("Pole", "schematic-preview-no-library-symbol").copy(0, 0, 120, 90));
  EXPECT_GT(square.width(), 40);

  schematic::testing::KeepLibraryMarker(folder_.Path(), "PoleSym", 20, 0x000000);
  const QImage image = Shown("Pole", "schematic-preview-library-symbol-kept");
  ExpectDisc(BlackBounds(image.copy(0, 0, image.width(), image.height() * 3 / 4)), 20);
}

}  // namespace
