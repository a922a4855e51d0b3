// The symbol and chart editors, and the symbol selector's width box, on the Qt display.
#include <gtest/gtest.h>

#include "PagesHostFixture.h"

namespace pagehost {
namespace pages_host_test {
namespace {

// The symbol editor and the selector each show the style file's line "Road" with its width box:
// a typed width is stored on OK, and nothing on Cancel.
struct TypedWidthCase {
  const char* name;
  const char* command;
  const char* window;
  const char* panel;
  int widthEdit;
  // Options that show their pictures: a line drawn on the button face.
  std::vector<const char*> pictured;
  const char* screenshot;
  // What the program's output starts with on OK, and on Cancel.
  const char* stored;
  const char* unchanged;
};

void PrintTo(const TypedWidthCase& c, std::ostream* out) {
  *out << c.name;
}

class PagesHostTypedWidthTest : public PagesHostTest,
                                public ::testing::WithParamInterface<TypedWidthCase> {};

TEST_P(PagesHostTypedWidthTest, stores_a_typed_width_on_ok_and_nothing_on_cancel) {
  const TypedWidthCase& c = GetParam();
  const std::string path = StyleWithRoad(1);
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    std::string typed;
    const Run run = RunWithPerson({c.command, path, "Road"}, c.window, [&](ui::Form& window) {
      auto& width = static_cast<ui::TextBox&>(Item(c.panel, c.widthEdit));
      if (typed.empty()) {
        TypeAtEnd(width, "5");
        typed = "typing";
        return false;
      }
      if (width.Text().empty() || width.Text().back() != '5') return false;
      typed = width.Text();
      for (const char* option : c.pictured) {
        auto* button = qobject_cast<QAbstractButton*>(WidgetOf(*window.FindControl(option)));
        const QImage picture = button ? button->icon().pixmap(16, 16).toImage() : QImage();
        EXPECT_EQ(picture.pixelColor(7, 7), QColor(Qt::black)) << option;
      }
      Grab(window, c.screenshot);
      Click(*window.FindControl(ok ? "1" : "2"));
      return true;
    });
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind(ok ? c.stored : c.unchanged, 0), 0u) << run.out;
    EXPECT_DOUBLE_EQ(RoadWidth(path), ok ? std::stod(typed) : 1.0) << typed;
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, PagesHostTypedWidthTest,
                         ::testing::Values(TypedWidthCase{"symbol_editor",
                                                          "symbol",
                                                          kSymbolEditorDialog,
                                                          kSimpleLinePage,
                                                          kSimpleLineWidthEdit,
                                                          {"2755", "2756"},
                                                          "palettra-symbol-editor",
                                                          "stored: Road",
                                                          "unchanged: Road"},
                                           TypedWidthCase{"selector",
                                                          "select",
                                                          kSelectorDialog,
                                                          kSelectorLinePanel,
                                                          kSelectorWidthEdit,
                                                          {},
                                                          "palettra-symbol-selector",
                                                          "chosen: Road\nstored: Road",
                                                          "nothing chosen"}),
                         [](const ::testing::TestParamInfo<TypedWidthCase>& info) {
                           return info.param.name;
                         });

// The page edits a copy of the editor's symbol; the editor takes each edit into its own at once,
// so the preview shows it before OK.
TEST_F(PagesHostTest, the_symbol_editors_preview_shows_a_typed_width_at_once) {
  const std::string path = StyleWithRoad(1);
  int before = -1;
  int after = -1;
  int turns = 0;
  const auto inkedRows = [](QWidget* preview) {
    const QImage image = preview->grab().toImage();
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
      if (image.pixelColor(image.width() / 2, y).lightness() < 128) ++rows;
    return rows;
  };
  const Run run =
      RunWithPerson({"symbol", path, "Road"}, kSymbolEditorDialog, [&](ui::Form& editor) {
        QWidget* preview = WidgetOf(*editor.FindControl("2672"));
        auto& width = static_cast<ui::TextBox&>(Item(kSimpleLinePage, kSimpleLineWidthEdit));
        if (before < 0) {
          before = inkedRows(preview);
          auto* edit = qobject_cast<QLineEdit*>(WidgetOf(width));
          EXPECT_NE(edit, nullptr);
          if (!edit) return true;
          QTest::mouseClick(edit, Qt::LeftButton);
          QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
          QTest::keyClicks(edit, "6");
          return false;
        }
        after = inkedRows(preview);
        if (after <= before && ++turns < 100) return false;
        Click(*editor.FindControl("2"));
        return true;
      });
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_GT(before, 0);
  EXPECT_GT(after, before);
  // Cancel: the style file's symbol stays as it was.
  EXPECT_DOUBLE_EQ(RoadWidth(path), 1.0);
}

TEST_F(PagesHostTest, the_colour_swatch_shows_the_colour_the_person_picked) {
  const std::string path = StyleWithRoad(1);
  int step = 0;
  QColor shown;
  const Run run =
      RunWithPerson({"symbol", path, "Road"}, kSymbolEditorDialog, [&](ui::Form& editor) {
        QWidget* swatch = WidgetOf(Item(kSimpleLinePage, kSimpleLineColorButton));
        const auto middle = [swatch] {
          return swatch->grab().toImage().pixelColor(swatch->width() / 2, swatch->height() / 2);
        };
        if (step == 0) {
          EXPECT_EQ(middle(), QColor(Qt::black));
          // The click opens the colour dialog, which waits for the person: posted.
          QTimer::singleShot(0, swatch, [swatch] { QTest::mouseClick(swatch, Qt::LeftButton); });
          step = 1;
          return false;
        }
        if (step == 1) {
          auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
          if (!dialog) return false;
          // The dialog opens on the swatch's colour.
          EXPECT_EQ(dialog->currentColor(), QColor(Qt::black));
          dialog->setCurrentColor(Qt::red);
          dialog->accept();
          step = 2;
          return false;
        }
        shown = middle();
        if (shown != QColor(Qt::red) && ++step < 200) return false;
        Grab(editor, "palettra-colour-swatch");
        Click(*editor.FindControl("2"));
        return true;
      });
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(shown, QColor(Qt::red)) << shown.name().toStdString();
}

// The sample's Road (a simple line 2 wide) edited to 5 and #0055AA: the stored symbol holds it
// in its layer, and its own width and colour say the same, so a reader of the line's own
// properties sees what the layer draws.
TEST_F(PagesHostTest, an_edited_road_stores_its_own_width_and_colour_as_its_layer_draws_them) {
  const std::string sample = dir_.File("sample");
  {
    std::ostringstream out, err;
    ASSERT_EQ(RunPages({"sample", sample}, out, err), 0) << err.str();
  }
  const std::string path = sample + "/Sample.style";
  const QColor blue(0x00, 0x55, 0xAA);
  int step = 0;
  const Run run =
      RunWithPerson({"symbol", path, "Road"}, kSymbolEditorDialog, [&](ui::Form& editor) {
        auto& width = static_cast<ui::TextBox&>(Item(kSimpleLinePage, kSimpleLineWidthEdit));
        QWidget* swatch = WidgetOf(Item(kSimpleLinePage, kSimpleLineColorButton));
        if (step == 0) {
          auto* edit = qobject_cast<QLineEdit*>(WidgetOf(width));
          EXPECT_NE(edit, nullptr);
          if (!edit) return true;
          QTest::mouseClick(edit, Qt::LeftButton);
          QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
          QTest::keyClicks(edit, "5");
          // The click opens the colour dialog, which waits for the person: posted.
          QTimer::singleShot(0, swatch, [swatch] { QTest::mouseClick(swatch, Qt::LeftButton); });
          step = 1;
          return false;
        }
        if (step == 1) {
          auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
          if (!dialog) return false;
          dialog->setCurrentColor(blue);
          dialog->accept();
          step = 2;
          return false;
        }
        const QImage face = swatch->grab().toImage();
        if (face.pixelColor(face.width() / 2, face.height() / 2) != blue && ++step < 200)
          return false;
        Click(*editor.FindControl("1"));
        return true;
      });
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.out.rfind("stored: Road", 0), 0u) << run.out;

  const LONG rgb = 0x00 + 0x55 * 256 + 0xAA * 65536;
  const auto widthAndColour = [](ILineSymbol* line) {
    double width = 0;
    com::ComPtr<IColor> color;
    LONG value = -1;
    if (line) line->Width(&width);
    if (line) line->Color(color.ReleaseAndGetAddressOf());
    if (color) color->RGB(&value);
    return std::pair(width, value);
  };
  StyleFileSymbols style(path);
  const com::ComPtr<ISymbol> road = StyleFileSymbols::SymbolOf(style.Item("Road").Get());
  const auto layered = road.As<LayeredLineSymbol>();
  ASSERT_TRUE(layered);
  com::ComPtr<ILineSymbol> layer;
  ASSERT_EQ(layered->Layer(0, layer.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(widthAndColour(layer.Get()), std::pair(5.0, rgb));
  EXPECT_EQ(widthAndColour(road.As<ILineSymbol>().Get()), std::pair(5.0, rgb));
}

TEST_F(PagesHostTest, a_chart_symbol_opens_in_the_chart_editor_which_stores_it_on_ok_only) {
  const std::string path = StyleWithRoad(1);
  {
    com::ComPtr<ISymbol> pie;
    ASSERT_EQ(com::CreateObject(display::PieChartSymbolClass::kClsid, &pie), S_OK);
    AddToStyle(path, pie.Get(), "Land use");
  }
  const auto clockwise = [&path] {
    StyleFileSymbols style(path);
    const auto pie = StyleFileSymbols::SymbolOf(style.Item("Land use").Get()).As<PieChartSymbol>();
    VARIANT_BOOL value = VARIANT_FALSE;
    if (pie) pie->Clockwise(&value);
    return value == VARIANT_TRUE;
  };
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    const Run run =
        RunWithPerson({"symbol", path, "Land use"}, "Dialog2043", [&](ui::Form& editor) {
          EXPECT_EQ(editor.Caption(), "Chart Symbol Editor");
          // "Geographic" on the pie chart page.
          Click(Item("Dialog2059", 2822));
          Click(*editor.FindControl(ok ? "1" : "2"));
          return true;
        });
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind(ok ? "stored: Land use" : "unchanged: Land use", 0), 0u) << run.out;
    EXPECT_EQ(clockwise(), ok);
  }
}

// The chart editor's preview shows the chart large enough to see what its pages edit: at 100%
// it spans most of the preview's smaller side, and the zoom halves it. The pie page's sliders
// stand clear of the leader lines' box.
TEST_F(PagesHostTest, the_chart_editor_previews_the_chart_across_most_of_its_preview) {
  const std::string path = StyleWithRoad(1);
  {
    com::ComPtr<ISymbol> pie;
    ASSERT_EQ(com::CreateObject(display::PieChartSymbolClass::kClsid, &pie), S_OK);
    pie.As<MarkerSymbol>()->SetSize(6);
    AddToStyle(path, pie.Get(), "Land use");
  }
  // The width of what the preview draws on its face, and the face's smaller side.
  const auto inked = [this](ui::Control& preview, int* side) {
    ui::DoEvents();
    const QImage image = WidgetOf(preview)->grab().toImage();
    *side = std::min(image.width(), image.height());
    const QRgb face = image.pixel(2, 2);
    int left = image.width(), right = -1;
    for (int y = 4; y < image.height() - 4; ++y)
      for (int x = 4; x < image.width() - 4; ++x)
        if (image.pixel(x, y) != face) left = std::min(left, x), right = std::max(right, x);
    return right - left + 1;
  };
  int full = 0, half = 0, side = 0;
  const Run run = RunWithPerson({"symbol", path, "Land use"}, "Dialog2043", [&](ui::Form& editor) {
    ui::Control& preview = Item("Dialog2043", 2775);
    full = inked(preview, &side);
    // The thickness slider's ticks stand clear of the leader lines' "Show" box.
    QWidget* slider = WidgetOf(Item("Dialog2059", 2827));
    QWidget* show = WidgetOf(Item("Dialog2059", 2821));
    EXPECT_GE(
        show->mapToGlobal(QPoint(0, 0)).x() - slider->mapToGlobal(QPoint(slider->width(), 0)).x(),
        12);
    ui::act::Select("2758", 4)(editor);
    half = inked(preview, &side);
    Click(*editor.FindControl("2"));
    return true;
  });
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_GT(full, side / 2);
  EXPECT_NEAR(half, full / 2, 4);
}

// The chart editor's preview enlarges the chart, not its lines: a 1 pt black outline is drawn
// a pixel or two wide at 100%. A 3-D pie, tilted and thick, stays inside the preview.
TEST_F(PagesHostTest, the_chart_previews_outline_keeps_its_width_and_a_3d_pie_fits) {
  const std::string path = StyleWithRoad(1);
  {
    com::ComPtr<ISymbol> flat, solid;
    ASSERT_EQ(com::CreateObject(display::PieChartSymbolClass::kClsid, &flat), S_OK);
    com::ComPtr<ILineSymbol> outline;
    ASSERT_EQ(com::CreateObject(display::SimpleLineSymbolClass::kClsid, &outline), S_OK);
    outline->SetWidth(1);
    flat.As<PieChartSymbol>()->SetOutline(outline.Get());
    flat.As<PieChartSymbol>()->SetUseOutline(VARIANT_TRUE);
    AddToStyle(path, flat.Get(), "Outlined");
    ASSERT_EQ(com::CreateObject(display::PieChartSymbolClass::kClsid, &solid), S_OK);
    solid.As<ThreeDChartSymbol>()->SetDisplay3D(VARIANT_TRUE);
    solid.As<ThreeDChartSymbol>()->SetTilt(30);
    solid.As<ThreeDChartSymbol>()->SetThickness(12);
    AddToStyle(path, solid.Get(), "Solid");
  }
  const auto preview = [this](const char* name) {
    QImage image;
    const Run run = RunWithPerson({"symbol", dir_.File("Roads.style"), name}, "Dialog2043",
                                  [&](ui::Form& editor) {
                                    ui::DoEvents();
                                    image = WidgetOf(Item("Dialog2043", 2775))->grab().toImage();
                                    Grab(editor, (std::string("chart-preview-") + name).c_str());
                                    Click(*editor.FindControl("2"));
                                    return true;
                                  });
    EXPECT_EQ(run.status, 0) << run.err;
    return image;
  };
  // The widest run of dark outline pixels across the middle row.
  const QImage outlined = preview("Outlined");
  ASSERT_FALSE(outlined.isNull());
  int widest = 0, run = 0;
  for (int x = 0; x < outlined.width(); ++x) {
    run = outlined.pixelColor(x, outlined.height() / 2).lightness() < 60 ? run + 1 : 0;
    widest = std::max(widest, run);
  }
  EXPECT_GE(widest, 1);
  EXPECT_LE(widest, 3);
  // The solid's ink keeps clear of the preview's edges.
  const QImage solid = preview("Solid");
  ASSERT_FALSE(solid.isNull());
  const QRgb face = solid.pixel(2, 2);
  int top = solid.height(), bottom = -1;
  for (int y = 4; y < solid.height() - 4; ++y)
    for (int x = 4; x < solid.width() - 4; ++x)
      if (solid.pixel(x, y) != face) top = std::min(top, y), bottom = std::max(bottom, y);
  EXPECT_GT(top, 6);
  EXPECT_LT(bottom, solid.height() - 7);
}

TEST_F(PagesHostTest, the_symbol_editor_shows_the_controls_of_the_selected_page_only) {
  const std::string path = StyleWithRoad(1);
  {
    com::ComPtr<ILineSymbol> line;
    ASSERT_EQ(com::CreateObject(display::CartographicLineSymbolClass::kClsid, &line), S_OK);
    ASSERT_NO_FATAL_FAILURE(AddToStyle(path, line.Get(), "Rail"));
  }
  std::vector<std::string> shown;
  const Run run =
      RunWithPerson({"symbol", path, "Rail"}, kSymbolEditorDialog, [&](ui::Form& editor) {
        for (const char* page : {"Dialog2040", "Dialog2075", "Dialog2050"}) {
          ui::Form* form = ui::App().FindForm(page);
          QWidget* widget = form ? WidgetOf(*form) : nullptr;
          if (widget && widget->isVisible()) shown.push_back(page);
        }
        Grab(editor, "palettra-cartographic-line");
        Click(*editor.FindControl("2"));
        return true;
      });
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(shown.size(), 1u) << ::testing::PrintToString(shown);
}

}  // namespace
}  // namespace pages_host_test
}  // namespace pagehost
