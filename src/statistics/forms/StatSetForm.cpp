/*
 * Edits three settings of the ini section SYSTEM in a small dialog. Showing it loads the controls
 * from the ini file, and only the confirm button writes them back, so cancelling leaves the file
 * and the shared context as they were. The two chart switches go to the context as well as the
 * file, the issue count to the file alone.
 */
#include "StatSetForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "GuardedRun.h"
#include "unt_LotteryVar.h"

TfrmStatSet::TfrmStatSet(QWidget* parent) : TfrmBase(parent) {
  setObjectName("frmStatSet");
  setWindowTitle("统计参数设置");
  auto* root = new QGridLayout(this);
  root->addWidget(new QLabel("彩票默认统计期数:", this), 0, 0);
  edt1 = new QSpinBox(this);
  edt1->setObjectName("edt1");
  // The spin box clamps to this range: a stored 5000 shows as 1000, and confirming then writes
  // 1000 back.
  edt1->setRange(0, 1000);
  edt1->setValue(30);
  root->addWidget(edt1, 0, 1);
  rzchckbxShowBgIMG = new QCheckBox("统计图表显示背景图", this);
  rzchckbxShowBgIMG->setObjectName("rzchckbxShowBgIMG");
  rzchckbxColorChart = new QCheckBox("彩色图表", this);
  rzchckbxColorChart->setObjectName("rzchckbxColorChart");
  root->addWidget(rzchckbxShowBgIMG, 1, 0, 1, 2);
  root->addWidget(rzchckbxColorChart, 2, 0, 1, 2);
  auto* buttons = new QHBoxLayout();
  btnAddAll1 = new QPushButton("确定", this);
  btnAddAll1->setObjectName("btnAddAll1");
  btnAddAll1->setDefault(true);
  btnAddAll2 = new QPushButton("取消", this);
  btnAddAll2->setObjectName("btnAddAll2");
  buttons->addStretch(1);
  buttons->addWidget(btnAddAll1);
  buttons->addWidget(btnAddAll2);
  root->addLayout(buttons, 3, 0, 1, 2);
  connect(btnAddAll1, &QPushButton::clicked, this, [this] { qorui::RunGuarded([this] { btnAddAll1Click(); }); });
  connect(btnAddAll2, &QPushButton::clicked, this, [this] { reject(); });
}

void TfrmStatSet::showEvent(QShowEvent* e) {
  TfrmBase::showEvent(e);
  FormShow();
}

void TfrmStatSet::FormShow() {
  TExtIniFile& ini = QorCtx().Ini();
  edt1->setValue(ini.ReadInteger("SYSTEM", "DefaultIssues", 30));
  rzchckbxShowBgIMG->setChecked(ini.ReadBool("SYSTEM", "ShowChartBackImage", true));
  rzchckbxColorChart->setChecked(ini.ReadBool("SYSTEM", "ColorChart", true));
}

void TfrmStatSet::btnAddAll1Click() {
  TQorContext& ctx = QorCtx();
  TExtIniFile& ini = ctx.Ini();
  // Commits text still being typed, so that value() below returns the number the user sees.
  edt1->interpretText();
  // The running program keeps its issue count: the new one is read at the next start.
  ini.WriteInteger("SYSTEM", "DefaultIssues", edt1->value());
  ctx.ShowChartBackImage = rzchckbxShowBgIMG->isChecked();
  ini.WriteBool("SYSTEM", "ShowChartBackImage", ctx.ShowChartBackImage);
  ctx.ColorChart = rzchckbxColorChart->isChecked();
  ini.WriteBool("SYSTEM", "ColorChart", ctx.ColorChart);
  // Comes last: an exception from one of the writes skips it and leaves the dialog unaccepted.
  accept();
}
