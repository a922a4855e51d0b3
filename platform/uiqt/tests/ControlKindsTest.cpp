/*
 * Tests that a model form built from ui controls and the Qt widgets that display it stay in step
 * in both directions. A test changes the model, lets ui::DoEvents() or Display().Sync() carry the
 * change across, and inspects the widget; or it sends a Qt event to the widget and reads the model
 * back. Handlers on the forms append strings to a log, so a test can check which events reached
 * the program and in what order. The main table runs its cases one after another on a single form,
 * so state left by one case is still there for the next. Later tests cover sync cost, button
 * painting, the clipboard, timers, closing, input methods and glyph picking.
 */
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <string>
#include <vector>

#include "QtDisplayTest.h"
#include "ui/CheckBox.h"
#include "ui/CheckListBox.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Constants.h"
#include "ui/Form.h"
#include "ui/Frame.h"
#include "ui/GlyphPicker.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Line.h"
#include "ui/ListBox.h"
#include "ui/MessagePump.h"
#include "ui/OptionButton.h"
#include "ui/Painting.h"
#include "ui/PictureBox.h"
#include "ui/Pictures.h"
#include "ui/ProgressBar.h"
#include "ui/TextBox.h"
#include "ui/Timer.h"
#include "ui/Trackbar.h"
#include "ui/UnicodeTextBox.h"
#include "ui/UpDown.h"
#include "win/ImageFiles.h"
#include "win/Resources.h"

namespace control_kinds {

// A form with one control of each kind the display shows, each handler writing what it heard.
struct KindsForm : ui::Form {
  // The controls and the log are members with initialisers, so they are all built before this body
  // runs and can be moved, filled and captured here.
  KindsForm() : ui::Form("frmKinds") {
    Move(0, 0, 9000, 7000);
    int32_t top = 120;
    // Stacks these controls in one column: tops run 120, 480, 840 and so on, and a height of 300
    // leaves a gap of 60. The line is absent because SetPoints places it by its ends. Some
    // controls are moved or made taller just below.
    for (ui::Control* control : std::vector<ui::Control*>{
             &label, &button, &check, &option1, &option2, &frame, &text, &multi, &combo, &list,
             &checks, &upDown, &track, &picture, &image, &progress}) {
      control->Move(120, top, 3000, 300);
      top += 360;
    }
    multi.SetHeight(900);
    list.SetHeight(900);
    checks.Move(4000, 120, 3000, 900);
    picture.Move(4000, 1200, 1500, 900);
    upDown.Move(4000, 2400, 300, 600);
    line.SetPoints(4000, 3200, 6000, 3200);
    upDown.SetControlId(301);
    track.SetControlId(302);
    track.SetRange(0, 10);
    for (const char* row : {"alpha", "beta", "gamma"}) {
      combo.AddItem(row);
      list.AddItem(row);
      checks.AddItem(row);
    }
    // The handlers are attached after the rows are added, so filling the lists leaves nothing in
    // the log.
    label.OnClick = [this] { heard.push_back("label click"); };
    button.OnClick = [this] { heard.push_back("button click"); };
    check.OnClick = [this] { heard.push_back("check click"); };
    // Only option2 has a handler, so setting option1 from the model adds no entry to the log.
    option2.OnClick = [this] { heard.push_back("option click"); };
    text.OnChange = [this] { heard.push_back("text change"); };
    multi.OnChange = [this] { heard.push_back("multi change"); };
    combo.OnClick = [this] { heard.push_back("combo click"); };
    list.OnClick = [this] { heard.push_back("list click"); };
    picture.OnMouseDown = [this](int16_t button, int16_t, int32_t, int32_t) {
      heard.push_back("picture down " + std::to_string(button));
    };
    image.OnClick = [this] { heard.push_back("image click"); };
    // Records that a message came and returns no result for it. The entry does not say which
    // control sent it, so the UpDown and Trackbar cases rely on the log being cleared before each
    // case.
    OnMessage = [this](win::UINT message, win::WPARAM, win::LPARAM) -> std::optional<win::LRESULT> {
      if (message == win::WM_NOTIFY) heard.push_back("notify");
      if (message == win::WM_HSCROLL) heard.push_back("scroll");
      return std::nullopt;
    };
    // Draws the picture box from the program's side. Only WM_PAINT is answered, with 0; other
    // messages return no result. The red square covers pixels 0 to 9 both ways, which is where the
    // PictureBox case samples.
    picture.OnMessage = [this](win::UINT message, win::WPARAM,
                               win::LPARAM) -> std::optional<win::LRESULT> {
      if (message != win::WM_PAINT) return std::nullopt;
      win::PAINTSTRUCT paint;
      const win::HDC dc = ui::BeginPaint(picture.hWnd(), &paint);
      const win::HBRUSH red = win::CreateSolidBrush(win::RGB(255, 0, 0));
      win::FillRect(dc, {0, 0, 10, 10}, red);
      // The brush belongs to this handler, so it is deleted on each paint once the fill is done;
      // otherwise every repaint would leave one behind.
      win::DeleteObject(red);
      ui::EndPaint(picture.hWnd(), &paint);
      return 0;
    };
  }
  ui::Label label{*this, "lblName", "Name"};
  ui::CommandButton button{*this, "cmdGo"};
  ui::CheckBox check{*this, "chkOn", "On"};
  ui::OptionButton option1{*this, "optOne", "One"};
  ui::OptionButton option2{*this, "optTwo", "Two"};
  ui::Frame frame{*this, "fraGroup", "Group"};
  ui::UnicodeTextBox text{*this, "txtName"};
  ui::UnicodeMultiTextBox multi{*this, "txtNotes"};
  // A list-only combo: its text comes from a chosen row, unlike the editable one in NameForm.
  ui::ComboBox combo{*this, "cboKind", ui::vbComboDropDownList};
  ui::ListBox list{*this, "lstRows"};
  ui::CheckListBox checks{*this, "clbRows"};
  ui::UpDown upDown{*this, "udCount"};
  ui::Trackbar track{*this, "trkLevel"};
  ui::ProgressBar progress{*this, "prgDone"};
  ui::PictureBox picture{*this, "picDraw"};
  ui::Image image{*this, "imgIcon"};
  ui::Line line{*this, "linRule"};
  // Entries in order of arrival. Changes made by the program are logged as well as those made by
  // the person, so an expected log may hold one entry for each.
  std::vector<std::string> heard;
};

// GoogleTest builds a new fixture for each test, so no test sees the control state left by
// another. The form is a member and is therefore constructed before SetUp runs; it is only shown
// there.
class ControlKindsTest : public QtDisplayTest {
 protected:
  void SetUp() override {
    QtDisplayTest::SetUp();
    win::ModuleResources resources;
    // A 2 by 2 bitmap at 24 bits with id 7, the id RegisterPicture names below. The Image case
    // expects 0x0000FF to come out blue, so the low byte is blue here, while in SetBackColor the
    // low byte is red.
    resources.bitmaps.push_back({7, 2, 2, 24, {0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF}});
    win::RegisterResources("UiQtTestPictures", 0, resources);
    ui::RegisterPicture("BluePicture", "UiQtTestPictures", 7, win::IMAGE_BITMAP);
    form.Show();
    // Lets the display act on Show, so that test bodies can look widgets up straight away.
    ui::DoEvents();
  }
  KindsForm form;
};

// Each kind: shown; a change in the model seen in its widget; a real Qt event seen in the model
// with the form's handler run.
struct KindCase {
  // Names the case in failure messages through SCOPED_TRACE.
  const char* kind;
  std::function<void(KindsForm&)> changeModel;
  std::function<void(ControlKindsTest&, KindsForm&)> expectWidget;
  // May be null for a kind that takes no input. The case then ends after expectWidget, and neither
  // expectModel nor heard is looked at.
  std::function<void(ControlKindsTest&, KindsForm&)> actInQt;
  // May be null when the input leaves no model value to read back; the log is still compared.
  std::function<void(KindsForm&)> expectModel;
  // The whole log expected from changeModel and actInQt together, in order.
  std::vector<std::string> heard;
};

TEST_F(ControlKindsTest, each_kind_follows_the_model_and_takes_real_input) {
  // The order matters little between kinds but the form is shared: focus, text and selections stay
  // as the earlier cases left them.
  const std::vector<KindCase> cases = {
      {"Label",
       [](KindsForm& f) { f.label.SetCaption("&Surname"); },
       [](ControlKindsTest& t, KindsForm& f) {
         // The ampersand that marks the access key is gone from the label's text. A QLabel without
         // a buddy would show it as a plain character.
         EXPECT_EQ(t.WidgetOf<QLabel>(f.label)->text(), "Surname");
       },
       [](ControlKindsTest& t, KindsForm& f) {
         QTest::mouseClick(t.WidgetOf(f.label), Qt::LeftButton);
       },
       nullptr,
       {"label click"}},
      {"CommandButton",
       [](KindsForm& f) { f.button.SetCaption("&Go on"); },
       [](ControlKindsTest& t, KindsForm& f) {
         // The button keeps the ampersand, since QPushButton itself turns it into an underlined
         // shortcut letter.
         EXPECT_EQ(t.WidgetOf<QPushButton>(f.button)->text(), "&Go on");
       },
       [](ControlKindsTest& t, KindsForm& f) {
         QTest::mouseClick(t.WidgetOf(f.button), Qt::LeftButton);
       },
       [](KindsForm& f) { EXPECT_EQ(f.ActiveControl(), &f.button); },
       {"button click"}},
      {"CheckBox",
       [](KindsForm& f) { f.check.SetValue(ui::vbChecked); },
       [](ControlKindsTest& t, KindsForm& f) {
         // SetValue already logs one click. The mouse click then turns the checked box back to
         // unchecked and logs the second, hence two entries.
         EXPECT_EQ(t.WidgetOf<QCheckBox>(f.check)->checkState(), Qt::Checked);
       },
       [](ControlKindsTest& t, KindsForm& f) {
         // On the box itself: a check box takes clicks on its box and caption only.
         QTest::mouseClick(t.WidgetOf(f.check), Qt::LeftButton, {}, QPoint(6, 10));
       },
       [](KindsForm& f) { EXPECT_EQ(f.check.Value(), ui::vbUnchecked); },
       {"check click", "check click"}},
      {"OptionButton",
       [](KindsForm& f) { f.option1.SetValue(true); },
       [](ControlKindsTest& t, KindsForm& f) {
         EXPECT_TRUE(t.WidgetOf<QRadioButton>(f.option1)->isChecked());
       },
       [](ControlKindsTest& t, KindsForm& f) {
         // Clicking the second option must also clear the first, which the model set just before;
         // expectModel checks both.
         QTest::mouseClick(t.WidgetOf(f.option2), Qt::LeftButton, {}, QPoint(6, 10));
       },
       [](KindsForm& f) {
         EXPECT_TRUE(f.option2.Value());
         EXPECT_FALSE(f.option1.Value());
       },
       {"option click"}},
      {"ProgressBar",
       [](KindsForm& f) {
         f.progress.SetRange(0, 200);
         f.progress.SetValue(50);
       },
       [](ControlKindsTest& t, KindsForm& f) {
         QProgressBar* bar = t.WidgetOf<QProgressBar>(f.progress);
         EXPECT_EQ(bar->maximum(), 200);
         EXPECT_EQ(bar->value(), 50);
         // 50 in a range of 0 to 200 is a quarter, so the bar's text reads 25%.
         EXPECT_EQ(bar->text(), "25%");
       },
       nullptr,
       nullptr,
       {}},
      {"Frame",
       [](KindsForm& f) { f.frame.SetCaption("Options"); },
       [](ControlKindsTest& t, KindsForm& f) {
         EXPECT_EQ(t.WidgetOf<QGroupBox>(f.frame)->title(), "Options");
       },
       nullptr,
       nullptr,
       {}},
      {"VxTextBox",
       [](KindsForm& f) {
         // The literal is split before the "e" because a hex escape takes every hex digit that
         // follows: \x9Fe would be read as one number too large for a char.
         f.text.SetText(
             "Stra\xC3\x9F"
             "e");
       },
       [](ControlKindsTest& t, KindsForm& f) {
         EXPECT_EQ(t.WidgetOf<QLineEdit>(f.text)->text(), QString::fromUtf8("Stra\xC3\x9F"
                                                                            "e"));
       },
       [](ControlKindsTest& t, KindsForm& f) {
         QLineEdit* edit = t.WidgetOf<QLineEdit>(f.text);
         edit->setFocus();
         // Puts the caret after the last letter, so the typed character is appended rather than
         // inserted at some other place.
         QTest::keyClick(edit, Qt::Key_End);
         // A key whose text is outside ASCII, as a keyboard layout sends it.
         QKeyEvent press(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier,
                         QString::fromUtf8("\xC3\xA9"));
         QApplication::sendEvent(edit, &press);
       },
       [](KindsForm& f) {
         EXPECT_EQ(f.text.Text(),
                   "Stra\xC3\x9F"
                   "e\xC3\xA9");
       },
       {"text change", "text change"}},
      {"VxMultiTextBox",
       [](KindsForm& f) { f.multi.SetText("one\r\ntwo"); },
       [](ControlKindsTest& t, KindsForm& f) {
         // The model separates lines with CR LF and the widget with LF alone, so text is converted
         // on the way out and again on the way back.
         EXPECT_EQ(t.WidgetOf<QPlainTextEdit>(f.multi)->toPlainText(), "one\ntwo");
       },
       [](ControlKindsTest& t, KindsForm& f) {
         QPlainTextEdit* edit = t.WidgetOf<QPlainTextEdit>(f.multi);
         edit->setFocus();
         // The caret is still at the start of the text, so Return opens an empty line in front:
         // "one\r\ntwo" becomes "\r\none\r\ntwo" in the model.
         QTest::keyClick(edit, Qt::Key_Return);
       },
       [](KindsForm& f) { EXPECT_EQ(f.multi.Text(), "\r\none\r\ntwo"); },
       {"multi change", "multi change"}},
      {"ComboBox",
       [](KindsForm& f) { f.combo.SetListIndex(0); },
       [](ControlKindsTest& t, KindsForm& f) {
         EXPECT_EQ(t.WidgetOf<QComboBox>(f.combo)->currentText(), "alpha");
       },
       [](ControlKindsTest& t, KindsForm& f) {
         QComboBox* combo = t.WidgetOf<QComboBox>(f.combo);
         combo->setFocus();
         // Down moves the closed combo from row 0 to row 1. Choosing row 0 from the model also
         // logs a click, so two are expected.
         QTest::keyClick(combo, Qt::Key_Down);
       },
       [](KindsForm& f) { EXPECT_EQ(f.combo.ListIndex(), 1); },
       {"combo click", "combo click"}},
      {"ListBox",
       [](KindsForm& f) { f.list.SetList(2, "delta"); },
       [](ControlKindsTest& t, KindsForm& f) {
         // SetList replaces the third row, "gamma", and leaves no entry in the log; the single
         // "list click" comes from the mouse.
         EXPECT_EQ(t.WidgetOf<QListWidget>(f.list)->item(2)->text(), "delta");
       },
       [](ControlKindsTest& t, KindsForm& f) {
         QListWidget* list = t.WidgetOf<QListWidget>(f.list);
         // Item views take mouse events on their viewport, and visualItemRect gives its rectangle
         // in viewport coordinates, so the click has to go there and not to the list widget.
         QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                           list->visualItemRect(list->item(1)).center());
       },
       [](KindsForm& f) { EXPECT_EQ(f.list.ListIndex(), 1); },
       {"list click"}},
      {"CheckListBox",
       [](KindsForm& f) { f.checks.SetCheck(0, 1); },
       [](ControlKindsTest& t, KindsForm& f) {
         EXPECT_EQ(t.WidgetOf<QListWidget>(f.checks)->item(0)->checkState(), Qt::Checked);
       },
       [](ControlKindsTest& t, KindsForm& f) {
         QListWidget* list = t.WidgetOf<QListWidget>(f.checks);
         // Asks the style where it draws the check box of row 2, because a click on the row's text
         // would only select it. The option needs the row's rectangle and the check indicator
         // feature, or the style has no box to place.
         QStyleOptionViewItem option;
         option.initFrom(list);
         option.rect = list->visualItemRect(list->item(2));
         option.features =
             QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
         const QRect box =
             list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
         QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
       },
       [](KindsForm& f) { EXPECT_EQ(f.checks.GetCheck(2), 1); },
       {}},
      {"UpDown",
       [](KindsForm& f) { f.upDown.SetPosition(4); },
       [](ControlKindsTest& t, KindsForm& f) {
         EXPECT_EQ(t.WidgetOf(f.upDown)->property("position").toInt(), 4);
       },
       [](ControlKindsTest& t, KindsForm& f) {
         // The up arrow is a child button found by its object name. One click steps the position
         // from 4 to 5.
         QTest::mouseClick(t.WidgetOf(f.upDown)->findChild<QToolButton*>("up"), Qt::LeftButton);
       },
       [](KindsForm& f) { EXPECT_EQ(f.upDown.Position(), 5); },
       {"notify"}},
      {"Trackbar",
       [](KindsForm& f) { f.track.SetPosition(3); },
       [](ControlKindsTest& t, KindsForm& f) {
         EXPECT_EQ(t.WidgetOf<QSlider>(f.track)->value(), 3);
       },
       [](ControlKindsTest& t, KindsForm& f) {
         QSlider* slider = t.WidgetOf<QSlider>(f.track);
         slider->setFocus();
         // Right moves the slider by one single step, from 3 to 4.
         QTest::keyClick(slider, Qt::Key_Right);
       },
       [](KindsForm& f) { EXPECT_EQ(f.track.Position(), 4); },
       {"scroll", "scroll"}},
      {"PictureBox",
       [](KindsForm& f) { ui::InvalidateRect(f.picture.hWnd(), nullptr, false); },
       [](ControlKindsTest& t, KindsForm& f) {
         // Pixel (5, 5) lies well inside the 10 by 10 red square that the form's paint handler
         // fills.
         EXPECT_EQ(t.WidgetOf(f.picture)->grab().toImage().pixelColor(5, 5), QColor(255, 0, 0));
       },
       [](ControlKindsTest& t, KindsForm& f) {
         // The model numbers the right button 2, which the handler writes into the log as "picture
         // down 2".
         QTest::mouseClick(t.WidgetOf(f.picture), Qt::RightButton, {}, QPoint(20, 20));
       },
       nullptr,
       {"picture down 2"}},
      {"Image",
       [](KindsForm& f) { f.image.SetPicture("BluePicture"); },
       [](ControlKindsTest& t, KindsForm& f) {
         // Pixel (1, 1) is the last one of the 2 by 2 bitmap, so the sample is on the picture even
         // when it is drawn unscaled.
         EXPECT_EQ(t.WidgetOf(f.image)->grab().toImage().pixelColor(1, 1), QColor(0, 0, 255));
       },
       [](ControlKindsTest& t, KindsForm& f) {
         QTest::mouseClick(t.WidgetOf(f.image), Qt::LeftButton, {}, QPoint(1, 1));
       },
       nullptr,
       {"image click"}},
      {"Line",
       [](KindsForm& f) { f.line.SetPoints(4000, 3300, 7000, 3300); },
       [](ControlKindsTest& t, KindsForm& f) {
         // From 4000 to 7000 is 3000 units; at 15 units to the pixel that is 200 pixels, and the
         // end pixel makes 201.
         EXPECT_EQ(t.WidgetOf(f.line)->geometry().width(), 201);
       },
       nullptr,
       nullptr,
       {}},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.kind);
    // Cleared before the model changes, not after, so that events caused by the program's own
    // change are counted too.
    form.heard.clear();
    c.changeModel(form);
    // Carries the model's change to the widget before it is examined. The second DoEvents below
    // does the same for the input before the model and the log are read.
    ui::DoEvents();
    c.expectWidget(*this, form);
    if (!c.actInQt) continue;
    c.actInQt(*this, form);
    ui::DoEvents();
    if (c.expectModel) c.expectModel(form);
    EXPECT_EQ(form.heard, c.heard);
  }
}

TEST_F(ControlKindsTest, a_sync_changes_only_what_changed_and_keeps_the_scroll_position) {
  // With the form's three rows this makes 203, far more than the list can show, so the scroll bar
  // has room for the value 50.
  for (int i = 0; i < 200; ++i) form.list.AddItem("row " + std::to_string(i));
  ui::DoEvents();
  auto* list = WidgetOf<QListWidget>(form.list);
  list->verticalScrollBar()->setValue(50);
  // Kept to prove by address that the sync reuses the label's widget instead of making a new one.
  QWidget* before = WidgetOf(form.label);
  form.label.SetCaption("Changed");
  // Called directly, not through DoEvents, so that LastSync describes exactly the pass that
  // carried the caption: nothing created and one control updated.
  Display().Sync();
  EXPECT_EQ(WidgetOf(form.label), before);
  EXPECT_EQ(Display().LastSync().created, 0);
  EXPECT_EQ(Display().LastSync().updated, 1);
  // Refilling the list would have sent it back to the top, so an unchanged value shows that its
  // rows were left alone.
  EXPECT_EQ(list->verticalScrollBar()->value(), 50);
}

TEST_F(ControlKindsTest, an_image_shows_registered_artwork_where_no_resource_has_the_name) {
  // The drawing is green over its whole 8 by 8 area, so the sampled pixel is green at whatever
  // scale it is drawn.
  ui::RegisterPictureArtwork("GreenArtwork",
                             {{},
                              "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'>"
                              "<rect width='8' height='8' fill='#00ff00'/></svg>"});
  form.image.SetStretch(true);
  form.image.SetPicture("GreenArtwork");
  ui::DoEvents();
  EXPECT_EQ(WidgetOf(form.image)->grab().toImage().pixelColor(1, 1), QColor(0, 255, 0));
}

TEST_F(ControlKindsTest, a_graphical_buttons_face_shows_its_back_colour_exactly) {
  // A colour button's swatch: dark red, and black, each the same on every pixel of the face.
  for (const int32_t bgr : {0x0000AA, 0x000000}) {
    // An empty caption keeps text out of the middle of the face, where some of the samples are
    // taken.
    form.button.SetCaption("");
    form.button.SetStyle(1);
    form.button.SetBackColor(bgr);
    ui::DoEvents();
    const QImage face = WidgetOf(form.button)->grab().toImage();
    SaveGrab(*WidgetOf(form.button), "graphical-button-face");
    // The model's colour holds red in its low byte, so 0x0000AA becomes red 170, green 0, blue 0.
    // Reading the bytes the other way would ask for dark blue.
    const QColor wanted(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    // Inside the frame (a few pixels all round), each row at its top, middle and bottom.
    for (const int y : {4, face.height() / 2, face.height() - 5})
      for (const int x : {4, face.width() / 2, face.width() - 5})
        EXPECT_EQ(face.pixelColor(x, y), wanted) << "at " << x << "," << y;
  }
}

// A graphical button on a face of the window's colour (the designer's list buttons) shows all
// four edges of its frame: its bottom and right edges are darker than the face.
TEST_F(ControlKindsTest, a_graphical_buttons_frame_shows_its_lower_and_right_edges) {
  form.button.SetCaption("");
  form.button.SetStyle(1);
  form.button.SetBackColor(ui::vbButtonFace);
  ui::DoEvents();
  const QImage image = WidgetOf(form.button)->grab().toImage();
  SaveGrab(*WidgetOf(form.button), "graphical-button-edges");
  // The centre pixel stands for the face and the others for the frame, taken halfway along the
  // outermost row or column. The caption must be empty for the centre to be plain.
  const QColor face = image.pixelColor(image.width() / 2, image.height() / 2);
  const QColor bottom = image.pixelColor(image.width() / 2, image.height() - 1);
  const QColor right = image.pixelColor(image.width() - 1, image.height() / 2);
  const QColor top = image.pixelColor(image.width() / 2, 0);
  // Lightness runs from 0 to 255. With a face at 240, for example, the bottom and right edges must
  // be below 200, while the top edge may not be darker than 240.
  EXPECT_LT(bottom.lightness(), face.lightness() - 40) << bottom.name().toStdString();
  EXPECT_LT(right.lightness(), face.lightness() - 40) << right.name().toStdString();
  EXPECT_GE(top.lightness(), face.lightness()) << top.name().toStdString();
}

TEST_F(ControlKindsTest, a_disabled_or_hidden_control_follows_the_model) {
  form.button.SetEnabled(false);
  form.check.SetVisible(false);
  ui::DoEvents();
  EXPECT_FALSE(WidgetOf(form.button)->isEnabled());
  EXPECT_FALSE(WidgetOf(form.check)->isVisible());
  // isVisible is true only if the parents are shown as well, so this proves the window is up and
  // the check box is missing through its own setting.
  EXPECT_TRUE(WidgetOf(form.label)->isVisible());
}

TEST_F(ControlKindsTest, the_clipboard_goes_both_ways_with_the_models_selection) {
  form.text.SetText("copy me");
  form.text.SetFocus();
  // Counting from 0, start 5 and length 2 in "copy me" select "me".
  form.text.SetSelStart(5);
  form.text.SetSelLength(2);
  ui::DoEvents();
  QLineEdit* edit = WidgetOf<QLineEdit>(form.text);
  EXPECT_EQ(edit->selectedText(), "me");
  QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
  ui::DoEvents();
  EXPECT_EQ(QApplication::clipboard()->text(), "me");
  // The euro sign takes three bytes in UTF-8, so this also checks that pasted text outside ASCII
  // reaches the model whole.
  QApplication::clipboard()->setText(QString::fromUtf8("\xE2\x82\xAC"));
  // The selection is still in place after copying, so the paste replaces "me" instead of adding to
  // the text.
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  ui::DoEvents();
  EXPECT_EQ(form.text.Text(), "copy \xE2\x82\xAC");
}

TEST_F(ControlKindsTest, a_timer_fires_while_the_display_waits_for_the_person) {
  ui::Timer timer{form, "tmrClose"};
  timer.SetInterval(20);
  timer.SetEnabled(true);
  timer.OnTimer = [this] { form.Unload(); };
  // A zero delay runs this as soon as the event loop inside Run starts. It moves the clock by 20,
  // the timer's interval, which makes the timer due while Run is waiting; its handler then unloads
  // the form.
  QTimer::singleShot(0, [this] { AdvanceClock(20); });
  EXPECT_TRUE(ui::Pump().Run(form));
  EXPECT_FALSE(form.IsLoaded());
}

TEST_F(ControlKindsTest, closing_and_resizing_the_window_go_through_the_model) {
  std::vector<int16_t> modes;
  // Refuses only the first close: the list holds one entry then, so cancel becomes 1; on the
  // second close it holds two and cancel becomes 0.
  form.OnQueryUnload = [&](int16_t& cancel, int16_t mode) {
    modes.push_back(mode);
    cancel = modes.size() == 1;
  };
  int resized = 0;
  form.OnResize = [&] { ++resized; };
  QWidget* window = WidgetOf(form);
  window->resize(500, 400);
  ui::DoEvents();
  EXPECT_EQ(ui::GetClientRect(form.hWnd()).right, 500);
  // Exactly one resize event may reach the form for one change of the window's size.
  EXPECT_EQ(resized, 1);
  window->close();
  ui::DoEvents();
  EXPECT_TRUE(form.IsLoaded());
  // Qt hides a window when its close event is accepted, so a refusal by the model has to be passed
  // on to keep the window on screen.
  EXPECT_TRUE(window->isVisible());
  window->close();
  ui::DoEvents();
  EXPECT_FALSE(form.IsLoaded());
  EXPECT_EQ(modes, (std::vector<int16_t>{ui::vbFormControlMenu, ui::vbFormControlMenu}));
  // After the unload the form is checked through the model and this lookup, not through the window
  // pointer, whose widget may be gone.
  EXPECT_EQ(Display().WidgetFor(form.hWnd()), nullptr);
}

// A name box of each kind and an OK button reading them, as the creation dialogs do.
struct NameForm : ui::Form {
  NameForm() : ui::Form("frmName") {
    Move(0, 0, 6000, 3000);
    text.Move(120, 120, 3000, 315);
    combo.Move(120, 600, 3000, 315);
    combo.AddItem("Length");
    ok.Move(120, 1200, 1200, 375);
    // Reads both boxes at the moment of the click, so text that has not yet reached the model
    // would be missing from the entry.
    ok.OnClick = [this] { seen.push_back(text.Text() + "|" + combo.Text()); };
  }
  ui::TextBox text{*this, "txtName"};
  // This style lets the person type, so its widget has a line edit, which the input method test
  // needs.
  ui::ComboBox combo{*this, "cboName", ui::vbComboDropDown};
  ui::CommandButton ok{*this, "cmdOK"};
  std::vector<std::string> seen;
};

TEST_F(ControlKindsTest, text_put_in_by_an_input_method_reaches_the_model_before_the_next_click) {
  NameForm names;
  names.Show();
  ui::DoEvents();
  auto* text = qobject_cast<QLineEdit*>(WidgetOf(names.text));
  auto* combo = qobject_cast<QComboBox*>(WidgetOf(names.combo));
  // qobject_cast gives null for a widget of another class, so this stops the test before the
  // pointers are used.
  ASSERT_TRUE(text && combo && combo->lineEdit());
  // The person's keyboard goes through an input method: the text comes as its commit.
  for (QLineEdit* edit : {text, combo->lineEdit()}) {
    // The click gives the box the focus before the text is committed to it.
    QTest::mouseClick(edit, Qt::LeftButton);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("Volt"));
    QApplication::sendEvent(edit, &commit);
    // A second commit must continue after the first. If the caret or text were reset in between,
    // the result would not be "Voltage".
    QInputMethodEvent more;
    more.setCommitString(QStringLiteral("age"));
    QApplication::sendEvent(edit, &more);
  }
  // DoEvents is deliberately not called between the commits and this click: the text must be in
  // the model by the time the OK handler reads it.
  QTest::mouseClick(WidgetOf(names.ok), Qt::LeftButton);
  ui::DoEvents();
  EXPECT_EQ(names.seen, std::vector<std::string>{"Voltage|Voltage"});
  // "Voltage" has seven letters, so the model's caret stands at its end.
  EXPECT_EQ(names.text.SelStart(), 7);
  EXPECT_EQ(text->text(), "Voltage");
  EXPECT_EQ(combo->currentText(), "Voltage");
}

TEST_F(ControlKindsTest, a_borderless_text_box_shows_its_whole_text_without_a_frame) {
  NameForm names;
  names.text.SetText("Layout Task:");
  names.text.SetBorderStyle(0);
  // Makes the box exactly as wide as its text, with nothing to spare for a frame or inner margins.
  names.text.SetWidth(names.TextWidth("Layout Task:"));
  names.Show();
  ui::DoEvents();
  auto* text = qobject_cast<QLineEdit*>(WidgetOf(names.text));
  ASSERT_NE(text, nullptr);
  EXPECT_FALSE(text->hasFrame());
  // The text as wide as the box fits from its left edge to its right.
  const QRect inside = text->rect().marginsRemoved(text->textMargins());
  // If the text is 60 pixels wide, the inner width must be at least 64. Removing negative margins
  // widens a rectangle, so a box no wider than its text can still pass.
  EXPECT_GE(inside.width() - 4, text->fontMetrics().horizontalAdvance(text->text()));
  names.text.SetBorderStyle(1);
  ui::DoEvents();
  EXPECT_TRUE(text->hasFrame());
  // With the border back, the text margins must return to zero.
  EXPECT_EQ(text->textMargins(), QMargins());
}

TEST_F(ControlKindsTest, a_glyph_picker_shows_the_font_and_character_and_takes_the_picks) {
  ui::Form form("frmGlyphs");
  form.Move(0, 0, 6000, 5000);
  ui::GlyphPicker picker(form, "picGlyphs");
  picker.Move(120, 120, 5000, 4000);
  picker.SetFontName("Glyphs Nowhere");
  picker.SetSelectedChar('A');
  std::vector<std::string> heard;
  // Attached after the font and character are set, so those first choices are not in the log.
  picker.OnCharChosen = [&heard](int32_t code) { heard.push_back("char " + std::to_string(code)); };
  picker.OnFontChosen = [&heard](const std::string& name) { heard.push_back("font " + name); };
  form.Show();
  ui::DoEvents();
  QWidget* widget = WidgetOf(picker);
  ASSERT_NE(widget, nullptr);
  auto* fonts = widget->findChild<QComboBox*>();
  auto* glyphs = widget->findChild<QTableWidget*>();
  ASSERT_TRUE(fonts && glyphs);
  // The model's font, though the system lacks it, and its character as the current cell.
  EXPECT_EQ(fonts->currentText(), "Glyphs Nowhere");
  ASSERT_NE(glyphs->currentItem(), nullptr);
  EXPECT_EQ(glyphs->currentItem()->text(), "A");
  EXPECT_EQ(glyphs->currentItem()->font().family(), "Glyphs Nowhere");

  // A click on "B", then another font from the list.
  QTableWidgetItem* b = glyphs->item(('B' - 32) / 16, ('B' - 32) % 16);
  // The table has 16 characters to a row and starts at code 32. 'B' is 66, so 34 / 16 and 34 % 16
  // give row 2, column 2.
  ASSERT_NE(b, nullptr);
  QTest::mouseClick(glyphs->viewport(), Qt::LeftButton, {}, glyphs->visualItemRect(b).center());
  ui::DoEvents();
  const int other = fonts->findText("Glyphs Nowhere") == 0 ? 1 : 0;
  // Ensures that index 1 exists for the case where the current font is first in the list and the
  // other one has to be the second.
  ASSERT_GT(fonts->count(), 1);
  const std::string otherName = fonts->itemText(other).toStdString();
  fonts->setCurrentIndex(other);
  // QComboBox emits activated only for a person's choice, not for setCurrentIndex, so the signal
  // is sent by hand to stand in for the pick.
  emit fonts->activated(other);
  ui::DoEvents();
  // One entry for each pick, in order: the code of 'B', then the name of the font.
  EXPECT_EQ(heard, (std::vector<std::string>{"char 66", "font " + otherName}));
  EXPECT_EQ(picker.SelectedChar(), 'B');
  EXPECT_EQ(picker.FontName(), otherName);
  // The program's choice shows again.
  picker.SetSelectedChar('z');
  ui::DoEvents();
  // The current cell must follow a choice made by the program even after the person has clicked
  // another one.
  EXPECT_EQ(glyphs->currentItem()->text(), "z");
}

}  // namespace control_kinds
