/*
 * Takes one recommended bet from the user. The OK handler passes the typed text to CheckMDChip,
 * which either stores the normalised bet in FChip and lets the dialog close, or returns an error
 * text that is shown while the dialog stays open.
 */
#include "untOpenMD.h"

#include <QBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>

#include "unt_ShareFunc.h"

std::string CheckMDChip(const std::string& text, std::string& bet) {
  bet.clear();
  if (text.empty()) return "请输入媒体推荐投注！";
  const std::string wrong = "您输入的投注复式不正确！请重新输入。";
  if (text.find(',') == std::string::npos) {
    // Only the length is tested here; the digits-only rule comes from the input field's validator.
    if (text.size() != 7) return wrong;
    bet = text;
    return {};
  }
  std::string out;
  int groups = 0;
  size_t from = 0;
  // Runs once more than there are commas, as the text after the last one is a group too:
  // 112,3,4,5,6,7,8 has 6 commas, gives 7 groups and becomes 12,3,4,5,6,7,8.
  while (true) {
    const size_t comma = text.find(',', from);
    const std::string group = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    std::string distinct;
    for (char c : group)
      if (distinct.find(c) == std::string::npos) distinct += c;
    if (groups++) out += ',';
    out += distinct;
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  if (groups != 7) return wrong;
  bet = out;
  return {};
}

TfrmInputMDChip::TfrmInputMDChip(QWidget* parent) : TfrmBase(parent) {
  setObjectName("frmInputMDChip");
  setWindowTitle("输入媒体推荐投注");
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(new QLabel("请输入媒体推荐投注（单式如 1234567，复式如 12,3,4,5,6,7,8）：", this));
  edtInput = new QLineEdit(this);
  edtInput->setObjectName("edtInput");
  // Digits and "," only.
  edtInput->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9,]*"), edtInput));
  lay->addWidget(edtInput);
  auto* row = new QHBoxLayout;
  btnOK = new QPushButton("确  定", this);
  btnOK->setObjectName("btnOK");
  btnCancel = new QPushButton("取  消", this);
  btnCancel->setObjectName("btnCancel");
  row->addStretch();
  row->addWidget(btnOK);
  row->addWidget(btnCancel);
  lay->addLayout(row);
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmInputMDChip::btnOKClick() {
  // A refused text leaves FChip empty, because the check clears it first.
  const std::string error = CheckMDChip(edtInput->text().toStdString(), FChip);
  if (error.empty()) {
    accept();
    return;
  }
  TShareFunc::ShowWarning(error);
  if (!edtInput->text().isEmpty()) edtInput->clear();
}
