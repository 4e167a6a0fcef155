/*
 * Fills a tabbed dialog from two comma texts and turns what is chosen there into condition lines
 * through the caller's IHisCond. Execute stores the inputs in the form's fields first, because
 * SetupPages reads them from there, and only then runs the form modally. BuildConditions copies
 * the state of the controls into one rule and leaves the work on the lines to
 * hiscond::FaceConditions.
 */
#include "HisCondInterfaceForm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <memory>

#include "FltBaseForm.h"
#include "unt_ShareFunc.h"

namespace {
QStringList ToItems(const std::string& commaText) {
  QStringList items;
  for (const std::string& item : hiscond::SplitCommaText(commaText)) items << QString::fromStdString(item);
  return items;
}
}  // namespace

TfrmHisCondFace::TfrmHisCondFace(QWidget* parent) : TfmHisCondGroupBase(parent) {
  setObjectName("frmHisCondFace");
  setWindowTitle("历史过滤条件生成");
  tabType = new QWidget;
  tabType->setObjectName("tabType");
  auto* lay = new QVBoxLayout(tabType);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("过滤指标：", tabType));
  RzComboBox1 = new QComboBox(tabType);
  RzComboBox1->setObjectName("RzComboBox1");
  RzComboBox1->setEditable(true);
  row->addWidget(RzComboBox1, 1);
  RzCheckBox1 = new QCheckBox("全部", tabType);
  RzCheckBox1->setObjectName("RzCheckBox1");
  row->addWidget(RzCheckBox1);
  lay->addLayout(row);
  auto* labels = new QHBoxLayout;
  labels->addStretch();
  lblAllSel = new TClickLabel("全选", tabType);
  lblAllSel->setObjectName("lblAllSel");
  lblUnSel = new TClickLabel("反选", tabType);
  lblUnSel->setObjectName("lblUnSel");
  for (QLabel* l : {lblAllSel, lblUnSel}) {
    l->setCursor(Qt::PointingHandCursor);
    labels->addWidget(l);
  }
  lay->addLayout(labels);
  chkValue = qorui::NewCheckList(tabType, "chkValue", 3);
  lay->addWidget(chkValue, 1);
  cxPageControl1->addTab(tabType, "类型组合");
  // Both labels act on the value list alone; "全部" concerns the types and is read in
  // BuildConditions.
  connect(lblAllSel, &TClickLabel::clicked, this, [this] { qorui::CheckAllItems(chkValue, true); });
  connect(lblUnSel, &TClickLabel::clicked, this, [this] { qorui::InvertCheckItems(chkValue); });
}

bool TfrmHisCondFace::Execute(IHisCond* hisCond, const std::string& prefix, std::string& lines, int32_t startPage,
                              const std::string& valueItems, const std::string& comboItems, int helpContext) {
  lines.clear();
  auto form = std::make_unique<TfrmHisCondFace>(QApplication::activeWindow());
  form->LinePrefix = prefix;
  form->HisCond = hisCond;
  form->ComboItems = comboItems;
  form->ValueItems = valueItems;
  form->StartPage = startPage;
  form->SetupPages();
  return form->RunModal(helpContext, lines);
}

void TfrmHisCondFace::SetupPages() {
  {
    // Keeps the combo box from sending change signals while it is emptied and refilled; the braces
    // end the block before the page is chosen.
    const QSignalBlocker block(RzComboBox1);
    RzComboBox1->clear();
    RzComboBox1->addItems(ToItems(ComboItems));
    RzComboBox1->setCurrentIndex(RzComboBox1->count() > 0 ? 0 : -1);
  }
  qorui::FillCheckItems(chkValue, ToItems(ValueItems));
  // With three tabs, 0 to 2 are accepted, while -1 and 3 warn and open the first tab. The lists
  // are already filled here, so the dialog can still be used after the warning.
  if (StartPage < 0 || StartPage >= cxPageControl1->count()) {
    TShareFunc::ShowWarning("类型组合条件传入错误!");
    cxPageControl1->setCurrentIndex(0);
    return;
  }
  cxPageControl1->setCurrentIndex(StartPage);
}

void TfrmHisCondFace::BuildConditions(std::vector<std::string>& lines) {
  hiscond::TFaceRule rule;
  // The page travels as a tab index, so a change in the order of the tabs changes the number
  // FaceConditions receives.
  rule.Page = cxPageControl1->currentIndex();
  rule.Mask = ShotCount21->Mask();
  // The width is the number shown in cbxRedCount, and text that is no number gives 0. The position
  // count is the number of entries in that box, so adding or removing an entry changes it.
  rule.Width = cbxRedCount->currentText().toInt();
  rule.PosCount = cbxRedCount->count();
  // "全部" joins the list's own entries and ignores text typed into the edit. Without it the current
  // text is used, which may be typed and not in the list.
  if (RzCheckBox1->isChecked()) {
    std::vector<std::string> all;
    for (int i = 0; i < RzComboBox1->count(); ++i) all.push_back(RzComboBox1->itemText(i).toStdString());
    rule.TypeSel = hiscond::JoinCommaText(all);
  } else {
    rule.TypeSel = RzComboBox1->currentText().toStdString();
  }
  rule.ValueMask = qorui::CheckedMask(chkValue);
  if (!hiscond::FaceConditions(HisCond, SelCodes, rule, lines))
    TShareFunc::ShowWarning("可能存在不符合格式的开奖数据,请检查!");
}
