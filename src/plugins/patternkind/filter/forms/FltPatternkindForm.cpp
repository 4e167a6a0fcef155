/*
 * Edits one condition line: a name, the class-0 digits of seven positions and the patterns to
 * drop. BuildItem writes the controls as name|digits|patterns and ShowItem reads such a line back.
 * The class-1 boxes are never edited or saved; they follow the class-0 boxes through a signal.
 * RunPatternkindDialog loads the filter's text into the form, runs it and stores the text back
 * unless the user cancelled.
 */
#include "FltPatternkindForm.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QValidator>

#include "unt_PatternkindFilter.h"
#include "unt_ShareFunc.h"

namespace {

// Digits only, each at most once.
class TClassDigits : public QValidator {
 public:
  using QValidator::QValidator;
  // Refuses a character whose first occurrence lies earlier: in 0220 the second 2 sits at index 2
  // but is found at index 1. Empty text is acceptable and puts every digit of that position in
  // class 1.
  State validate(QString& input, int&) const override {
    for (int i = 0; i < input.size(); ++i)
      if (!input[i].isDigit() || input.indexOf(input[i]) != i) return Invalid;
    return Acceptable;
  }
};

TLotteryInfo LibLotteryInfo;

}  // namespace

TfrmFltPatternkind::TfrmFltPatternkind(QWidget* parent) : TfrmLibSupFltBase(parent) {
  setObjectName("frmFltPatternkind");
  setWindowTitle("超级码型");
  HelpContext = 1003;
  HelpBook = "qorkte.chm";

  auto* grp = new QGroupBox("过滤设置(&S)", pnlSetting);
  grp->setObjectName("grpSetting");
  pnlSetting->layout()->addWidget(grp);
  auto* lay = new QVBoxLayout(grp);

  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(new QLabel("码型名称：", grp));
  edtMxName = new QLineEdit(grp);
  edtMxName->setObjectName("edtMxName");
  edtMxName->setMaxLength(20);
  nameRow->addWidget(edtMxName);
  // Button is a reference to the member pointer, so the loop below fills btnOdd, btnLarge and
  // btnPrime themselves.
  const struct {
    QPushButton*& Button;
    const char* Name;
    const char* Caption;
    const char* Digits;
  } kinds[] = {{btnOdd, "btnOdd", "奇偶", "02468"},
               {btnLarge, "btnLarge", "大小", "01234"},
               {btnPrime, "btnPrime", "质合", "04689"}};
  for (const auto& k : kinds) {
    k.Button = new QPushButton(k.Caption, grp);
    k.Button->setObjectName(k.Name);
    // The strings are copied into the lambda because the click comes long after this local table
    // is gone.
    const QString caption = k.Caption;
    const QString digits = k.Digits;
    connect(k.Button, &QPushButton::clicked, this, [this, caption, digits] { FillClasses(caption, digits); });
    nameRow->addWidget(k.Button);
  }
  lay->addLayout(nameRow);

  auto* rows = new QGridLayout;
  for (int i = 1; i <= 7; ++i) {
    rows->addWidget(new QLabel(QString("第%1位  0：").arg(i), grp), i, 0);
    auto* c0 = new QLineEdit(grp);
    c0->setObjectName(QString("edtCode0_%1").arg(i));
    c0->setMaxLength(10);
    c0->setValidator(new TClassDigits(c0));
    // Starts with all ten digits, the complement of the empty class-0 box, since no textChanged
    // has fired yet.
    auto* c1 = new QLineEdit("0123456789", grp);
    c1->setObjectName(QString("edtCode1_%1").arg(i));
    c1->setEnabled(false);
    // Rebuilds class 1 as the digits missing from class 0, so 02468 gives 13579. With c1 as the
    // context object the connection ends when that box is destroyed.
    connect(c0, &QLineEdit::textChanged, c1, [c1](const QString& text) {
      QString rest;
      for (QChar d = '0'; d <= '9'; d = QChar(d.unicode() + 1))
        if (!text.contains(d)) rest += d;
      c1->setText(rest);
    });
    rows->addWidget(c0, i, 1);
    rows->addWidget(new QLabel("1：", grp), i, 2);
    rows->addWidget(c1, i, 3);
    // The vectors are filled in position order; BuildItem and ShowItem rely on index 0 being
    // position 1.
    edtCode0.push_back(c0);
    edtCode1.push_back(c1);
  }
  lay->addLayout(rows);

  lay->addWidget(new QLabel("选择需要删除的码型：", grp));
  lstAllMX = new TCheckGroup({}, 3, grp);
  lstAllMX->setObjectName("lstAllMX");
  QStringList patterns;
  // The row index equals the pattern's value: row 5 shows 0000101. The texts must keep seven
  // digits, because they are saved as shown and the filter reads them one bit per position.
  for (uint32_t v = 0; v < 128; ++v) patterns << QString::fromStdString(patternkind::TShareFunc::IntToBin(v, 7));
  lstAllMX->SetItems(patterns);
  // 128 rows of check boxes would make the dialog taller than a screen.
  auto* scroll = new QScrollArea(grp);
  scroll->setWidget(lstAllMX);
  scroll->setWidgetResizable(true);
  scroll->setMinimumHeight(240);
  lay->addWidget(scroll);
  auto* buttons = new QHBoxLayout;
  btnCheckAll = new QPushButton("全选", grp);
  btnCheckAll->setObjectName("btnCheckAll");
  btnUncheckAll = new QPushButton("全清", grp);
  btnUncheckAll->setObjectName("btnUncheckAll");
  btnCheckOther = new QPushButton("反选", grp);
  btnCheckOther->setObjectName("btnCheckOther");
  connect(btnCheckAll, &QPushButton::clicked, this, [this] { lstAllMX->CheckAll(true); });
  connect(btnUncheckAll, &QPushButton::clicked, this, [this] { lstAllMX->CheckAll(false); });
  connect(btnCheckOther, &QPushButton::clicked, this, [this] { lstAllMX->Invert(); });
  for (QPushButton* b : {btnCheckAll, btnUncheckAll, btnCheckOther}) buttons->addWidget(b);
  buttons->addStretch();
  lay->addLayout(buttons);

  ShowAssistButtons();
  btnHisFlt->setVisible(false);
  btnBatFltAide->setVisible(false);
}

// Puts the same digits in all seven positions; each setText also refreshes the class-1 box beside
// it through textChanged.
void TfrmFltPatternkind::FillClasses(const QString& name, const QString& digits) {
  edtMxName->setText(name);
  for (QLineEdit* e : edtCode0) e->setText(digits);
}

void TfrmFltPatternkind::FormShow() {
  TfrmLibSupFltBase::FormShow();
  // One character per position, so a test bet has at most seven. This comes after the base class's
  // FormShow so that these values stand.
  edtAChip->setMaxLength(7);
  edtAChip->setText("1234567");
}

std::unique_ptr<TFilter> TfrmFltPatternkind::CreateFilter() {
  return std::make_unique<TPatternkindFilter>();
}

// Joins the checked patterns first, so that an empty selection ends the call before any line is
// built. The preset 奇偶 with only 1010101 checked gives
// 奇偶|02468,02468,02468,02468,02468,02468,02468|1010101.
std::string TfrmFltPatternkind::BuildItem() {
  std::string patterns;
  for (int i = 0; i < lstAllMX->Count(); ++i) {
    if (!lstAllMX->Checked(i)) continue;
    if (!patterns.empty()) patterns += ',';
    patterns += lstAllMX->ItemText(i).toStdString();
  }
  if (patterns.empty()) {
    TShareFunc::ShowWarning("对不起，请选择要删除的码型！");
    return {};
  }
  std::string line = edtMxName->text().toStdString() + "|";
  // An empty box still writes its comma, which keeps the later digits at their own positions; the
  // last box is closed by the bar.
  for (size_t i = 0; i < edtCode0.size(); ++i)
    line += edtCode0[i]->text().toStdString() + (i + 1 < edtCode0.size() ? "," : "|");
  return line + patterns;
}

void TfrmFltPatternkind::ShowItem(const std::string& line) {
  std::string_view rest(line);
  const size_t bar = rest.find('|');
  // Text without a bar is no condition line and leaves the controls as they are.
  if (bar == std::string_view::npos) return;
  edtMxName->setText(QString::fromUtf8(rest.substr(0, bar)));
  rest.remove_prefix(bar + 1);
  const size_t next = rest.find('|');
  std::string_view classes = rest.substr(0, next);
  for (size_t p = 0; p < edtCode0.size() && !classes.empty(); ++p) {
    const size_t comma = classes.find(',');
    edtCode0[p]->setText(QString::fromUtf8(classes.substr(0, comma)));
    classes = comma == std::string_view::npos ? std::string_view() : classes.substr(comma + 1);
  }
  // The added commas force whole-entry matches; otherwise a listed 10101010 would also check
  // 1010101.
  const QString listed = QStringLiteral(",%1,").arg(
      QString::fromUtf8(next == std::string_view::npos ? std::string_view() : rest.substr(next + 1)));
  // Sets every box either way, so checks from the line shown before do not remain.
  for (int i = 0; i < lstAllMX->Count(); ++i)
    lstAllMX->SetChecked(i, listed.contains(QStringLiteral(",%1,").arg(lstAllMX->ItemText(i))));
}

bool RunPatternkindDialog(TPatternkindFilter& filter) {
  return qorui::RunLibDialog<TfrmFltPatternkind>([&](TfrmFltPatternkind& dlg) {
    dlg.LoadCondition(filter.FilterStr);
    dlg.setWindowTitle(QString::fromStdString(filter.Name));
    dlg.SetWrapper(filter.Wrapper.Get());
    // The host wrapper can be absent, and then no lottery record is fetched.
    if (filter.Wrapper) {
      // Kept as the library's record; nothing reads it further.
      filter.Wrapper->GetLotteryInfo(LibLotteryInfo);
    }
    dlg.exec();
    // The filter's text changes only here, so a cancelled dialog leaves the old conditions in
    // place.
    if (!dlg.Cancelled) filter.FilterStr = dlg.GetCondition();
  });
}
