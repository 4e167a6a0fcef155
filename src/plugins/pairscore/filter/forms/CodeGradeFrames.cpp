/*
 * Distributes a pool of codes over numbered score levels and converts the result to and from text.
 * A click on a level opens a picker offering the pool plus that level's own codes; when it is
 * accepted, the level takes the choice and the pool is recomputed. The pool is kept only as text
 * in edtCode0 and parsed on demand, while the levels' codes are kept in FCodes. Code lists must be
 * ascending because membership is tested by binary search. The concrete frames supply the code
 * range, the shown levels and the picker.
 */
#include "CodeGradeFrames.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <algorithm>

#include "unt_ShareFunc.h"
#include "unt_TextUtil.h"

namespace {

const QColor SkyBlue(0xA6, 0xCA, 0xF0);

QString Two(int code) {
  return QString::asprintf("%02d", code);
}

// The background colour is painted only with autoFillBackground on. The unmarked colour comes from
// the style's standard palette, since the widget's own palette may still hold the blue of an
// earlier call.
void Fill(QWidget* w, bool marked) {
  w->setAutoFillBackground(true);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, marked ? SkyBlue : w->style()->standardPalette().color(QPalette::Button));
  w->setPalette(p);
}

}  // namespace

std::string CodeText(const TCodeList& codes) {
  std::string s;
  for (const int c : codes) {
    if (!s.empty()) s += ' ';
    s += Two(c).toStdString();
  }
  return s;
}

// Sorting and removing duplicates establishes the order the binary searches rely on: "7 x 03 7"
// gives 3, 7.
TCodeList ParseCodes(std::string_view text) {
  TCodeList codes;
  while (!text.empty()) {
    const size_t blank = text.find(' ');
    int32_t v = 0;
    if (qor::StrToInt32(text.substr(0, blank), v)) codes.push_back(v);
    text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
  }
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  return codes;
}

// ---- pickers ----

TCodePicker::TCodePicker(const QString& caption, int maxChosen, QWidget* parent) : QDialog(parent), FMax(maxChosen) {
  setWindowTitle(caption);
  // The base only creates the buttons; each derived constructor places them in its own layout.
  btnOK = new QPushButton("确定", this);
  btnOK->setObjectName("btnOK");
  btnCancel = new QPushButton("取消", this);
  btnCancel->setObjectName("btnCancel");
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TCodePicker::AddCode(int code, QWidget* parent) {
  auto* l = new TClickLabel(Two(code), parent);
  l->setObjectName(QString("lblCode%1").arg(Two(code)));
  l->setAlignment(Qt::AlignCenter);
  l->setMinimumWidth(26);
  connect(l, &TClickLabel::clicked, this, [this, code] { ClickCode(code); });
  // The label must be registered before Paint, whose Codes[code] would otherwise insert a null
  // pointer. Placing the label in a layout is left to the caller.
  Codes[code] = l;
  FChosen[code] = false;
  Paint(code);
}

// Both lists must be ascending. The label's enabled state is the record of what is free, and
// IsFree reads it back. A chosen code that is not free is dropped: free 1 2 3 with chosen 2 9
// leaves only 2.
void TCodePicker::SetCodes(const TCodeList& free, const TCodeList& chosen) {
  for (auto& [code, label] : Codes) {
    label->setEnabled(std::binary_search(free.begin(), free.end(), code));
    FChosen[code] = label->isEnabled() && std::binary_search(chosen.begin(), chosen.end(), code);
    Paint(code);
  }
}

bool TCodePicker::IsChosen(int code) const {
  const auto it = FChosen.find(code);
  return it != FChosen.end() && it->second;
}

bool TCodePicker::IsFree(int code) const {
  const auto it = Codes.find(code);
  return it != Codes.end() && it->second->isEnabled();
}

// The map iterates by key, so the result is ascending, as SetLevelCodes needs it.
TCodeList TCodePicker::Chosen() const {
  TCodeList codes;
  for (const auto& [code, on] : FChosen)
    if (on && IsFree(code)) codes.push_back(code);
  return codes;
}

std::string TCodePicker::ChosenText() const {
  return CodeText(Chosen());
}

void TCodePicker::ClickCode(int code) {
  if (!IsFree(code)) return;
  if (IsChosen(code)) {
    FChosen[code] = false;
  } else {
    // The limit is tested only when adding, so a code can still be unchosen once the maximum is
    // reached.
    if (static_cast<int>(Chosen().size()) >= FMax) {
      TShareFunc::ShowInfo("对不起，您最多只能选择 " + std::to_string(FMax) + " 个号码！");
      return;
    }
    FChosen[code] = true;
  }
  Paint(code);
}

void TCodePicker::Paint(int code) {
  Fill(Codes[code], IsChosen(code));
}

TfrmSelectTwo::TfrmSelectTwo(QWidget* parent) : TCodePicker("选择二码", 99, parent) {
  setObjectName("frmSelectTwo");
  auto* lay = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  for (int c = 0; c <= 99; ++c) {
    AddCode(c, this);
    // Tens give the row and units the column: 47 sits in row 4, column 7.
    grid->addWidget(Codes[c], c / 10, c % 10);
  }
  lay->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  lay->addLayout(buttons);
}

TfrmSelectBall::TfrmSelectBall(int posCount, QWidget* parent) : TCodePicker("选号", 69, parent) {
  setObjectName("frmSelectBall");
  auto* lay = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  for (int row = 1; row <= 7; ++row) {
    auto* name = new QLabel(QString("第%1位").arg(row), this);
    grid->addWidget(name, row, 0);
    name->setVisible(row <= posCount);
    for (int d = 0; d <= 9; ++d) {
      // The tens digit is the position and the units digit the number: 35 is digit 5 at position
      // 3. Rows past posCount are created too, but hidden.
      const int c = 10 * row + d;
      AddCode(c, this);
      grid->addWidget(Codes[c], row, d + 1);
      Codes[c]->setVisible(row <= posCount);
    }
  }
  lay->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  lay->addLayout(buttons);
}

// ---- frames ----

TCodeGradeFrame::TCodeGradeFrame(int levels, QWidget* parent) : QWidget(parent), FCodes(static_cast<size_t>(levels)) {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  edtCode0 = new QLineEdit(this);
  edtCode0->setObjectName("edtCode0");
  edtCode0->setReadOnly(true);
  lay->addWidget(edtCode0);
  auto* grid = new QGridLayout;
  for (int i = 1; i <= levels; ++i) {
    auto* l = new TClickLabel(Two(i), this);
    l->setObjectName(QString("lblCode%1").arg(i));
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(28);
    // Levels count from 1 while FCodes and lblCode count from 0, hence the level - 1 in the index
    // expressions. i is captured by value because the loop variable is gone when the click
    // arrives.
    connect(l, &TClickLabel::clicked, this, [this, i] { LevelClick(i); });
    grid->addWidget(l, (i - 1) / 10, (i - 1) % 10);
    lblCode.push_back(l);
  }
  lay->addLayout(grid);
}

void TCodeGradeFrame::SetPool(const TCodeList& pool) {
  const QString text = QString::fromStdString(CodeText(pool));
  edtCode0->setText(text);
  edtCode0->setToolTip(text);
}

// Reads the level's stored codes, so FCodes has to be updated before the call.
void TCodeGradeFrame::Paint(int level) {
  TClickLabel* l = lblCode[static_cast<size_t>(level - 1)];
  const TCodeList& codes = LevelCodes(level);
  l->setToolTip(QString::fromStdString(CodeText(codes)));
  Fill(l, !codes.empty());
}

void TCodeGradeFrame::Reset(const TCodeList& pool, int shownLevels) {
  for (size_t i = 0; i < FCodes.size(); ++i) {
    // Hidden levels are cleared as well, so no code stays behind in a level the user cannot reach.
    FCodes[i].clear();
    lblCode[i]->setVisible(static_cast<int>(i) < shownLevels);
    Paint(static_cast<int>(i) + 1);
  }
  SetPool(pool);
}

std::string TCodeGradeFrame::GetText() const {
  std::string s = "0=" + edtCode0->text().toStdString();
  for (size_t i = 0; i < FCodes.size(); ++i)
    if (!lblCode[i]->isHidden()) {
      s += ',';
      s += std::to_string(i + 1);
      s += '=';
      s += CodeText(FCodes[i]);
    }
  return s;
}

// All levels are emptied first, so a level the text does not mention ends up without codes.
// Entries without "=" or a numeric level, and levels out of range, are skipped; if a level occurs
// twice, the last entry counts.
void TCodeGradeFrame::SetText(std::string_view text) {
  for (size_t i = 0; i < FCodes.size(); ++i) {
    FCodes[i].clear();
    Paint(static_cast<int>(i) + 1);
  }
  TCodeList pool;
  while (!text.empty()) {
    const size_t comma = text.find(',');
    const std::string_view entry = qor::TrimView(text.substr(0, comma));
    // The text advances before the entry is examined, so the continue below cannot repeat the same
    // entry.
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    const size_t eq = entry.find('=');
    int32_t level = 0;
    if (eq == std::string_view::npos || !qor::StrToInt32(entry.substr(0, eq), level)) continue;
    const TCodeList codes = ParseCodes(entry.substr(eq + 1));
    if (level == 0) {
      pool = codes;
    } else if (level >= 1 && level <= static_cast<int32_t>(FCodes.size())) {
      FCodes[static_cast<size_t>(level - 1)] = codes;
      Paint(level);
    }
  }
  SetPool(pool);
}

TCodeList TCodeGradeFrame::FreeCodes(int level) const {
  TCodeList free = Pool();
  const TCodeList& own = LevelCodes(level);
  free.insert(free.end(), own.begin(), own.end());
  std::sort(free.begin(), free.end());
  free.erase(std::unique(free.begin(), free.end()), free.end());
  return free;
}

void TCodeGradeFrame::SetLevelCodes(int level, const TCodeList& chosen) {
  // The free codes must be taken before the level is overwritten, or codes the user removed would
  // be lost. With pool 05 and level codes 01 02, choosing 02 05 returns 01 to the pool.
  TCodeList free = FreeCodes(level);
  FCodes[static_cast<size_t>(level - 1)] = chosen;
  Paint(level);
  std::erase_if(free, [&](int code) {
    return std::any_of(FCodes.begin(), FCodes.end(),
                       [code](const TCodeList& c) { return std::binary_search(c.begin(), c.end(), code); });
  });
  SetPool(free);
}

void TCodeGradeFrame::LevelClick(int level) {
  std::unique_ptr<TCodePicker> picker = NewPicker();
  picker->SetCodes(FreeCodes(level), LevelCodes(level));
  // A cancelled picker leaves both the level and the pool as they were.
  if (picker->exec() == QDialog::Accepted) SetLevelCodes(level, picker->Chosen());
}

TTwoGradeFrame::TTwoGradeFrame(QWidget* parent) : TCodeGradeFrame(100, parent) {
  setObjectName("TwoGradeFrame");
  // Called here and not in the base constructor, where Init is still pure virtual.
  Init(0);
}

// The position count is ignored: the pairs 00 to 99 and all 100 levels apply to each lottery.
void TTwoGradeFrame::Init(int) {
  TCodeList pool(100);
  for (int c = 0; c < 100; ++c) pool[static_cast<size_t>(c)] = c;
  Reset(pool, 100);
}

std::unique_ptr<TCodePicker> TTwoGradeFrame::NewPicker() {
  return std::make_unique<TfrmSelectTwo>(this);
}

TqorCodegrade::TqorCodegrade(QWidget* parent) : TCodeGradeFrame(70, parent) {
  setObjectName("qorCodegrade");
  Init(0);
}

void TqorCodegrade::Init(int posCount) {
  // Seven is the limit because the frame has 70 levels and the picker seven rows. The count is
  // kept for NewPicker, so picker and pool cover the same positions.
  FPosCount = std::clamp(posCount, 0, 7);
  TCodeList pool;
  // Three positions give the codes 10 to 39 and 30 shown levels; zero gives an empty pool and no
  // level.
  for (int c = 10; c <= 10 * FPosCount + 9 && FPosCount > 0; ++c) pool.push_back(c);
  Reset(pool, 10 * FPosCount);
}

std::unique_ptr<TCodePicker> TqorCodegrade::NewPicker() {
  return std::make_unique<TfrmSelectBall>(FPosCount, this);
}
