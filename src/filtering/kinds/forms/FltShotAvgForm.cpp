/*
 * Edits a list of recommended bets and a decimal range for the average number of hits a bet scores
 * against them. The condition text holds the range as its first line and the list below it:
 * SetFltStr takes it apart into the two edits and Lines, GetFltStr puts it together again.
 * CheckCondition stands before GetFltStr, OK and save, so the three refuse the same input. For the
 * assistant, ItemValue measures a bet against Lines, and the range that btnHisFltClick gets back
 * goes through ReceiveRangeMessage into the edits.
 */
#include "FltShotAvgForm.h"

#include <QBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>

#include "KindDialog.h"
#include "unt_FilterDialogs.h"
#include "unt_Filter_Media.h"
#include "unt_QorResult.h"
#include "unt_ShareFunc.h"

QOR_REGISTER_FILTER_DIALOG("平均命中过滤", qorui::RunKindDialog<TfrmFltShotAvg>);

namespace {

constexpr const char* EmptyListText = "对不起，媒体推荐投注不能为空！";
constexpr const char* BadRangeText = "对不起，请输入正确的平均命中范围值！";

// The pattern lets no minus sign be typed, which keeps "-" free as the separator of the range
// line. It does match an empty text and a lone ".", so CheckCondition still has to parse both
// edits.
QLineEdit* NewFloatEdit(QWidget* parent, const char* name, const char* text) {
  auto* e = new QLineEdit(text, parent);
  e->setObjectName(name);
  // Digits and one decimal point, typed or pasted.
  e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*\\.?[0-9]*"), e));
  return e;
}

}  // namespace

TfrmFltShotAvg::TfrmFltShotAvg(QWidget* parent) : TfrmSupFltBase(parent) {
  setObjectName("frmFltShotAvg");
  setWindowTitle("平均命中过滤");
  HelpContext = 466;
  btnLoad->setText("调 出");
  btnSave->setText("保 存");
  for (QWidget* w : std::initializer_list<QWidget*>{chkCanErr, edtCanErr1, Label6, edtCanErr2}) w->setVisible(false);
  btnBatFltAide->setVisible(false);
  btnHisFlt->setVisible(true);
  QorErrHelpBtn->setVisible(true);
  // This dialog hands the assistant its own measure of the lines.
  btnHisFlt->setEnabled(static_cast<bool>(FltDlgServices().ExecuteForWindow));

  // The cast is unchecked: the base constructor must already have given pnlSetting a box layout.
  auto* box = static_cast<QBoxLayout*>(pnlSetting->layout());
  fraChipCode1 = new TfraChipCode(pnlSetting);
  fraChipCode1->setObjectName("fraChipCode1");
  fraChipCode1->SetLotteryInfo(QorCtx().CurLotteryInfo);
  box->addWidget(fraChipCode1);
  auto* codes = new QHBoxLayout;
  btnCodeAll = NewButton(pnlSetting, "btnCodeAll", "号码全选");
  btnCodeClear = NewButton(pnlSetting, "btnCodeClear", "号码全清");
  btnLoadFile = NewButton(pnlSetting, "btnLoadFile", "导入文件");
  codes->addWidget(btnCodeAll);
  codes->addWidget(btnCodeClear);
  codes->addStretch();
  codes->addWidget(btnLoadFile);
  box->addLayout(codes);
  auto* range = new QHBoxLayout;
  edtMinVal = NewFloatEdit(pnlSetting, "edtMinVal", "1.5");
  edtMaxVal = NewFloatEdit(pnlSetting, "edtMaxVal", "3.5");
  auto* lbl = new QLabel("≤以上媒体平均命中范围≤", pnlSetting);
  lbl->setObjectName("lblAvgRange");
  range->addWidget(edtMinVal);
  range->addWidget(lbl);
  range->addWidget(edtMaxVal);
  range->addStretch();
  box->addLayout(range);

  connect(btnCodeAll, &QPushButton::clicked, this, [this] { fraChipCode1->SelectAllCodes(true); });
  connect(btnCodeClear, &QPushButton::clicked, this, [this] { fraChipCode1->SelectAllCodes(false); });
  connect(btnLoadFile, &QPushButton::clicked, this, [this] { btnLoadFileClick(); });
}

bool TfrmFltShotAvg::CheckCondition() {
  if (Lines.empty()) {
    TShareFunc::ShowWarning(EmptyListText);
    return false;
  }
  // lo and hi only receive the parsed numbers; the condition is written from the text of the
  // edits, so "1.50" stays "1.50".
  double lo = 0;
  double hi = 0;
  if (!qor::ParseDecimal(edtMinVal->text().toStdString(), lo) ||
      !qor::ParseDecimal(edtMaxVal->text().toStdString(), hi)) {
    TShareFunc::ShowWarning(BadRangeText);
    return false;
  }
  return true;
}

// With the starting bounds and two bets the text is "1.5-3.5", a line break, then the two lines of
// the list.
std::string TfrmFltShotAvg::GetFltStr() {
  if (!CheckCondition()) return {};
  return edtMinVal->text().toStdString() + "-" + edtMaxVal->text().toStdString() + "\r\n" + qor::JoinLines(Lines);
}

void TfrmFltShotAvg::SetFltStr(const std::string& text) {
  Lines = qor::SplitLines(TSupFilter::DecodeLines(text));
  // A first line "1.5-3.5" is split at the dash into "1.5" and "3.5". Without a dash it counts as
  // a bet: it stays in the list and the edits keep their values.
  if (!Lines.empty()) {
    const std::string& first = Lines.front();
    if (const size_t dash = first.find('-'); dash != std::string::npos) {
      edtMinVal->setText(QString::fromStdString(first.substr(0, dash)));
      edtMaxVal->setText(QString::fromStdString(first.substr(dash + 1, 1000)));
      // The range line has to leave Lines, or ItemValue would count it as one more bet and
      // GetFltStr would write it twice.
      Lines.erase(Lines.begin());
    }
  }
  RefreshList(-1);
}

void TfrmFltShotAvg::ShowItem(const std::string& line) {
  fraChipCode1->SetChipText(line);
}

std::string TfrmFltShotAvg::BuildItem() {
  return fraChipCode1->GetChipText();
}

std::unique_ptr<TFilter> TfrmFltShotAvg::CreateFilter() {
  return std::make_unique<TShotAvgFilter>();
}

int32_t TfrmFltShotAvg::ItemValue(const std::string& bet) {
  // Guards the division below. With hits of 3, 2 and 2 over three lines the sum is 7 and the
  // answer 7 / 3 = 2.
  if (Lines.empty()) return 0;
  int64_t sum = 0;
  for (const std::string& line : Lines) sum += qor::MediaHits(bet, line);
  return static_cast<int32_t>(sum / static_cast<int64_t>(Lines.size()));
}

// "1-3" gives the bounds 1 and 3; a text without a dash, such as "2", goes into both edits and so
// means exactly that value.
void TfrmFltShotAvg::ReceiveRangeMessage(const QString& text) {
  RangeText = text.toStdString();
  const qsizetype dash = text.indexOf('-');
  const QString lo = dash < 0 ? text : text.left(dash);
  const QString hi = dash < 0 ? text : text.mid(dash + 1);
  edtMinVal->setText(lo.trimmed());
  edtMaxVal->setText(hi.trimmed());
}

void TfrmFltShotAvg::btnOKClick() {
  // A bad range keeps the dialog open, so the list is not lost with it.
  if (!CheckCondition()) return;
  TfrmSupFltBase::btnOKClick();
}

void TfrmFltShotAvg::btnSaveClick() {
  if (!CheckCondition()) return;
  TfrmSupFltBase::btnSaveClick();
}

void TfrmFltShotAvg::btnHisFltClick() {
  if (Lines.empty() || !FltDlgServices().ExecuteForWindow) return;
  // The assistant is called only when there is a current item, and its answer replaces the range
  // only when it is not empty.
  const std::string line = qor::Trim(GetCurrentItem());
  if (line.empty()) {
    TShareFunc::ShowWarning("请先设置一个过滤条件或在右侧过滤条件窗体进行选择!");
    return;
  }
  const std::string range = FltDlgServices().ExecuteForWindow(this, windowTitle().toStdString(), line, HelpContext);
  if (!range.empty()) ReceiveRangeMessage(QString::fromStdString(range));
}

void TfrmFltShotAvg::btnLoadFileClick() {
  qorui::ImportLines(*this, "投注结果文件(*.qor)|*.qor|媒体推荐文件(*.lsm)|*.lsm|文本文件(*.Txt)|*.Txt",
                     [](const std::string& file) {
                       // The result object lives just for this one import. An exception thrown
                       // while reading is caught in ImportLines, which shows its message and
                       // leaves the list as it was.
                       TQorResult results(QorCtx());
                       return qor::LoadShotAvgImport(results, file);
                     });
}
