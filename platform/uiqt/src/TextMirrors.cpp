// The text boxes: single-line (a QLineEdit) and multi-line (a QPlainTextEdit), Unicode. Keys go
// to the model, which edits the text; the widget shows the model's text, border, caret and
// selection, and the person's caret moves and selections by mouse go back to the model. The model
// counts code points with CR LF line breaks, Qt counts UTF-16 units with LF breaks.
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

#include "KeyInput.h"
#include "Mirror.h"
#include "StandardMirrors.h"
#include "ui/Constants.h"
#include "ui/TextBox.h"
#include "win/Text.h"

namespace uiqt {
namespace {

// Walks the model's text a code point at a time: the model's and Qt's positions after each.
template <class Visit>
void WalkTextPositions(const std::string& text, bool multiLine, Visit visit) {
  int32_t model = 0;
  int qt = 0;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (multiLine && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      model += 2;
      qt += 1;
      i += 2;
    } else {
      model += 1;
      qt += length == 4 ? 2 : 1;
      i += length;
    }
    if (!visit(model, qt)) return;
  }
}

int QtPositionOf(const std::string& text, bool multiLine, int32_t position) {
  int found = 0;
  WalkTextPositions(text, multiLine, [&](int32_t model, int qt) {
    if (model > position) return false;
    found = qt;
    return true;
  });
  return found;
}

int32_t ModelPositionOf(const std::string& text, bool multiLine, int position) {
  int32_t found = 0;
  WalkTextPositions(text, multiLine, [&](int32_t model, int qt) {
    if (qt > position) return false;
    found = model;
    return true;
  });
  return found;
}

QString QtTextOf(const std::string& text, bool multiLine) {
  QString shown = ToQt(text);
  if (multiLine) shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

class TextBoxMirror : public Mirror {
 public:
  TextBoxMirror(ui::Control& control, DisplayContext& context) : Mirror(control, context) {
    auto& box = static_cast<ui::TextBox&>(control);
    multiLine_ = box.MultiLine() || box.ClassName() == "VxMultiTextBox";
    if (multiLine_) {
      edit_ = new QPlainTextEdit;
      SetWidget(edit_);
      TakeKeys(edit_);
      QObject::connect(edit_, &QPlainTextEdit::cursorPositionChanged, [this] {
        const QTextCursor cursor = edit_->textCursor();
        PersonSelected(cursor.anchor(), cursor.position());
      });
      QObject::connect(edit_, &QPlainTextEdit::selectionChanged, [this] {
        const QTextCursor cursor = edit_->textCursor();
        PersonSelected(cursor.anchor(), cursor.position());
      });
    } else {
      line_ = new QLineEdit;
      SetWidget(line_);
      TakeKeys(line_);
      QObject::connect(line_, &QLineEdit::cursorPositionChanged,
                       [this](int, int) { PersonSelectedLine(); });
      QObject::connect(line_, &QLineEdit::selectionChanged, [this] { PersonSelectedLine(); });
      TakeEditedText(line_, context_, Handle(), [](ui::Control& control, const std::string& text) {
        auto& box = static_cast<ui::TextBox&>(control);
        box.SetText(text);
        // The caret after the text taken, where the person goes on.
        box.SetSelStart(static_cast<int32_t>(win::CodePointCount(text)));
      });
    }
  }

 protected:
  void SyncKind(ui::Control& control) override {
    auto& box = static_cast<ui::TextBox&>(control);
    const bool textChanged = Changed(text_, box.Text());
    const int start = QtPositionOf(text_, multiLine_, box.SelStart());
    const int end = QtPositionOf(text_, multiLine_, box.SelStart() + box.SelLength());
    if (Changed(framed_, box.BorderStyle() != 0)) {
      if (line_) {
        line_->setFrame(framed_);
        // Without a border the text starts at the box's edge, as a label's does: Qt's line edit
        // keeps 2 pixels of its own inside each side.
        const int inside = framed_ ? 0 : -2;
        line_->setTextMargins(inside, 0, inside, 0);
      }
      if (edit_) edit_->setFrameShape(framed_ ? QFrame::StyledPanel : QFrame::NoFrame);
    }
    if (line_) {
      if (textChanged) line_->setText(QtTextOf(text_, false));
      if (Changed(locked_, box.Locked())) line_->setReadOnly(locked_);
      if (Changed(maxLength_, box.MaxLength()) && maxLength_ > 0) line_->setMaxLength(maxLength_);
      if (Changed(password_, box.PasswordChar()))
        line_->setEchoMode(password_.empty() ? QLineEdit::Normal : QLineEdit::Password);
      if (line_->selectionStart() != (end > start ? start : -1) || line_->cursorPosition() != end)
        line_->setSelection(start, end - start);
      return;
    }
    if (textChanged) {
      // A new text keeps the view where the person scrolled it.
      const int scrolled = edit_->verticalScrollBar()->value();
      edit_->setPlainText(QtTextOf(text_, true));
      edit_->verticalScrollBar()->setValue(scrolled);
    }
    if (Changed(locked_, box.Locked())) edit_->setReadOnly(locked_);
    if (Changed(scrollBars_, box.ScrollBars())) {
      edit_->setVerticalScrollBarPolicy(scrollBars_ & ui::vbVertical ? Qt::ScrollBarAlwaysOn
                                                                     : Qt::ScrollBarAlwaysOff);
      edit_->setHorizontalScrollBarPolicy(scrollBars_ & ui::vbHorizontal ? Qt::ScrollBarAlwaysOn
                                                                         : Qt::ScrollBarAlwaysOff);
      edit_->setLineWrapMode(scrollBars_ & ui::vbHorizontal ? QPlainTextEdit::NoWrap
                                                            : QPlainTextEdit::WidgetWidth);
    }
    QTextCursor cursor = edit_->textCursor();
    if (cursor.anchor() != start || cursor.position() != end) {
      cursor.setPosition(start);
      cursor.setPosition(end, QTextCursor::KeepAnchor);
      edit_->setTextCursor(cursor);
    }
  }

 private:
  void PersonSelectedLine() {
    const int start = line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
    const int length = line_->hasSelectedText() ? line_->selectionLength() : 0;
    // The caret sits at the end the person moved it to.
    const bool backward = line_->hasSelectedText() && line_->cursorPosition() == start;
    PersonSelected(backward ? start + length : start, backward ? start : start + length);
  }
  void PersonSelected(int anchor, int position) {
    if (Syncing()) return;
    const int32_t from = ModelPositionOf(text_, multiLine_, std::min(anchor, position));
    const int32_t to = ModelPositionOf(text_, multiLine_, std::max(anchor, position));
    Queue([from, to](ui::Control& control) {
      auto& box = static_cast<ui::TextBox&>(control);
      if (box.SelStart() == from && box.SelLength() == to - from) return;
      box.UserFocus();
      box.SetSelStart(from);
      box.SetSelLength(to - from);
    });
  }

  bool multiLine_ = false;
  QLineEdit* line_ = nullptr;
  QPlainTextEdit* edit_ = nullptr;
  std::string text_ = "\x01";
  bool locked_ = false;
  bool framed_ = true;
  int16_t scrollBars_ = -1;
  int32_t maxLength_ = 0;
  std::string password_;
};

}  // namespace

void AddTextMirrors(MirrorRegistry& registry) {
  for (const char* kind : {"TextBox", "VxTextBox", "VxMultiTextBox"})
    registry.Add(kind, MakeMirror<TextBoxMirror>);
}

}  // namespace uiqt
