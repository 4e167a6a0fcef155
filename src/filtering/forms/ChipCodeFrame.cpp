/*
 * Shows a bet as one row of controls per position and keeps them in step with FModel, which holds
 * the chosen digits. Clicks, row buttons and calls from outside change the model first and then
 * redraw through ShowModel; typing goes the other way, from the edit into the model by
 * EditChanged, and recolours the digit labels of that row. UserChanged is reached only from
 * handlers of the controls, which keeps calls from code silent. AddRows creates the controls and
 * BindCodeControls then collects them by name into the public vectors that the other methods
 * index.
 */
#include "ChipCodeFrame.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <exception>

#include "ChipAssistantForm.h"
#include "LotteryDM.h"
#include "NamedControls.h"
#include "WindowOwner.h"
#include "unt_ShareFunc.h"

namespace {
constexpr int CodeSize = 18;
constexpr const char* RowProperty = "Tag";  // the position of a row's control

// A widget without the property gives 0, which is no position, as positions count from 1.
int PosOf(const QObject* o) {
  return o->property(RowProperty).toInt();
}
}  // namespace

TCodeLabel::TCodeLabel(int pos, int digit, QWidget* parent)
    : TClickLabel(QString::number(digit), parent), FPos(pos), FDigit(digit) {
  // The digit is padded to two places so the name can be split again: position 3, digit 7 is
  // "lblCode307".
  setObjectName(QString("lblCode%1%2").arg(pos).arg(digit, 2, 10, QChar('0')));
  setProperty(RowProperty, pos);
  setAlignment(Qt::AlignCenter);
  setFixedSize(CodeSize, CodeSize);
  setAutoFillBackground(true);
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  setCursor(Qt::PointingHandCursor);
  SetChosen(false);
}

void TCodeLabel::SetChosen(bool chosen) {
  FChosen = chosen;
  QPalette pal = palette();
  // Only the Window role is overwritten, so the Button colour stays in the palette and unchoosing
  // can restore the face from it. The fill shows because the constructor turns autoFillBackground
  // on.
  pal.setColor(QPalette::Window, chosen ? QColor(255, 0, 255) : pal.color(QPalette::Button));
  setPalette(pal);
}

TfraChipCode::TfraChipCode(QWidget* parent) : TfraBase(parent) {
  setObjectName("fraChipCode");
  FGrid = new QGridLayout(this);
  FGrid->setContentsMargins(4, 4, 4, 4);
  FGrid->setHorizontalSpacing(2);
  FGrid->setVerticalSpacing(3);
  AddRows(TChipCodeModel::MinRows);
  ShowModel();
}

void TfraChipCode::AddRows(int rows) {
  // Starts after the rows already bound, so a repeated call adds just the missing ones and a
  // smaller count adds none. Rows are never removed; SetLotteryInfo hides the surplus.
  for (int pos = static_cast<int>(edtChip.size()) + 1; pos <= rows; ++pos) {
    const int row = pos - 1;
    auto* bit = new QLabel(QString("第%1位").arg(pos), this);
    bit->setObjectName(QString("lblBit%1").arg(pos));
    bit->setProperty(RowProperty, pos);
    FGrid->addWidget(bit, row, 0);
    for (int d = 0; d <= 9; ++d) {
      auto* code = new TCodeLabel(pos, d, this);
      connect(code, &TCodeLabel::clicked, this, [this, code] {
        FModel.ToggleDigit(code->Pos(), code->Digit());
        ShowModel();
        UserChanged();
      });
      FGrid->addWidget(code, row, 1 + d);
    }
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString("edtChip%1").arg(pos));
    edit->setProperty(RowProperty, pos);
    edit->setMinimumWidth(90);
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textChanged, this, [this, pos](const QString& t) { EditChanged(pos, t); });
    // textEdited fires for the user's edits but not for setText, unlike textChanged above, so it
    // alone reports a user change.
    connect(edit, &QLineEdit::textEdited, this, [this] { UserChanged(); });
    FGrid->addWidget(edit, row, 11);

    struct TButtonDef {
      const char* Name;
      const char* Text;
      const char* Hint;
      void (TfraChipCode::*Run)(int);
    };
    static const TButtonDef defs[] = {{"btnSelectAll", "全", "全选", &TfraChipCode::SelectPos},
                                      {"btnClear", "清", "清除", &TfraChipCode::ClearPos},
                                      {"btnRandom", "机", "机选", &TfraChipCode::RandomPick},
                                      {"btnSmartSelect", "智", "智能选号", &TfraChipCode::SmartSelect},
                                      {"btnChipStat", "图", "号码走势", &TfraChipCode::ShowCodeChart}};
    int col = 12;
    for (const auto& def : defs) {
      auto* b = new QToolButton(this);
      b->setObjectName(QString("%1%2").arg(def.Name).arg(pos));
      b->setProperty(RowProperty, pos);
      b->setText(def.Text);
      b->setToolTip(def.Hint);
      b->setAutoRaise(true);
      const auto run = def.Run;
      connect(b, &QToolButton::clicked, this, [this, run, pos] {
        // Comparing the code before and after keeps ChipChanged quiet when nothing changed: 图 only
        // opens a chart, and a random pick can give the same digits again.
        const std::string before = FModel.Code(pos);
        (this->*run)(pos);
        if (FModel.Code(pos) != before) UserChanged();
      });
      FGrid->addWidget(b, row, col++);
    }
  }
  // Must follow the loop: ShowModel and the next AddRows count rows by edtChip, which is filled
  // here.
  BindCodeControls();
}

void TfraChipCode::BindCodeControls() {
  lblCode.clear();
  for (TCodeLabel* l : findChildren<TCodeLabel*>()) {
    if (!l->objectName().startsWith("lblCode")) continue;
    // Reverses the name built in TCodeLabel: "lblCode307" gives 307, so position 307 / 100 = 3 and
    // digit 307 % 100 = 7. A name without a number gives 0 and is skipped below.
    const int number = l->objectName().mid(7).toInt();
    const int pos = number / 100, digit = number % 100;
    if (pos < 1 || digit > 9) continue;
    // New rows start with null pointers, so a digit without a label stays null; the users of
    // lblCode test for that.
    if (lblCode.size() < static_cast<std::size_t>(pos)) lblCode.resize(static_cast<std::size_t>(pos), {});
    lblCode[pos - 1][digit] = l;
  }
  qorui::BindByName(this, "edtChip", edtChip);
  qorui::BindByName(this, "lblBit", lblBit);
  qorui::BindByName(this, "btnSelectAll", btnSelectAll);
  qorui::BindByName(this, "btnClear", btnClear);
  qorui::BindByName(this, "btnRandom", btnRandom);
  qorui::BindByName(this, "btnSmartSelect", btnSmartSelect);
  qorui::BindByName(this, "btnChipStat", btnChipStat);
}

void TfraChipCode::SetLotteryInfo(const TLotteryInfo& info) {
  FModel.SetLotteryInfo(info);
  AddRows(FModel.RowCount());
  // Shows or hides whole rows by their position, digit labels included. The loop after it must
  // come second, since it hides the digits outside the range that this one has just shown.
  for (QWidget* w : findChildren<QWidget*>()) {
    const int pos = PosOf(w);
    if (pos > 0) w->setVisible(FModel.IsPosVisible(pos));
  }
  for (std::size_t row = 0; row < lblCode.size(); ++row)
    for (int d = 0; d <= 9; ++d)
      if (lblCode[row][d]) lblCode[row][d]->setVisible(FModel.IsVisible(static_cast<int>(row) + 1, d));
  ShowModel();
}

void TfraChipCode::SetChipText(const std::string& text) {
  FModel.SetChipText(text);
  ShowModel();
}

void TfraChipCode::MarkCodes(const std::string& compound, bool listed) {
  FModel.MarkCodes(compound, listed);
  ShowModel();
}

void TfraChipCode::SelectAllCodes(bool on) {
  FModel.SelectAllCodes(on);
  ShowModel();
}

void TfraChipCode::DropInvalid() {
  FModel.DropInvalid();
  ShowModel();
}

void TfraChipCode::SelectPos(int pos) {
  FModel.SelectPos(pos);
  ShowModel();
}

void TfraChipCode::ClearPos(int pos) {
  FModel.ClearPos(pos);
  ShowModel();
}

void TfraChipCode::RandomPick(int pos) {
  FModel.RandomPick(pos, qor::ProgramRandom());
  ShowModel();
}

// Replaces the position's digits with the source's pick. Without a source, or for a hidden
// position, nothing happens; if the pick throws, SetCode is not reached, so the old digits stay
// and the user sees the message.
void TfraChipCode::SmartSelect(int pos) {
  IDrawSource* source = DrawSource ? DrawSource : dmLottery;
  if (!source || !FModel.IsPosVisible(pos)) return;
  try {
    const auto& info = FModel.LotteryInfo();
    FModel.SetCode(pos,
                   source->GoldenPick(info.LotteryID, pos, FModel.RangeSize(pos), 3, "1,3,5", 30, QorCtx().CurIssue));
  } catch (const std::exception& e) {
    TShareFunc::ShowWarning(e.what());
    return;
  }
  ShowModel();
}

void TfraChipCode::ShowCodeChart(int pos) {
  // Rows share one assistant, so 图 on another row switches the chart in the same window.
  TfrmChipAssistant* a = TfrmChipAssistant::Open();
  qorui::ShowOwned(a, this);
  a->ShowCodeChart(pos);
}

void TfraChipCode::ShowModel() {
  for (int pos = 1; pos <= static_cast<int>(edtChip.size()); ++pos) {
    QLineEdit* e = edtChip[pos - 1];
    const QString text = QString::fromStdString(FModel.Code(pos));
    // Equal text is left alone because setText would move the cursor to the end. The blocker stops
    // textChanged from sending the model's own text back through EditChanged.
    if (e->text() != text) {
      const QSignalBlocker block(e);
      e->setText(text);
    }
    for (int d = 0; d <= 9; ++d)
      if (TCodeLabel* l = lblCode[pos - 1][d]) l->setEnabled(FModel.IsEnabled(pos, d));
    ColourCodes(pos);
  }
}

void TfraChipCode::ColourCodes(int pos) {
  if (pos < 1 || pos > static_cast<int>(lblCode.size())) return;
  for (int d = 0; d <= 9; ++d)
    if (TCodeLabel* l = lblCode[pos - 1][d]) l->SetChosen(FModel.IsChosen(pos, d));
}

// Recolours without calling ShowModel, so the edit is not rewritten while the user types in it.
void TfraChipCode::EditChanged(int pos, const QString& text) {
  FModel.SetCode(pos, text.toStdString());
  ColourCodes(pos);
}

void TfraChipCode::UserChanged() {
  emit ChipChanged();
}

bool TfraChipCode::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // Control characters and Ctrl, Alt or Meta combinations skip the check, which leaves editing
    // keys and shortcuts such as paste working.
    if (plain && text.size() == 1 && text[0].unicode() >= 0x20 && key->key() != Qt::Key_Backspace) {
      const char16_t c = text[0].unicode();
      // Returning true swallows the key before the edit sees it. Characters above 0x7f, such as a
      // full-width digit, are refused first, so the cast to char gets ASCII only.
      if (c > 0x7f || !FModel.AcceptKey(PosOf(watched), static_cast<char>(c))) return true;
    }
  }
  return TfraBase::eventFilter(watched, event);
}
