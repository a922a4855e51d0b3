// The common dialogs a person answers where no script does: the message box, the open and save
// file dialogs, the folder browser and the outside editors that stand for the colour, font,
// catalog and data link dialogs and the attribute editors. Qt's own dialogs are used (not the
// platform's native ones), so they look and behave alike everywhere and tests can reach their
// widgets.
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include "Mirror.h"
#include "ui/Application.h"
#include "ui/CommonDialog.h"
#include "ui/EditorListing.h"
#include "ui/Form.h"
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
// The colour button takes "no colour"; the other colour choosers want a colour.
enum class EditorDialog { Colour, ColourOrNone, Font, Catalog, DataLinks, Values };
const std::map<std::string, EditorDialog, std::less<>>& EditorDialogs() {
  static const std::map<std::string, EditorDialog, std::less<>> dialogs = {
      {"ColorChooser", EditorDialog::Colour},
      {"QwColorButton", EditorDialog::ColourOrNone},
      {"VxColorDialog", EditorDialog::Colour},
      {"VxFontList", EditorDialog::Font},
      {"CatalogBrowseDialog", EditorDialog::Catalog},
      {"DataLinks", EditorDialog::DataLinks},
      {"VxQueryEditor", EditorDialog::Values},
      {"VxQueryEditorFunction", EditorDialog::Values},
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

// `noneAllowed`: the caller takes "none", no colour, as an answer.
ui::EditorAnswer AskColourOfPerson(const std::string& subject, QWidget* parent, bool noneAllowed) {
  QColorDialog dialog(ColourOfText(subject).value_or(Qt::white), parent);
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  bool none = false;
  auto* buttons = dialog.findChild<QDialogButtonBox*>();
  if (noneAllowed && buttons) {
    QPushButton* noColour =
        buttons->addButton(QStringLiteral("&No Color"), QDialogButtonBox::ResetRole);
    noColour->setObjectName(QStringLiteral("colourNone"));
    QObject::connect(noColour, &QPushButton::clicked, &dialog, [&] {
      none = true;
      dialog.accept();
    });
  }
  ui::EditorAnswer answer;
  answer.accepted = dialog.exec() == QDialog::Accepted;
  if (answer.accepted) answer.value = none ? "none" : TextOfColour(dialog.selectedColor());
  return answer;
}

// The platform's character set of a family: symbol fonts have their own, the rest are ANSI.
int CharacterSetOf(const QString& family) {
  constexpr int kAnsiCharset = 0;
  constexpr int kSymbolCharset = 2;
  return QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol) ? kSymbolCharset
                                                                               : kAnsiCharset;
}

// The family on the first line (what a caller that keeps a font name reads), then "Size: ",
// "Weight: " (100 to 900), "Italic: " (Yes or No) and "Charset: " lines.
ui::EditorAnswer AskFontOfPerson(const std::string& subject, QWidget* parent) {
  QFontDialog dialog(parent);
  dialog.setOption(QFontDialog::DontUseNativeDialog);
  if (!subject.empty()) {
    // A family the system lacks opens as the one shown in its place, not as the list's first,
    // and in the style the display takes for the plain font, whatever the family calls it.
    QFont font(ToQt(subject));
    const QFontInfo shown(font);
    font.setFamily(shown.family());
    font.setStyleName(shown.styleName());
    dialog.setCurrentFont(font);
  }
  ui::EditorAnswer answer;
  answer.accepted = dialog.exec() == QDialog::Accepted;
  if (!answer.accepted) return answer;
  const QFont font = dialog.selectedFont();
  std::ostringstream text;
  text << FromQt(font.family()) << "\nSize: " << font.pointSizeF()
       << "\nWeight: " << static_cast<int>(font.weight())
       << "\nItalic: " << (font.italic() ? "Yes" : "No")
       << "\nCharset: " << CharacterSetOf(font.family());
  answer.value = text.str();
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

// A reason as shown: wrapped at its spaces only. Qt would break a line after a path's '/' or
// '\\'; a word joiner after each keeps a path whole on its line.
QString WrappedAtSpaces(const QString& text) {
  constexpr QChar kWordJoiner(0x2060);
  QString shown;
  shown.reserve(text.size() + text.size() / 4);
  for (qsizetype i = 0; i < text.size(); ++i) {
    shown += text[i];
    const bool beforeWord = i + 1 < text.size() && !text[i + 1].isSpace();
    if (beforeWord && (text[i] == u'/' || text[i] == u'\\' || text[i] == u'-'))
      shown += kWordJoiner;
  }
  return shown;
}

// Says what keeps the dialog from answering (nothing: hidden); the dialog grows to hold its
// lines, about the centre it had (over its owner where it opened), whole on the screen.
void ShowProblem(QLabel& problem, const QString& text) {
  QWidget* dialog = problem.window();
  const QRect before = dialog->frameGeometry();
  const QSize sizeBefore = dialog->size();
  problem.setText(WrappedAtSpaces(text));
  problem.setVisible(!text.isEmpty());
  if (text.isEmpty() || !dialog->isVisible() || !dialog->layout()) return;
  // A path that no line holds widens the dialog to its minimum. The window system may apply a
  // new size later: it is worked out here.
  dialog->layout()->activate();
  QSize size = dialog->size().expandedTo(dialog->minimumSize());
  if (dialog->layout()->hasHeightForWidth())
    size.setHeight(std::max(size.height(), dialog->layout()->totalHeightForWidth(size.width())));
  if (size != sizeBefore) dialog->resize(size);
  const QSize frame = size + (before.size() - sizeBefore);
  if (frame != before.size()) dialog->move(PlacedOver(before, frame, dialog->screen()));
}

// The files a Location may name: geodatabases (GeoPackage files, whatever their extension the
// catalog reads them by their content) and connection files (.sde, .odc) to a server's.
QStringList GeodatabaseFileFilters() {
  return {QStringLiteral("Geodatabases and connection files (*.gdb *.gpkg *.sde *.odc)"),
          QStringLiteral("Geodatabases (*.gdb *.gpkg)"),
          QStringLiteral("Connection files (*.sde *.odc)"), QStringLiteral("All Files (*)")};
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
  // The datasets of the geodatabase under Location that may be chosen, by category.
  auto* datasets = new QTreeWidget;
  datasets->setObjectName(QStringLiteral("catalogDatasets"));
  datasets->setHeaderHidden(true);
  datasets->setMinimumHeight(160);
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
  form->addRow(datasets);
  form->addRow(QStringLiteral("&Name:"), name);
  auto* fresh = new QCheckBox(QStringLiteral("Ne&w dataset (in a new or existing geodatabase)"));
  fresh->setObjectName(QStringLiteral("catalogNew"));
  form->addRow(fresh);
  // Only where the caller may take a new dataset.
  fresh->setVisible(request["New"] != "No");
  // What keeps OK from answering is said here, and the dialog stays open.
  auto* problem = new QLabel;
  problem->setObjectName(QStringLiteral("catalogProblem"));
  problem->setStyleSheet(QStringLiteral("color: #b00000"));
  // A long reason (a server's refusal) wraps, rather than widening the dialog off the screen.
  problem->setWordWrap(true);
  problem->hide();
  form->addRow(problem);
  form->addRow(buttons);
  const bool datasetNeeded = request["Geodatabase"] == "No";
  // Why the Location's datasets could not be listed; empty when they were.
  std::string listFailure;
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&, datasetNeeded] {
    QLineEdit* missing = nullptr;
    if (location->text().trimmed().isEmpty()) {
      problem->setText(QStringLiteral("Choose a geodatabase file under Location."));
      missing = location;
    } else if (datasetNeeded && name->text().trimmed().isEmpty()) {
      // A Location that could not be listed keeps saying why: no name can be picked there.
      problem->setText(listFailure.empty()
                           ? QStringLiteral("Type the name of a dataset of the geodatabase under "
                                            "Name.")
                           : ToQt("Nothing listed: " + listFailure));
      missing = listFailure.empty() ? name : location;
    }
    if (!missing) return dialog.accept();
    ShowProblem(*problem, problem->text());
    missing->setFocus();
  });
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  // A Location that cannot be listed (a login refused, a prompt cancelled) says why at once.
  // The Location last listed.
  std::string listedPlace;
  const auto listDatasets = [datasets, location, problem, fresh, &listFailure, &listedPlace] {
    datasets->clear();
    // No Location yet: nothing to list, nothing to say.
    const std::string place = FromQt(location->text().trimmed());
    listedPlace = place;
    listFailure.clear();
    std::vector<ui::ListedItem> listed =
        place.empty() ? std::vector<ui::ListedItem>() : ui::ListEditorItems(place, listFailure);
    // A new dataset's geodatabase file may be one yet to be made: its absence is no fault.
    if (fresh->isChecked() && ui::EditorPlaceNamesFile(place) &&
        !QFileInfo::exists(location->text().trimmed()))
      listFailure.clear();
    ShowProblem(*problem,
                ToQt(listFailure.empty() ? std::string() : "Nothing listed: " + listFailure));
    std::map<std::string, QTreeWidgetItem*> categories;
    for (const ui::ListedItem& item : listed) {
      QTreeWidgetItem*& category = categories[item.category];
      if (!category) {
        category = new QTreeWidgetItem(datasets, QStringList(ToQt(item.category)));
        category->setFlags(Qt::ItemIsEnabled);
        category->setExpanded(true);
      }
      new QTreeWidgetItem(category, QStringList(ToQt(item.name)));
    }
  };
  listDatasets();
  // Return lists the Location again, also unchanged (a login declined is then asked for
  // again); leaving the box lists it when it changed.
  QObject::connect(location, &QLineEdit::returnPressed, &dialog, listDatasets);
  QObject::connect(location, &QLineEdit::editingFinished, &dialog,
                   [location, listDatasets, &listedPlace] {
                     if (FromQt(location->text().trimmed()) != listedPlace) listDatasets();
                   });
  QObject::connect(fresh, &QCheckBox::toggled, &dialog, listDatasets);
  QObject::connect(datasets, &QTreeWidget::currentItemChanged, &dialog,
                   [name](QTreeWidgetItem* current) {
                     if (current && current->parent()) name->setText(current->text(0));
                   });
  QObject::connect(datasets, &QTreeWidget::itemActivated, &dialog,
                   [buttons](QTreeWidgetItem* item) {
                     if (item->parent()) buttons->button(QDialogButtonBox::Ok)->click();
                   });
  QObject::connect(browse, &QToolButton::clicked, &dialog, [&, listDatasets] {
    QFileDialog files(&dialog, dialog.windowTitle(), location->text());
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setNameFilters(GeodatabaseFileFilters());
    // A new dataset's geodatabase may be a file yet to be made.
    if (fresh->isChecked()) {
      files.setAcceptMode(QFileDialog::AcceptSave);
      files.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
      files.setFileMode(QFileDialog::ExistingFile);
    }
    if (files.exec() == QDialog::Accepted && !files.selectedFiles().isEmpty())
      location->setText(QDir::toNativeSeparators(files.selectedFiles().front()));
    listDatasets();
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

// Where a special folder of the platform lies here: the desktop, which holds every folder, is the
// home folder; the drives are the root of the file system; the documents folder is its own
// (the home folder when there is none); another is the home folder.
QString FolderOfSpecialItem(int item) {
  const QString home = QDir::homePath();
  if (item == win::CSIDL_DRIVES) return QDir::rootPath();
  if (item != win::CSIDL_PERSONAL) return home;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QDir(documents).exists() ? documents : home;
}

bool IsInsideFolder(const QString& path, const QString& folder) {
  const QString relative = QDir(folder).relativeFilePath(path);
  return relative == QStringLiteral(".") || !relative.startsWith(QStringLiteral(".."));
}

// The "name=value" properties of a connection text, split at semicolons outside quotes; a value
// in double quotes doubles the quotes it holds, one in single quotes holds none.
std::vector<std::pair<QString, QString>> ConnectionProperties(const QString& text) {
  std::vector<std::pair<QString, QString>> properties;
  QString part;
  QChar quote;
  for (qsizetype i = 0; i <= text.size(); ++i) {
    const QChar c = i < text.size() ? text[i] : QChar(';');
    if (!quote.isNull()) {
      if (c != quote) {
        part += c;
      } else if (quote == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        part += c;
        ++i;
      } else {
        quote = QChar();
      }
    } else if ((c == '"' || c == '\'') && part.contains('=') &&
               part.section('=', 1).trimmed().isEmpty()) {
      quote = c;
    } else if (c == ';' || i == text.size()) {
      const qsizetype equals = part.indexOf('=');
      if (!part.trimmed().isEmpty())
        properties.emplace_back(equals < 0 ? part.trimmed() : part.left(equals).trimmed(),
                                equals < 0 ? QString() : part.mid(equals + 1).trimmed());
      part.clear();
    } else {
      part += c;
    }
  }
  return properties;
}

// A value that holds a separator or a quote goes in double quotes.
QString ConnectionValueText(const QString& value) {
  if (!value.contains(';') && !value.contains('"') && !value.contains('\'') &&
      value.trimmed() == value)
    return value;
  QString doubled = value;
  return '"' + doubled.replace('"', QStringLiteral("\"\"")) + '"';
}

bool IsPasswordName(const QString& name) {
  return name.contains(QStringLiteral("password"), Qt::CaseInsensitive) ||
         name.compare(QStringLiteral("PWD"), Qt::CaseInsensitive) == 0;
}

// The connection's properties, one row each, the last row empty for a new one; a password shows
// as dots. OK answers the rows as "name=value;..." text.
ui::EditorAnswer AskDataLinkOfPerson(const std::string& subject, QWidget* parent) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Data Link Properties"));
  auto* table = new QTableWidget(0, 2);
  table->setObjectName(QStringLiteral("dataLinkProperties"));
  table->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Value")});
  table->horizontalHeader()->setStretchLastSection(true);
  table->verticalHeader()->hide();
  const auto addRow = [table](const QString& name, const QString& value) {
    const int row = table->rowCount();
    table->insertRow(row);
    table->setItem(row, 0, new QTableWidgetItem(name));
    auto* edit = new QLineEdit(value);
    edit->setFrame(false);
    if (IsPasswordName(name)) edit->setEchoMode(QLineEdit::Password);
    table->setCellWidget(row, 1, edit);
  };
  for (const auto& [name, value] : ConnectionProperties(ToQt(subject))) addRow(name, value);
  addRow({}, {});
  // A name typed in the last row opens another empty one.
  QObject::connect(
      table, &QTableWidget::itemChanged, &dialog, [table, addRow](QTableWidgetItem* item) {
        if (item->column() == 0 && item->row() == table->rowCount() - 1 && !item->text().isEmpty())
          addRow({}, {});
      });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(QStringLiteral("Connection properties:")));
  layout->addWidget(table);
  layout->addWidget(buttons);
  dialog.resize(420, 280);
  ui::EditorAnswer answer;
  answer.accepted = dialog.exec() == QDialog::Accepted;
  if (!answer.accepted) return answer;
  QStringList parts;
  for (int row = 0; row < table->rowCount(); ++row) {
    const QString name = table->item(row, 0) ? table->item(row, 0)->text().trimmed() : QString();
    if (name.isEmpty()) continue;
    const QString value = static_cast<QLineEdit*>(table->cellWidget(row, 1))->text();
    parts << name + '=' + ConnectionValueText(value);
  }
  answer.value = FromQt(parts.join(';'));
  return answer;
}

// The values the caller gave (ui::EditorValues), one line each under its name. OK keeps the
// changed ones, through the answer's effect, as the caller's edits.
ui::EditorAnswer AskValuesOfPerson(const std::string& subject, QWidget* parent) {
  const std::vector<ui::EditedValue>& values = ui::EditorValues();
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Attribute Editor"));
  auto* form = new QFormLayout(&dialog);
  form->addRow(
      new QLabel(QStringLiteral("Attribute: <b>%1</b>").arg(ToQt(subject).toHtmlEscaped())));
  std::vector<QLineEdit*> edits;
  for (const ui::EditedValue& value : values) {
    auto* edit = new QLineEdit(ToQt(value.value));
    edit->setObjectName(ToQt(value.name));
    edit->setMinimumWidth(240);
    auto* label = new QLabel(ToQt("&" + value.name + ":"));
    label->setBuddy(edit);
    form->addRow(label, edit);
    edits.push_back(edit);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  ui::EditorAnswer answer;
  answer.accepted = dialog.exec() == QDialog::Accepted;
  if (!answer.accepted) return answer;
  std::vector<std::pair<std::function<void(const std::string&)>, std::string>> changes;
  for (size_t i = 0; i < values.size(); ++i) {
    const std::string text = FromQt(edits[i]->text());
    if (text != values[i].value && values[i].keep) changes.emplace_back(values[i].keep, text);
  }
  answer.effect = [changes] {
    for (const auto& [keep, text] : changes) keep(text);
  };
  return answer;
}

// The window the dialog belongs to: the owner's when it is shown, else the active one: the
// modal window on top, else the program's active form (the window system may not have made it
// active yet), else the window system's.
QWidget* DialogParentOf(const QtDisplay& display, ui::WindowHandle owner) {
  if (QWidget* widget = owner ? display.WidgetFor(owner) : nullptr) return widget->window();
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  const ui::Form* active = ui::App().ActiveForm();
  QWidget* form = active ? display.WidgetFor(active->hWnd()) : nullptr;
  if (form && form->isVisible()) return form->window();
  return QApplication::activeWindow();
}

// A message box opens over its owner by the toolkit's rule, once its text is laid out: Qt would
// centre it by the size it had before.
class MessageBoxOverOwner : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    move(PlacedOver(parentWidget() ? parentWidget()->window() : nullptr, size()));
  }
};

}  // namespace

std::optional<int16_t> QtDisplay::AskMessageBox(const ui::MessageBoxRecord& box) {
  Sync();
  MessageBoxOverOwner message(MessageIcon(box.icon), ToQt(box.title), ToQt(box.prompt),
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
  // The title asks the question; callers may start it with a line break, as the platform's
  // browser shows it above its tree.
  QFileDialog dialog(DialogParentOf(*this, request.owner), ToQt(request.title).trimmed());
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  const bool files = (request.flags & win::BIF_BROWSEINCLUDEFILES) != 0;
  dialog.setOption(QFileDialog::ShowDirsOnly, !files);
  dialog.setFileMode(files ? QFileDialog::AnyFile : QFileDialog::Directory);
  // New folders only in the new style without its "no new folder" flag.
  const bool newFolders = (request.flags & win::BIF_NEWDIALOGSTYLE) != 0 &&
                          (request.flags & win::BIF_NONEWFOLDERBUTTON) == 0;
  dialog.setOption(QFileDialog::ReadOnly, !newFolders);
  if ((request.flags & win::BIF_EDITBOX) == 0) {
    for (const char* name : {"fileNameEdit", "fileNameLabel"})
      if (auto* widget = dialog.findChild<QWidget*>(QString::fromLatin1(name))) widget->hide();
  }
  // The desktop and the drives hold every folder; another root keeps the person inside it.
  const QString root = FolderOfSpecialItem(request.root.value_or(win::CSIDL_DESKTOP));
  dialog.setDirectory(root);
  if (request.root && *request.root != win::CSIDL_DESKTOP && *request.root != win::CSIDL_DRIVES) {
    dialog.setSidebarUrls({QUrl::fromLocalFile(root)});
    QObject::connect(&dialog, &QFileDialog::directoryEntered, &dialog,
                     [&dialog, root](const QString& entered) {
                       if (!IsInsideFolder(entered, root)) dialog.setDirectory(root);
                     });
  }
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
      return AskColourOfPerson(subject, parent, false);
    case EditorDialog::ColourOrNone:
      return AskColourOfPerson(subject, parent, true);
    case EditorDialog::Font:
      return AskFontOfPerson(subject, parent);
    case EditorDialog::Catalog:
      return AskCatalogOfPerson(subject, parent);
    case EditorDialog::DataLinks:
      return AskDataLinkOfPerson(subject, parent);
    case EditorDialog::Values:
      return AskValuesOfPerson(subject, parent);
  }
  return std::nullopt;
}

}  // namespace uiqt
