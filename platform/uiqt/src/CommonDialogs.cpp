// The common dialogs a person answers where no script does: the message box, the open and save
// file dialogs, the folder browser and the outside editors that stand for the colour, font and
// catalog dialogs. Qt's own dialogs are used (not the platform's native ones), so they look and
// behave alike everywhere and tests can reach their widgets.
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <charconv>
#include <map>
#include <sstream>

#include "Mirror.h"
#include "ui/MessageBox.h"
#include "ui/Recorder.h"
#include "uiqt/QtDisplay.h"

namespace uiqt {
namespace {

QString MessageButtonText(int16_t answer) {
  switch (answer) {
    case ui::vbOK:
      return QStringLiteral("OK");
    case ui::vbCancel:
      return QStringLiteral("Cancel");
    case ui::vbAbort:
      return QStringLiteral("&Abort");
    case ui::vbRetry:
      return QStringLiteral("&Retry");
    case ui::vbIgnore:
      return QStringLiteral("&Ignore");
    case ui::vbYes:
      return QStringLiteral("&Yes");
    default:
      return QStringLiteral("&No");
  }
}

QMessageBox::Icon MessageIcon(int32_t icon) {
  switch (icon) {
    case ui::vbCritical:
      return QMessageBox::Critical;
    case ui::vbQuestion:
      return QMessageBox::Question;
    case ui::vbExclamation:
      return QMessageBox::Warning;
    case ui::vbInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

// The outside editors a person answers here, by the name their callers ask for.
enum class EditorDialog { Colour, Font, Catalog };
const std::map<std::string, EditorDialog, std::less<>>& EditorDialogs() {
  static const std::map<std::string, EditorDialog, std::less<>> dialogs = {
      {"ColorChooser", EditorDialog::Colour},         {"QwColorButton", EditorDialog::Colour},
      {"VxColorDialog", EditorDialog::Colour},        {"VxFontList", EditorDialog::Font},
      {"CatalogBrowseDialog", EditorDialog::Catalog},
  };
  return dialogs;
}

// Colours travel as the platform's decimal 0x00BBGGRR value; "none" or "" is no colour.
std::optional<QColor> ColourOfText(const std::string& text) {
  long value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || value < 0) return std::nullopt;
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

std::string TextOfColour(const QColor& colour) {
  return std::to_string(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
}

ui::EditorAnswer AskColourOfPerson(const std::string& subject, QWidget* parent) {
  QColorDialog dialog(ColourOfText(subject).value_or(Qt::white), parent);
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  ui::EditorAnswer answer;
  answer.accepted = dialog.exec() == QDialog::Accepted;
  if (answer.accepted) answer.value = TextOfColour(dialog.selectedColor());
  return answer;
}

ui::EditorAnswer AskFontOfPerson(const std::string& subject, QWidget* parent) {
  QFontDialog dialog(parent);
  dialog.setOption(QFontDialog::DontUseNativeDialog);
  if (!subject.empty()) dialog.setCurrentFont(QFont(ToQt(subject)));
  ui::EditorAnswer answer;
  answer.accepted = dialog.exec() == QDialog::Accepted;
  if (answer.accepted) answer.value = FromQt(dialog.selectedFont().family());
  return answer;
}

// The catalog browser's request: "Title: ...", "Button: ...", "Start: ..." lines.
std::map<std::string, std::string> CatalogRequestLines(const std::string& subject) {
  std::map<std::string, std::string> lines;
  std::istringstream in(subject);
  for (std::string line; std::getline(in, line);) {
    const size_t colon = line.find(": ");
    if (colon != std::string::npos) lines[line.substr(0, colon)] = line.substr(colon + 2);
  }
  return lines;
}

// A geodatabase (a file) and, optionally, one dataset in it by name; the answer is the catalog
// path "<geodatabase>\<name>", or the geodatabase alone. "New dataset" asks the catalog for a
// new, empty dataset of that name (its file may be new too): the answer is "New: <path>".
ui::EditorAnswer AskCatalogOfPerson(const std::string& subject, QWidget* parent) {
  std::map<std::string, std::string> request = CatalogRequestLines(subject);
  QDialog dialog(parent);
  dialog.setWindowTitle(ToQt(request["Title"].empty() ? "Browse" : request["Title"]));
  auto* location = new QLineEdit(ToQt(request["Start"]));
  location->setObjectName(QStringLiteral("catalogLocation"));
  auto* browse = new QToolButton;
  browse->setText(QStringLiteral("..."));
  auto* name = new QLineEdit;
  name->setObjectName(QStringLiteral("catalogName"));
  auto* row = new QHBoxLayout;
  row->addWidget(location, 1);
  row->addWidget(browse);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  if (!request["Button"].empty())
    buttons->button(QDialogButtonBox::Ok)->setText(ToQt(request["Button"]));
  auto* form = new QFormLayout(&dialog);
  auto* locationLabel = new QLabel(QStringLiteral("&Location:"));
  locationLabel->setBuddy(location);
  form->addRow(locationLabel, row);
  form->addRow(QStringLiteral("&Name:"), name);
  auto* fresh = new QCheckBox(QStringLiteral("Ne&w dataset (in a new or existing geodatabase)"));
  fresh->setObjectName(QStringLiteral("catalogNew"));
  form->addRow(fresh);
  // What keeps OK from answering is said here, and the dialog stays open.
  auto* problem = new QLabel;
  problem->setObjectName(QStringLiteral("catalogProblem"));
  problem->setStyleSheet(QStringLiteral("color: #b00000"));
  problem->hide();
  form->addRow(problem);
  form->addRow(buttons);
  const bool datasetNeeded = request["Geodatabase"] == "No";
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&, datasetNeeded] {
    QLineEdit* missing = nullptr;
    if (location->text().trimmed().isEmpty()) {
      problem->setText(QStringLiteral("Choose a geodatabase file under Location."));
      missing = location;
    } else if (datasetNeeded && name->text().trimmed().isEmpty()) {
      problem->setText(QStringLiteral("Type the name of a dataset of the geodatabase under Name."));
      missing = name;
    }
    if (!missing) return dialog.accept();
    problem->show();
    missing->setFocus();
  });
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  QObject::connect(browse, &QToolButton::clicked, &dialog, [&] {
    QFileDialog files(&dialog, dialog.windowTitle(), location->text());
    files.setOption(QFileDialog::DontUseNativeDialog);
    // A new dataset's geodatabase may be a file yet to be made.
    if (fresh->isChecked()) {
      files.setAcceptMode(QFileDialog::AcceptSave);
      files.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
      files.setFileMode(QFileDialog::ExistingFile);
    }
    if (files.exec() == QDialog::Accepted && !files.selectedFiles().isEmpty())
      location->setText(QDir::toNativeSeparators(files.selectedFiles().front()));
  });
  ui::EditorAnswer answer;
  answer.accepted = dialog.exec() == QDialog::Accepted && !location->text().trimmed().isEmpty();
  if (answer.accepted) {
    answer.value = FromQt(location->text().trimmed());
    if (!name->text().trimmed().isEmpty()) answer.value += "\\" + FromQt(name->text().trimmed());
    if (fresh->isChecked()) answer.value.insert(0, "New: ");
  }
  return answer;
}

// The window the dialog belongs to: the owner's when it is shown, else the active one.
QWidget* DialogParentOf(const QtDisplay& display, ui::WindowHandle owner) {
  if (QWidget* widget = owner ? display.WidgetFor(owner) : nullptr) return widget->window();
  return QApplication::activeWindow();
}

}  // namespace

std::optional<int16_t> QtDisplay::AskMessageBox(const ui::MessageBoxRecord& box) {
  Sync();
  QMessageBox message(MessageIcon(box.icon), ToQt(box.title), ToQt(box.prompt),
                      QMessageBox::NoButton, DialogParentOf(*this, box.owner));
  std::map<QAbstractButton*, int16_t> answers;
  const std::vector<int16_t> buttons = ui::MessageBoxButtons(box.buttons);
  for (size_t i = 0; i < buttons.size(); ++i) {
    const int16_t answer = buttons[i];
    const auto role = answer == ui::vbCancel                         ? QMessageBox::RejectRole
                      : answer == ui::vbNo || answer == ui::vbIgnore ? QMessageBox::NoRole
                                                                     : QMessageBox::AcceptRole;
    QPushButton* button = message.addButton(MessageButtonText(answer), role);
    answers[button] = answer;
    if (static_cast<int16_t>(i + 1) == box.defaultButton) message.setDefaultButton(button);
    // Escape closes only a box with a Cancel button or a single button, as in the model.
    if (answer == ui::vbCancel || buttons.size() == 1) message.setEscapeButton(button);
  }
  message.exec();
  auto found = answers.find(message.clickedButton());
  if (found == answers.end()) return std::nullopt;
  return found->second;
}

std::optional<std::optional<std::string>> QtDisplay::AskOpenFile(
    const ui::OpenFileRequest& request) {
  Sync();
  QStringList filters;
  for (const ui::FileFilter& filter : request.filters) {
    const bool namesPattern = filter.description.find('(') != std::string::npos;
    filters << ToQt(namesPattern ? filter.description
                                 : filter.description + " (" + filter.pattern + ")");
  }
  QFileDialog dialog(DialogParentOf(*this, request.owner), ToQt(request.title),
                     ToQt(request.initialDirectory));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilters(filters);
  if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
    dialog.selectNameFilter(filters.at(request.filterIndex - 1));
  if (!request.fileName.empty()) dialog.selectFile(ToQt(request.fileName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::optional<std::string>();
  return std::optional<std::string>(FromQt(dialog.selectedFiles().front()));
}

std::optional<win::FolderBrowseAnswer> QtDisplay::AskFolder(
    const win::FolderBrowseRequest& request) {
  Sync();
  QFileDialog dialog(DialogParentOf(*this, request.owner), ToQt(request.title));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  dialog.setFileMode(QFileDialog::Directory);
  win::FolderBrowseAnswer answer;
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
    answer.kind = win::FolderBrowseAnswer::Kind::Folder;
    answer.path = FromQt(QDir::toNativeSeparators(dialog.selectedFiles().front()));
  }
  return answer;
}

std::optional<ui::EditorAnswer> QtDisplay::AskEditor(const std::string& editor,
                                                     const std::string& subject,
                                                     ui::WindowHandle owner) {
  auto found = EditorDialogs().find(editor);
  if (found == EditorDialogs().end()) return std::nullopt;
  Sync();
  QWidget* parent = DialogParentOf(*this, owner);
  switch (found->second) {
    case EditorDialog::Colour:
      return AskColourOfPerson(subject, parent);
    case EditorDialog::Font:
      return AskFontOfPerson(subject, parent);
    case EditorDialog::Catalog:
      return AskCatalogOfPerson(subject, parent);
  }
  return std::nullopt;
}

}  // namespace uiqt
