/*
 * Opens message boxes, file, folder, colour and font dialogs, and the catalog, data link and
 * attribute editors, and acts in them as a person would. Each dialog blocks its caller in a modal
 * event loop, so a test first queues a callback, then calls the toolkit function that opens the
 * dialog, and checks the answer once it returns. The callback reads the dialog into the test's
 * locals and must close it, or the call does not come back. Answers queued by script are taken
 * before a dialog is opened, and the records tell whether a person or the script answered.
 */
#include <QCheckBox>
#include <QColorDialog>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "QtDisplayTest.h"
#include "ui/CommonDialog.h"
#include "ui/MessageBox.h"
#include "ui/PasswordPrompt.h"
#include "ui/Recorder.h"
#include "ui/UserScript.h"
#include "win/Services.h"
#include "win/Shell.h"

namespace qt_common_dialogs {

// Helpers shared by the tests: one queues an action for the next modal dialog, the others enter
// text in its fields. They find fields by Qt object name, so renaming a widget in a dialog breaks
// the tests that look it up.
class CommonDialogsTest : public QtDisplayTest {
 protected:
  // What the person does once the dialog of type T is up, inside its own event loop.
  template <class T>
  void WhenShown(std::function<void(T&)> act) {
    // A zero timer waits for the next event loop to run, which is the dialog's own when the
    // opening call follows directly. Locals captured by reference stay alive, because that call
    // returns only after the dialog has closed. An ASSERT in here leaves the callback, not the
    // test.
    QTimer::singleShot(0, [act] {
      auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      act(*dialog);
    });
  }
  static void Type(QLineEdit& edit, const QString& text) {
    // Selecting the old text first makes the typed keys replace it. Return then finishes the edit,
    // and in a dialog with a default button it may press that button as well.
    edit.selectAll();
    QTest::keyClicks(&edit, text);
    QTest::keyClick(&edit, Qt::Key_Return);
  }
  // A reason as the person reads it: without the joiners that keep its words whole.
  static std::string Said(const QLabel& problem) {
    return problem.text().remove(QChar(0x2060)).toStdString();
  }
  // A path is put in whole, as pasted: typed, the file dialog's completer would take the keys.
  static void Paste(QLineEdit& edit, const QString& text) {
    edit.setText(text);
    QTest::keyClick(&edit, Qt::Key_Return);
  }
  static QLineEdit& FileNameEdit(QFileDialog& dialog) {
    // "fileNameEdit" is the name Qt's own file dialog gives its name field; a dialog drawn by the
    // platform would have no such child.
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    EXPECT_NE(edit, nullptr);
    return *edit;
  }
};

// Return must take the default button the flags choose: the second of Yes, No, Cancel is No, and
// the third of Abort, Retry, Ignore is Ignore. Escape gives Cancel where there is one, and OK when
// OK is the sole button.
TEST_F(CommonDialogsTest, a_message_box_shows_its_icon_and_takes_its_default_and_escape_keys) {
  struct Case {
    int32_t flags;
    Qt::Key key;
    QMessageBox::Icon icon;
    int16_t answer;
  };
  const Case cases[] = {
      {ui::vbYesNoCancel | ui::vbQuestion | ui::vbDefaultButton2, Qt::Key_Return,
       QMessageBox::Question, ui::vbNo},
      {ui::vbAbortRetryIgnore | ui::vbExclamation | ui::vbDefaultButton3, Qt::Key_Return,
       QMessageBox::Warning, ui::vbIgnore},
      {ui::vbOKCancel | ui::vbCritical, Qt::Key_Escape, QMessageBox::Critical, ui::vbCancel},
      {ui::vbOKOnly | ui::vbInformation, Qt::Key_Escape, QMessageBox::Information, ui::vbOK},
  };
  for (const Case& c : cases) {
    // Starts as an icon no case expects, so the check below also fails if the callback never saw
    // the box.
    QMessageBox::Icon shown = QMessageBox::NoIcon;
    WhenShown<QMessageBox>([&](QMessageBox& box) {
      shown = box.icon();
      QTest::keyClick(&box, c.key);
    });
    EXPECT_EQ(ui::MsgBox("Go on?", c.flags, "Designer"), c.answer) << c.flags;
    EXPECT_EQ(shown, c.icon) << c.flags;
    EXPECT_TRUE(ui::Records().messageBoxes.back().byPerson);
  }
}

TEST_F(CommonDialogsTest, open_and_save_file_dialogs_take_a_typed_name) {
  QTemporaryDir folder;
  const QString existing = folder.filePath("plan.vxp");
  // Creates an empty file, since the open dialog accepts a name that exists. The save half below
  // uses a name that does not exist yet.
  QFile(existing).open(QIODevice::WriteOnly);
  ui::OpenFileRequest request;
  request.title = "Open";
  request.filters = {{"Projects", "*.vxp"}};
  request.initialDirectory = folder.path().toStdString();

  // Set to the opposite of what is expected, so the false below must come from the dialog.
  bool saving = true;
  WhenShown<QFileDialog>([&](QFileDialog& dialog) {
    saving = dialog.acceptMode() == QFileDialog::AcceptSave;
    Paste(FileNameEdit(dialog), existing);
  });
  EXPECT_EQ(ui::GetOpenFileName(request), existing.toStdString());
  EXPECT_FALSE(saving);

  request.save = true;
  const QString fresh = folder.filePath("copy.vxp");
  WhenShown<QFileDialog>([&](QFileDialog& dialog) {
    saving = dialog.acceptMode() == QFileDialog::AcceptSave;
    Paste(FileNameEdit(dialog), fresh);
  });
  EXPECT_EQ(ui::GetOpenFileName(request), fresh.toStdString());
  EXPECT_TRUE(saving);
  EXPECT_TRUE(ui::Records().openFileDialogs.back().byPerson);

  // No callback is queued here: the scripted answer must come back without a dialog, and the
  // record must say that no person gave it.
  ui::Script().QueueOpenFileAnswer("/scripted.vxp");
  EXPECT_EQ(ui::GetOpenFileName(request), "/scripted.vxp");
  EXPECT_FALSE(ui::Records().openFileDialogs.back().byPerson);
}

// Three rounds: a folder pasted into the edit box, Escape, and an answer queued in the services.
// The title is passed with a leading carriage return and must appear without it. The last round
// queues no callback, since the queued answer has to return without a dialog.
TEST_F(CommonDialogsTest, the_folder_browser_takes_a_typed_folder_after_the_scripted_answers) {
  QTemporaryDir folder;
  WhenShown<QFileDialog>([&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Pick a folder");
    Paste(FileNameEdit(dialog), folder.path());
  });
  win::FolderBrowseAnswer answer =
      win::BrowseForFolder({std::nullopt, "\rPick a folder", win::BIF_EDITBOX, 0});
  EXPECT_EQ(answer.kind, win::FolderBrowseAnswer::Kind::Folder);
  EXPECT_EQ(answer.path, folder.path().toStdString());

  WhenShown<QFileDialog>([](QFileDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
  EXPECT_EQ(win::BrowseForFolder({}).kind, win::FolderBrowseAnswer::Kind::Cancel);

  win::GetServices().folderBrowseAnswers.push_back({win::FolderBrowseAnswer::Kind::Folder, "/s"});
  EXPECT_EQ(win::BrowseForFolder({}).path, "/s");
}

// Each case gives a root and flags and lists what the dialog must then show. No flags means no
// edit box, no new folders and directories alone. The new style adds new folders unless the
// no-button flag takes them away again, and the include-files flag lists files as well.
TEST_F(CommonDialogsTest, the_folder_browser_shows_what_its_flags_ask_and_keeps_to_its_root) {
  struct Case {
    std::optional<int> root;
    win::UINT flags;
    bool editBox;
    bool newFolders;
    bool files;
    QString shownFirst;
    bool keptInside;  // going up from the root comes back to it
  };
  // The documents folder may not exist on the test's machine; the home folder is then the expected
  // place instead.
  const QString documents = [] {
    const QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(path).exists() ? path : QDir::homePath();
  }();
  const Case cases[] = {
      {std::nullopt, 0, false, false, false, QDir::homePath(), false},
      {win::CSIDL_DRIVES, win::BIF_EDITBOX | win::BIF_NEWDIALOGSTYLE, true, true, false,
       QDir::rootPath(), false},
      {win::CSIDL_PERSONAL,
       win::BIF_NEWDIALOGSTYLE | win::BIF_NONEWFOLDERBUTTON | win::BIF_BROWSEINCLUDEFILES, false,
       false, true, documents, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    WhenShown<QFileDialog>([&c](QFileDialog& dialog) {
      EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->isVisible(),
                c.editBox);
      // Qt's ReadOnly option is what rules out making folders, hence the negation; ShowDirsOnly is
      // likewise the opposite of listing files.
      EXPECT_EQ(dialog.testOption(QFileDialog::ReadOnly), !c.newFolders);
      EXPECT_EQ(dialog.testOption(QFileDialog::ShowDirsOnly), !c.files);
      EXPECT_EQ(QDir(dialog.directory()), QDir(c.shownFirst));
      // The drives case opens at the file system's root, which has no parent to go up to, so the
      // click is left out there.
      if (QDir(c.shownFirst) != QDir::root()) {
        auto* up = dialog.findChild<QToolButton*>(QStringLiteral("toParentButton"));
        ASSERT_NE(up, nullptr);
        QTest::mouseClick(up, Qt::LeftButton);
        // With no root given, going up from home leaves it, so the folders differ and keptInside
        // is false. With the documents root, the dialog comes back to where it was and they are
        // equal.
        EXPECT_EQ(QDir(dialog.directory()) == QDir(c.shownFirst), c.keptInside);
      }
      QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(win::BrowseForFolder({c.root, "Folder", c.flags, 0}).kind,
              win::FolderBrowseAnswer::Kind::Cancel);
  }
}

// The editor passes colours as decimal numbers with red in the lowest byte. "255" is 0x0000FF and
// so opens on pure red; the typed #336699 comes back as 0x996633, with the red 33 now at the low
// end.
TEST_F(CommonDialogsTest, the_colour_editor_takes_a_typed_colour_after_the_scripted_answers) {
  QColor offered;
  WhenShown<QColorDialog>([&](QColorDialog& dialog) {
    offered = dialog.currentColor();
    // The hex field is recognised by its "#", as the dialog has several line edits. Typing there
    // ends in Return, which accepts the dialog.
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
      if (edit->text().startsWith('#')) Type(*edit, "#336699");
  });
  ui::EditorAnswer answer = ui::RunOutsideEditor("ColorChooser", "255");
  EXPECT_EQ(offered, QColor(255, 0, 0));
  EXPECT_TRUE(answer.accepted);
  EXPECT_EQ(answer.value, std::to_string(0x996633));
  EXPECT_TRUE(ui::Records().editors.back().byPerson);

  // The queued answer is taken without opening a dialog, so no callback is set; one left over
  // would act on the next dialog to open.
  ui::Script().QueueEditorAnswer({true, "0", {}});
  EXPECT_EQ(ui::RunOutsideEditor("VxColorDialog", "255").value, "0");
  EXPECT_FALSE(ui::Records().editors.back().byPerson);
  // An editor no dialog stands for keeps the headless cancel.
  EXPECT_FALSE(ui::RunOutsideEditor("AlgorithmEditor", "").accepted);
}

// The "no colour" button must be there for QwColorButton and absent for the other two. Clicking it
// accepts the dialog with the value "none"; the others are left with Escape, which gives an answer
// that is not accepted and has an empty value.
TEST_F(CommonDialogsTest, the_colour_button_offers_no_colour_and_the_other_choosers_do_not) {
  for (const char* editor : {"QwColorButton", "ColorChooser", "VxColorDialog"}) {
    const bool offered = std::string(editor) == "QwColorButton";
    WhenShown<QColorDialog>([offered](QColorDialog& dialog) {
      auto* none = dialog.findChild<QPushButton*>(QStringLiteral("colourNone"));
      EXPECT_EQ(none != nullptr, offered);
      if (none) return QTest::mouseClick(none, Qt::LeftButton);
      QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    ui::EditorAnswer answer = ui::RunOutsideEditor(editor, "255");
    EXPECT_EQ(answer.accepted, offered) << editor;
    EXPECT_EQ(answer.value, offered ? "none" : "") << editor;
  }
}

// The answer is five lines: the family, then size, weight, italic and charset, each with its
// label. They are compared with the font the dialog held just before Return, not with fixed
// values, because the fonts installed differ between machines.
TEST_F(CommonDialogsTest, the_font_editor_answers_the_family_size_weight_italic_and_charset) {
  QFont picked;
  WhenShown<QFontDialog>([&](QFontDialog& dialog) {
    // The family list is the first list view found in the dialog. value(0) gives null when there
    // is none, which the assertion then reports.
    QListView* families = dialog.findChildren<QListView*>().value(0);
    ASSERT_NE(families, nullptr);
    families->setFocus();
    // End moves to the last family, so the answer comes from a choice made in the dialog, not
    // merely from the "Arial" passed in.
    QTest::keyClick(families, Qt::Key_End);
    picked = dialog.currentFont();
    QTest::keyClick(&dialog, Qt::Key_Return);
  });
  ui::EditorAnswer answer = ui::RunOutsideEditor("VxFontList", "Arial");
  EXPECT_TRUE(answer.accepted);
  EXPECT_FALSE(picked.family().isEmpty());
  const QStringList lines = QString::fromStdString(answer.value).split('\n');
  ASSERT_EQ(lines.size(), 5) << answer.value;
  EXPECT_EQ(lines[0], picked.family());
  EXPECT_EQ(lines[1], QStringLiteral("Size: %1").arg(picked.pointSizeF()));
  EXPECT_EQ(lines[2], QStringLiteral("Weight: %1").arg(static_cast<int>(picked.weight())));
  EXPECT_EQ(lines[3], picked.italic() ? "Italic: Yes" : "Italic: No");
  // Either charset passes, since which family comes last depends on the fonts installed.
  EXPECT_TRUE(lines[4] == "Charset: 0" || lines[4] == "Charset: 2") << lines[4].toStdString();
}

// A named font need not be installed. QFontInfo tells which family Qt really uses for the name,
// and the dialog must open on that one, neither bold nor italic and at the size a font made from
// the name alone has.
TEST_F(CommonDialogsTest, the_font_editor_opens_on_the_named_font_or_the_one_shown_for_it) {
  for (const char* family : {"Arial", "DejaVu Sans"}) {
    QFont offered;
    WhenShown<QFontDialog>([&](QFontDialog& dialog) {
      offered = dialog.currentFont();
      QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(ui::RunOutsideEditor("VxFontList", family).accepted);
    const QFont named{QString(family)};
    EXPECT_EQ(offered.family().toStdString(), QFontInfo(named).family().toStdString());
    EXPECT_FALSE(offered.bold()) << family;
    EXPECT_FALSE(offered.italic()) << family;
    EXPECT_EQ(offered.pointSize(), named.pointSize()) << family;
  }
}

// Datasets are grouped under their category, whatever order the lister gives: Feeders and Mains
// share one heading though Poles is listed between them. Entering another Location replaces the
// whole tree. Opening a dataset answers the Location and its name joined by a backslash.
TEST_F(CommonDialogsTest, the_catalog_browser_lists_the_geodatabases_datasets_by_category) {
  QTemporaryDir folder;
  const std::string network = folder.filePath("network.gdb").toStdString();
  const std::string water = folder.filePath("water.gdb").toStdString();
  // What the browser's caller lists for a geodatabase: two categories for one, one for the other.
  const ui::ItemLister lister = [&](const std::string& place) {
    if (place == network)
      return std::vector<ui::ListedItem>{
          {"Schematic Dataset", "Feeders"}, {"Table", "Poles"}, {"Schematic Dataset", "Mains"}};
    if (place == water) return std::vector<ui::ListedItem>{{"Schematic Dataset", "Pipes"}};
    return std::vector<ui::ListedItem>{};
  };
  std::vector<QStringList> shown;
  WhenShown<QDialog>([&](QDialog& dialog) {
    auto* location = dialog.findChild<QLineEdit*>(QStringLiteral("catalogLocation"));
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("catalogName"));
    auto* datasets = dialog.findChild<QTreeWidget*>(QStringLiteral("catalogDatasets"));
    ASSERT_TRUE(location && name && datasets);
    // Flattens the tree to text, with two spaces before a dataset and none before a category, so a
    // single comparison checks both order and nesting.
    const auto rows = [datasets] {
      QStringList texts;
      for (QTreeWidgetItemIterator it(datasets); *it; ++it)
        texts << QString((*it)->parent() ? "  " : "") + (*it)->text(0);
      return texts;
    };
    shown.push_back(rows());
    SaveGrab(dialog, "catalog_browser_datasets");
    // Another geodatabase typed: its datasets replace the first's.
    Type(*location, QString::fromStdString(water));
    shown.push_back(rows());
    Type(*location, QString::fromStdString(network));
    // A click on a dataset names it; a double click opens it.
    QTreeWidgetItem* mains = datasets->findItems("Mains", Qt::MatchExactly | Qt::MatchRecursive)[0];
    const QRect box = datasets->visualItemRect(mains);
    QTest::mouseClick(datasets->viewport(), Qt::LeftButton, {}, box.center());
    EXPECT_EQ(name->text(), "Mains");
    QTest::mouseDClick(datasets->viewport(), Qt::LeftButton, {}, box.center());
  });
  ui::EditorAnswer answer = ui::RunOutsideEditor(
      "CatalogBrowseDialog",
      "Title: Open\nButton: Open\nStart: " + network + "\nFilters: \nMultiple: No\nGeodatabase: No",
      0, lister);
  // Stops here if the callback left early, as the lines below index both entries.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0],
            (QStringList{"Schematic Dataset", "  Feeders", "  Mains", "Table", "  Poles"}));
  EXPECT_EQ(shown[1], (QStringList{"Schematic Dataset", "  Pipes"}));
  EXPECT_TRUE(answer.accepted);
  EXPECT_EQ(answer.value, network + "\\Mains");
}

// A connection string is split into rows, edited and put together again. The Data Source holds a
// semicolon and quotes, so it stands in quotes with the inner ones doubled; the table shows it
// plain and the answer quotes it again. The space before Password is dropped, and the empty last
// row adds nothing to the answer.
TEST_F(CommonDialogsTest, the_data_link_dialog_edits_the_connections_properties) {
  std::vector<QString> names;
  WhenShown<QDialog>([&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Data Link Properties");
    auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("dataLinkProperties"));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 4);  // three properties and an empty row
    // The second column holds line edits placed in the cells, not table items, so values are read
    // through the cell widget. The cast is unchecked: the row must have one.
    const auto value = [table](int row) {
      return static_cast<QLineEdit*>(table->cellWidget(row, 1));
    };
    for (int row = 0; row < 3; ++row) names.push_back(table->item(row, 0)->text());
    EXPECT_EQ(value(0)->text(), "C:\\a;b \"q\".mdb");
    // The password's row hides its text, while the answer below still carries the password
    // unchanged.
    EXPECT_EQ(value(1)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(value(2)->echoMode(), QLineEdit::Normal);
    SaveGrab(dialog, "data_link_properties");
    Type(*value(2), "Share Deny None");
    // Naming the empty row makes it a fourth property and adds a new empty row beneath it, so the
    // count goes from 4 to 5.
    table->item(3, 0)->setText("Persist Security Info");
    ASSERT_EQ(table->rowCount(), 5);
    value(3)->setText("False");
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
      if (button->text() == "OK") QTest::mouseClick(button, Qt::LeftButton);
  });
  ui::EditorAnswer answer = ui::RunOutsideEditor(
      "DataLinks", "Data Source=\"C:\\a;b \"\"q\"\".mdb\"; Password=secret;Mode=Read");
  EXPECT_EQ(names, (std::vector<QString>{"Data Source", "Password", "Mode"}));
  EXPECT_TRUE(answer.accepted);
  EXPECT_EQ(answer.value,
            "Data Source=\"C:\\a;b \"\"q\"\".mdb\";Password=secret;Mode=Share Deny None;"
            "Persist Security Info=False");
}

// Each value comes with a callback that takes the changed text. One of the two fields is edited:
// OK must call back once, with "Levels", and Escape not at all. The untouched "Slope" is not
// handed back in either case.
TEST_F(CommonDialogsTest, the_attribute_editors_keep_the_values_a_person_changed_on_ok) {
  struct Case {
    const char* editor;
    bool ok;
  };
  for (const Case& c : {Case{"VxQueryEditor", true}, Case{"VxQueryEditorFunction", true},
                        Case{"VxQueryEditor", false}}) {
    std::vector<std::string> kept;
    ui::EditorInputs inputs;
    inputs.values = {{"Function Name", "Slope", [&](const std::string& t) { kept.push_back(t); }},
                     {"Attribute Set", "Flows", [&](const std::string& t) { kept.push_back(t); }}};
    QStringList shown;
    WhenShown<QDialog>([&](QDialog& dialog) {
      for (const char* name : {"Function Name", "Attribute Set"}) {
        // Each field's line edit carries the label of its value as object name, spaces included.
        auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(edit, nullptr) << name;
        shown << edit->text();
      }
      dialog.findChild<QLineEdit*>(QStringLiteral("Attribute Set"))->setText("Levels");
      if (std::string(c.editor) == "VxQueryEditorFunction") SaveGrab(dialog, "attribute_editor");
      QTest::keyClick(&dialog, c.ok ? Qt::Key_Return : Qt::Key_Escape);
    });
    ui::EditorAnswer answer = ui::RunOutsideEditor(c.editor, "Flow", 0, inputs);
    EXPECT_EQ(shown, (QStringList{"Slope", "Flows"})) << c.editor;
    EXPECT_EQ(answer.accepted, c.ok) << c.editor;
    // Only the changed value is kept, and only on OK.
    EXPECT_EQ(kept, c.ok ? std::vector<std::string>{"Levels"} : std::vector<std::string>{})
        << c.editor;
    EXPECT_TRUE(ui::Records().editors.back().byPerson);
  }
}

// Three calls share one window callback. The first is answered by it with "Pump"; in the second it
// returns nullopt and the colour dialog opens in its place; the third is answered by the script,
// so the count stays at 2.
TEST_F(CommonDialogsTest, the_callers_own_window_answers_before_the_displays_dialog) {
  int opened = 0;
  ui::EditorInputs inputs;
  inputs.window = [&](ui::WindowHandle owner) -> std::optional<ui::EditorAnswer> {
    ++opened;
    // The owner handle given to RunOutsideEditor must reach the callback unchanged, so that the
    // window can open over it.
    EXPECT_EQ(owner, 0x42);
    if (opened == 2) return std::nullopt;  // it cannot open: the display's dialog asks
    return ui::EditorAnswer{true, "Pump", {}};
  };
  EXPECT_EQ(ui::RunOutsideEditor("VxSymbolEditor", "Pump", 0x42, inputs).value, "Pump");
  EXPECT_TRUE(ui::Records().editors.back().byPerson);
  WhenShown<QColorDialog>([](QColorDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
  EXPECT_FALSE(ui::RunOutsideEditor("ColorChooser", "255", 0x42, inputs).accepted);
  EXPECT_EQ(opened, 2);
  // A scripted answer comes first; the window does not open.
  ui::Script().QueueEditorAnswer({false, "", {}});
  EXPECT_FALSE(ui::RunOutsideEditor("VxSymbolEditor", "Pump", 0x42, inputs).accepted);
  EXPECT_EQ(opened, 2);
}

// The options arrive as one "Name: value" line each: the title, the button's caption and the
// starting Location are read back from the dialog. The typed name is joined to that Location with
// a backslash in the answer.
TEST_F(CommonDialogsTest, the_catalog_browser_answers_a_geodatabase_and_a_dataset) {
  WhenShown<QDialog>([](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Choose a dataset");
    auto* location = dialog.findChild<QLineEdit*>(QStringLiteral("catalogLocation"));
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("catalogName"));
    ASSERT_TRUE(location && name);
    EXPECT_EQ(location->text(), "/data/start.gdb");
    QTest::keyClicks(name, "Network");
    SaveGrab(dialog, "catalog_browser");
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
      if (button->text() == "Open") QTest::mouseClick(button, Qt::LeftButton);
  });
  ui::EditorAnswer answer = ui::RunOutsideEditor(
      "CatalogBrowseDialog",
      "Title: Choose a dataset\nButton: Open\nStart: /data/start.gdb\nFilters: \nMultiple: No");
  EXPECT_TRUE(answer.accepted);
  EXPECT_EQ(answer.value, "/data/start.gdb\\Network");
}

// Open pressed with something lacking must keep the dialog up and show a reason, a different one
// for each gap. Once the dataset's name is given, the same button accepts.
TEST_F(CommonDialogsTest, the_catalog_browser_says_what_is_missing_and_stays_open) {
  std::vector<std::string> said;
  WhenShown<QDialog>([&said](QDialog& dialog) {
    auto* location = dialog.findChild<QLineEdit*>(QStringLiteral("catalogLocation"));
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("catalogName"));
    auto* problem = dialog.findChild<QLabel*>(QStringLiteral("catalogProblem"));
    ASSERT_TRUE(location && name && problem);
    QPushButton* open = nullptr;
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
      if (button->text() == "Open") open = button;
    ASSERT_NE(open, nullptr);
    // Nothing given, then a geodatabase without the dataset this browser must name.
    for (const char* typed : {"", "/data/start.gdb"}) {
      // setText leaves the field's editingFinished signal unsent, so the reason read here comes
      // from pressing Open and not from leaving the field.
      location->setText(typed);
      QTest::mouseClick(open, Qt::LeftButton);
      EXPECT_TRUE(dialog.isVisible()) << typed;
      EXPECT_TRUE(problem->isVisible()) << typed;
      said.push_back(problem->text().toStdString());
    }
    // After the second refusal the focus stands in the name field, where the person has to go on
    // typing.
    EXPECT_EQ(dialog.focusWidget(), name);
    SaveGrab(dialog, "catalog_browser_no_name");
    QTest::keyClicks(name, "Network");
    QTest::mouseClick(open, Qt::LeftButton);
  });
  ui::EditorAnswer answer = ui::RunOutsideEditor(
      "CatalogBrowseDialog",
      "Title: Choose a dataset\nButton: Open\nStart: \nFilters: Schematic Datasets\n"
      "Multiple: No\nGeodatabase: No");
  ASSERT_EQ(said.size(), 2u);
  EXPECT_NE(said[0].find("geodatabase file"), std::string::npos) << said[0];
  EXPECT_NE(said[1].find("name of a dataset"), std::string::npos) << said[1];
  EXPECT_TRUE(answer.accepted);
  EXPECT_EQ(answer.value, "/data/start.gdb\\Network");
}

TEST_F(CommonDialogsTest, the_catalog_browser_offers_a_new_dataset_only_where_one_may_be_made) {
  for (const bool creatable : {false, true}) {
    SCOPED_TRACE(creatable ? "New: Yes" : "New: No");
    // Starts at the wrong value, so the check below fails if the callback did not run. The check
    // box exists in both cases, and what differs is whether it is visible.
    bool offered = !creatable;
    WhenShown<QDialog>([&](QDialog& dialog) {
      auto* fresh = dialog.findChild<QCheckBox*>(QStringLiteral("catalogNew"));
      ASSERT_NE(fresh, nullptr);
      offered = fresh->isVisible();
      SaveGrab(dialog, creatable ? "catalog_browser_new" : "catalog_browser_no_new");
      dialog.reject();
    });
    ui::RunOutsideEditor("CatalogBrowseDialog",
                         std::string("Title: Import\nButton: Import\nStart: \nFilters: Tables\n"
                                     "Multiple: Yes\nGeodatabase: No\nNew: ") +
                             (creatable ? "Yes" : "No"));
    EXPECT_EQ(offered, creatable);
  }
}

// A Location whose datasets cannot be listed (the password prompt cancelled) says why at once,
// also once Open is pressed without a name; a Location listed again clears it.
TEST_F(CommonDialogsTest, the_catalog_browser_says_at_once_why_a_location_lists_nothing) {
  // Three outcomes by Location: the login throws, an empty place lists nothing, and any other
  // lists one dataset. The text thrown is what the browser must show after "Nothing listed: ".
  const ui::ItemLister lister = [](const std::string& place) {
    if (place.find("USER=ann") != std::string::npos)
      throw std::runtime_error("fe_sendauth: no password supplied");
    if (place.empty()) return std::vector<ui::ListedItem>{};
    return std::vector<ui::ListedItem>{{"Schematic Dataset", "Feeders"}};
  };
  std::vector<std::string> said;
  int listed = -1;
  WhenShown<QDialog>([&](QDialog& dialog) {
    auto* location = dialog.findChild<QLineEdit*>(QStringLiteral("catalogLocation"));
    auto* datasets = dialog.findChild<QTreeWidget*>(QStringLiteral("catalogDatasets"));
    auto* problem = dialog.findChild<QLabel*>(QStringLiteral("catalogProblem"));
    ASSERT_TRUE(location && datasets && problem);
    // Return both lists the Location and presses Open.
    Type(*location, QStringLiteral("HOST=127.0.0.1;DATABASE=gis;USER=ann"));
    EXPECT_TRUE(dialog.isVisible());
    said.push_back(problem->isVisible() ? problem->text().toStdString() : "");
    EXPECT_EQ(datasets->topLevelItemCount(), 0);
    SaveGrab(dialog, "catalog_browser_nothing_listed");
    Type(*location, QStringLiteral("/data/start.gdb"));
    // Return also presses Open, and with no name given the label may then show that reason
    // instead. Only a text that begins with "Nothing" speaks of the listing, so any other counts
    // here as cleared.
    said.push_back(problem->isVisible() && problem->text().startsWith("Nothing")
                       ? problem->text().toStdString()
                       : "");
    listed = datasets->topLevelItemCount();
    dialog.reject();
  });
  ui::RunOutsideEditor(
      "CatalogBrowseDialog",
      "Title: Open\nButton: Open\nStart: \nFilters: \nMultiple: No\nGeodatabase: No", 0, lister);
  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(said[0], "Nothing listed: fe_sendauth: no password supplied");
  EXPECT_EQ(said[1], "");
  // One top-level row: the category, with Feeders beneath it. The starting -1 would show that the
  // callback did not get this far.
  EXPECT_EQ(listed, 1);
}

// With New dataset checked, a geodatabase file yet to be made is no fault to say; without it,
// or for a server's Location, the reason stands. Which Location is a file is the caller's rule:
// the browser took any holding "=" for a server's, "./a=b.gpkg" too.
TEST_F(CommonDialogsTest, the_catalog_browser_says_nothing_of_a_new_datasets_file_yet_to_be_made) {
  ui::EditorInputs inputs;
  // Throws for every place, so whether a reason shows depends on the check box and on namesFile
  // alone.
  inputs.lister = [](const std::string& place) -> std::vector<ui::ListedItem> {
    throw std::runtime_error("The geodatabase '" + place + "' does not exist");
  };
  // Tells files from servers by the start of the text: "./a=b.gpkg" holds an equals sign and is
  // still a file, while "HOST=..." is not.
  inputs.namesFile = [](const std::string& place) { return !place.starts_with("HOST="); };
  std::vector<std::string> said;
  WhenShown<QDialog>([&](QDialog& dialog) {
    auto* location = dialog.findChild<QLineEdit*>(QStringLiteral("catalogLocation"));
    auto* fresh = dialog.findChild<QCheckBox*>(QStringLiteral("catalogNew"));
    auto* problem = dialog.findChild<QLabel*>(QStringLiteral("catalogProblem"));
    ASSERT_TRUE(location && fresh && problem);
    const auto shown = [problem] { return problem->isVisible() ? Said(*problem) : std::string(); };
    location->setText(QStringLiteral("/nowhere/new.gdb"));
    // Sends the signal a person causes by leaving the field. Return would also press Open, which
    // could put another reason in the label.
    emit location->editingFinished();
    said.push_back(shown());
    // Checking the box must clear the reason at once, with no change of Location. The server's
    // Location then brings one back while the box is still checked, and the odd file name clears
    // it again.
    fresh->setChecked(true);
    said.push_back(shown());
    location->setText(QStringLiteral("HOST=127.0.0.1;DATABASE=gis"));
    emit location->editingFinished();
    said.push_back(shown());
    location->setText(QStringLiteral("./a=b.gpkg"));
    emit location->editingFinished();
    said.push_back(shown());
    dialog.reject();
  });
  ui::RunOutsideEditor("CatalogBrowseDialog",
                       "Title: Open\nButton: Open\nStart: \nFilters: \nMultiple: No\n"
                       "Geodatabase: No\nNew: Yes",
                       0, inputs);
  ASSERT_EQ(said.size(), 4u);
  EXPECT_EQ(said[0], "Nothing listed: The geodatabase '/nowhere/new.gdb' does not exist");
  EXPECT_EQ(said[1], "");
  EXPECT_EQ(said[2],
            "Nothing listed: The geodatabase 'HOST=127.0.0.1;DATABASE=gis' does not exist");
  EXPECT_EQ(said[3], "");
}

// Return on the Location lists it again, unchanged (a login declined is asked for again);
// leaving it unchanged does not. A long reason wraps inside the dialog.
TEST_F(CommonDialogsTest, the_catalog_browser_lists_a_location_again_on_return) {
  // Counts calls of the lister. The first Return gives 1, so Return and the finished edit together
  // list once, and opening on an empty Start did not list. A second Return gives 2, and leaving
  // the field unchanged keeps it at 2.
  int listings = 0;
  const ui::ItemLister lister = [&listings](const std::string&) -> std::vector<ui::ListedItem> {
    ++listings;
    throw std::runtime_error(
        "Could not log in to the PostgreSQL server at 127.0.0.1:5432 "
        "(database 'gis') as user 'ann': fe_sendauth: no password supplied");
  };
  std::vector<int> counted;
  int widthBefore = 0;
  int widthAfter = 0;
  WhenShown<QDialog>([&](QDialog& dialog) {
    auto* location = dialog.findChild<QLineEdit*>(QStringLiteral("catalogLocation"));
    ASSERT_NE(location, nullptr);
    widthBefore = dialog.width();
    Type(*location, QStringLiteral("HOST=127.0.0.1;DATABASE=gis;USER=ann"));
    counted.push_back(listings);
    QTest::keyClick(location, Qt::Key_Return);
    counted.push_back(listings);
    // Losing the focus finishes the edit as well, but the text has not changed since it was last
    // listed.
    location->clearFocus();
    counted.push_back(listings);
    widthAfter = dialog.width();
    dialog.reject();
  });
  ui::RunOutsideEditor(
      "CatalogBrowseDialog",
      "Title: Open\nButton: Open\nStart: \nFilters: \nMultiple: No\nGeodatabase: No", 0, lister);
  EXPECT_EQ(counted, (std::vector<int>{1, 2, 2}));
  // The long reason has to wrap within the width the dialog opened with instead of widening it.
  EXPECT_EQ(widthAfter, widthBefore);
}

TEST_F(CommonDialogsTest, a_password_asked_while_listing_gives_the_catalog_browser_back) {
  // The lister of a server geodatabase asks for the login's password in the toolkit's prompt.
  const ui::ItemLister lister = [](const std::string& place) {
    if (place.empty() || ui::AskPassword("Server login", "Password for 'ann':") != "secret")
      return std::vector<ui::ListedItem>{};
    return std::vector<ui::ListedItem>{{"Schematic Dataset", "Feeders"}};
  };
  const struct {
    QString button;  // what the person clicks on the prompt, after typing "secret"
    QStringList listed;
  } cases[] = {{"OK", {"Schematic Dataset", "  Feeders"}}, {"Cancel", {}}};
  for (const auto& one : cases) {
    SCOPED_TRACE(one.button.toStdString());
    // Turns null by itself if the prompt is deleted on closing, so the later check works whether
    // the prompt was destroyed or merely hidden.
    QPointer<QWidget> prompt;
    bool promptShown = false;
    bool promptGone = false;
    bool browserOnTop = false;
    QStringList listed;
    WhenShown<QDialog>([&](QDialog& dialog) {
      auto* location = dialog.findChild<QLineEdit*>(QStringLiteral("catalogLocation"));
      auto* datasets = dialog.findChild<QTreeWidget*>(QStringLiteral("catalogDatasets"));
      ASSERT_TRUE(location && datasets);
      // Queued before Type, because Type does not return until the prompt has closed. The timer
      // fires in the prompt's own event loop.
      QTimer::singleShot(0, [&] {
        prompt = QApplication::activeModalWidget();
        // If the browser itself is still the active modal window, no prompt came up, and typing
        // would go to the wrong dialog.
        promptShown = prompt && prompt != &dialog;
        if (!promptShown) return;
        if (auto* box = prompt->findChild<QLineEdit*>()) QTest::keyClicks(box, "secret");
        for (QPushButton* button : prompt->findChildren<QPushButton*>())
          if (button->text() == one.button) QTest::mouseClick(button, Qt::LeftButton);
      });
      Type(*location, QStringLiteral("HOST=127.0.0.1;DATABASE=gis;USER=ann"));
      promptGone = !prompt || !prompt->isVisible();
      browserOnTop = QApplication::activeModalWidget() == &dialog;
      for (QTreeWidgetItemIterator it(datasets); *it; ++it)
        listed << QString((*it)->parent() ? "  " : "") + (*it)->text(0);
      // Closed from here, so that a browser left behind the prompt does not hold the test.
      dialog.reject();
    });
    ui::RunOutsideEditor(
        "CatalogBrowseDialog",
        "Title: Open\nButton: Open\nStart: \nFilters: \nMultiple: No\nGeodatabase: No", 0, lister);
    EXPECT_TRUE(promptShown);
    EXPECT_TRUE(promptGone);
    EXPECT_TRUE(browserOnTop);
    EXPECT_EQ(listed, one.listed);
  }
}

// A wrapped reason broke a path after its "'/"; it breaks at spaces only, wherever the path falls
// on the line.
TEST_F(CommonDialogsTest, the_catalog_browser_wraps_a_reason_at_its_spaces_only) {
  // Text put before the reason to move the path along the line. The lister holds it by reference,
  // so each listing uses its value at that moment.
  std::string lead;
  const ui::ItemLister lister = [&lead](const std::string&) -> std::vector<ui::ListedItem> {
    throw std::runtime_error(lead +
                             "the geodatabase '/home/ann/projects/water-network/feeders.gdb'" +
                             " could not be opened: the file is not a database");
  };
  std::vector<std::string> brokenAt;
  WhenShown<QDialog>([&](QDialog& dialog) {
    auto* location = dialog.findChild<QLineEdit*>(QStringLiteral("catalogLocation"));
    auto* problem = dialog.findChild<QLabel*>(QStringLiteral("catalogProblem"));
    ASSERT_TRUE(location && problem);
    // Sixteen leads, 0 to 45 characters long in steps of three, with a space at every fourth
    // place: six characters give "xxx xx". The path thus meets the line's end at different points.
    // The Location is the same each time, which works because Return lists it again unchanged.
    for (int words = 0; words < 16; ++words) {
      lead = std::string(static_cast<size_t>(words) * 3, 'x');
      for (size_t at = 3; at < lead.size(); at += 4) lead[at] = ' ';
      Type(*location, QStringLiteral("/data/feeders.gdb"));
      // The label's lines, as it lays them out.
      QTextLayout layout(problem->text(), problem->font());
      QTextOption option;
      option.setWrapMode(QTextOption::WordWrap);
      layout.setTextOption(option);
      layout.beginLayout();
      for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the next line is created, as it decides where this one ends
        // and the next begins.
        line.setLineWidth(problem->contentsRect().width());
        const int start = line.textStart();
        // A later line must follow a space. If the character before it is anything else, a word
        // was split, and the text up to the break is kept, without its joiners, to show where.
        if (start > 0 && !problem->text()[start - 1].isSpace())
          brokenAt.push_back(problem->text().left(start).remove(QChar(0x2060)).toStdString());
      }
      layout.endLayout();
    }
    dialog.reject();
  });
  ui::RunOutsideEditor(
      "CatalogBrowseDialog",
      "Title: Open\nButton: Open\nStart: \nFilters: \nMultiple: No\nGeodatabase: No", 0, lister);
  EXPECT_EQ(brokenAt, std::vector<std::string>{});
}

// A reason too wide for the dialog widens it about its centre, over its owner, on the screen.
TEST_F(CommonDialogsTest, the_catalog_browser_keeps_its_centre_as_a_long_reason_widens_it) {
  // The reason repeats the Location, so a long path typed there makes a long reason.
  const ui::ItemLister lister = [](const std::string& place) -> std::vector<ui::ListedItem> {
    throw std::runtime_error("The geodatabase '" + place + "' does not exist");
  };
  QRect before, after;
  WhenShown<QDialog>([&](QDialog& dialog) {
    auto* location = dialog.findChild<QLineEdit*>(QStringLiteral("catalogLocation"));
    ASSERT_NE(location, nullptr);
    before = dialog.frameGeometry();
    Type(*location, QStringLiteral("/home/ann/projects/water-network/feeders/2026/"
                                   "survey-of-the-north/network.gdb"));
    // Lets the pending layout and resize take place before the new frame is measured.
    QApplication::processEvents();
    after = dialog.frameGeometry();
    dialog.reject();
  });
  ui::RunOutsideEditor(
      "CatalogBrowseDialog",
      "Title: Open\nButton: Open\nStart: \nFilters: \nMultiple: No\nGeodatabase: No", 0, lister);
  ASSERT_GT(after.width(), before.width());
  // A condition on the test, not on the browser: the widened dialog must fit on the screen about
  // the old centre. With a centre at 400 and a new width of 600 its left edge would be at 100;
  // were that off the screen, the centre could not be kept.
  ASSERT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(
      QRect(QPoint(before.center().x() - after.width() / 2, after.y()), after.size())))
      << "the test's path widens the dialog beyond the screen";
  // One pixel of slack, since halving an odd width rounds.
  EXPECT_NEAR(after.center().x(), before.center().x(), 1);
  EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(after));
}

// The browser's file dialog offers the geodatabases and connection files the catalog opens.
TEST_F(CommonDialogsTest, the_catalog_browsers_file_dialog_offers_geodatabases) {
  QStringList offered;
  WhenShown<QDialog>([&](QDialog& dialog) {
    // Queued from inside the browser's callback before the "..." button is clicked. The click
    // opens the file dialog and returns only when that has closed, so this second callback runs in
    // between, and the browser is closed after it.
    WhenShown<QFileDialog>([&](QFileDialog& files) {
      offered = files.nameFilters();
      files.reject();
    });
    for (QToolButton* button : dialog.findChildren<QToolButton*>())
      if (button->text() == "...") button->click();
    dialog.reject();
  });
  ui::RunOutsideEditor(
      "CatalogBrowseDialog",
      "Title: Open\nButton: Open\nStart: \nFilters: \nMultiple: No\nGeodatabase: No");
  // Checked first, as front and back need a filter to read. The combined filter comes first and is
  // the one a person is offered on opening; the one for all files comes last.
  ASSERT_EQ(offered.size(), 4);
  EXPECT_EQ(offered.front(), "Geodatabases and connection files (*.gdb *.gpkg *.sde *.odc)");
  EXPECT_EQ(offered.back(), "All Files (*)");
}

}  // namespace qt_common_dialogs
