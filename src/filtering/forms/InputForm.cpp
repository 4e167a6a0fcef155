/*
 * Runs a one-line text prompt whose edit has its key presses judged by chipinput::KeyAction before
 * Qt handles them. The event filter reduces a key to one character and then lets it pass, puts in
 * a blank, submits or swallows it. Cancelled is set to true at each show and the OK handler sets
 * it to false, so a caller tests it after the modal run. The shared pointer behind frmInput() is
 * null until SetFrmInput is called.
 */
#include "InputForm.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "unt_ChipCodeModel.h"

namespace {
TfrmInput* gInput = nullptr;
}

TfrmInput* frmInput() {
  return gInput;
}
void SetFrmInput(TfrmInput* form) {
  gInput = form;
}

TfrmInput::TfrmInput(QWidget* parent) : TfrmBase(parent) {
  setObjectName("frmInput");
  setWindowTitle("输入");
  auto* lay = new QVBoxLayout(this);
  lblInfo = new QLabel(QString::fromUtf8(chipinput::DefaultPrompt), this);
  lblInfo->setObjectName("lblInfo");
  lblInfo->setWordWrap(true);
  lay->addWidget(lblInfo);
  edtVal = new QLineEdit(this);
  edtVal->setObjectName("edtVal");
  edtVal->setMinimumWidth(360);
  edtVal->installEventFilter(this);
  lay->addWidget(edtVal);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  btnOK = new QPushButton("确定(&O)", this);
  btnOK->setObjectName("btnOK");
  btnCancel = new QPushButton("取消(&C)", this);
  btnCancel->setObjectName("btnCancel");
  for (QPushButton* b : {btnOK, btnCancel}) {
    // An auto-default button would be pressed by Enter in the dialog; with this off, Enter in the
    // edit is left to the event filter.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  lay->addLayout(buttons);
  connect(btnOK, &QPushButton::clicked, this, [this] {
    Cancelled = false;
    accept();
  });
  connect(btnCancel, &QPushButton::clicked, this, [this] {
    Cancelled = true;
    reject();
  });
}

void TfrmInput::SetInfo(const std::string& text) {
  lblInfo->setText(QString::fromStdString(text));
}

void TfrmInput::SetValue(const std::string& text) {
  edtVal->setText(QString::fromStdString(text).trimmed());
  edtVal->selectAll();
}

std::string TfrmInput::GetValue() const {
  return chipinput::GetValue(edtVal->text().toStdString());
}

void TfrmInput::showEvent(QShowEvent* e) {
  TfrmBase::showEvent(e);
  // Reset here so that closing by Esc or the window frame counts as cancelled, even after an
  // earlier OK.
  Cancelled = true;
  edtVal->setFocus();
}

void TfrmInput::done(int r) {
  TfrmBase::done(r);
  // A caller that wants false must therefore set it before each run.
  EnterSubmits = true;
}

bool TfrmInput::eventFilter(QObject* watched, QEvent* event) {
  if (watched != edtVal || event->type() != QEvent::KeyPress) return TfrmBase::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  char c = 0;
  // Enter and Backspace are tested before the modifiers, so Ctrl+Enter is treated as Enter. A
  // character from 0x80 up becomes 0x7f, so KeyAction sees "é" and "中" as the same key.
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
    c = chipinput::KeyEnter;
  else if (key->key() == Qt::Key_Backspace)
    c = chipinput::KeyBackspace;
  else if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
    return false;  // the edit's own shortcuts (Ctrl+V, Ctrl+X, Ctrl+C, Ctrl+Z, Ctrl+A)
  else if (key->text().size() == 1 && key->text()[0].unicode() >= 0x20)
    c = key->text()[0].unicode() < 0x80 ? static_cast<char>(key->text()[0].unicode()) : '\x7f';
  else
    return false;  // moving keys and the like
  switch (chipinput::KeyAction(edtVal->text().toStdString(), c, EnterSubmits)) {
    case chipinput::TKeyAction::Pass:
      return false;
    case chipinput::TKeyAction::Blank:
      // insert replaces selected text, and returning true keeps the typed character itself out of
      // the edit.
      edtVal->insert(" ");
      return true;
    case chipinput::TKeyAction::Submit:
      // Goes through the button so that its handler clears Cancelled before accepting.
      btnOK->click();
      return true;
    case chipinput::TKeyAction::Drop:
      return true;
  }
  return true;
}
