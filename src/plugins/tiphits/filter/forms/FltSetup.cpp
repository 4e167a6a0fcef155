/*
 * Lets the user edit a hit-share condition and converts between its text and the widgets.
 * RunFltSetupDialog drives it: LoadCondition fills the widgets, the event loop runs, and
 * BuildCondition writes the text back if OK was pressed. The bet list widget is itself the store
 * of bets, and the tick boxes decide which rows enter the text. File and input dialogs go through
 * replaceable callbacks, so the click handlers depend only on the results.
 */
#include "FltSetup.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QMenu>
#include <QMessageBox>
#include <fstream>
#include <memory>

#include "LibSupFltBaseForm.h"
#include "untOpenMD.h"
#include "unt_ChipResult.h"
#include "unt_FileUtil.h"
#include "unt_Gbk.h"
#include "unt_QorResult.h"
#include "unt_ShareFunc.h"

namespace {

// First line of a saved condition file. It does not begin with M, so mnuLoadFltClick passes over
// it.
constexpr const char* SavedHead = "vov-分布概率过滤条件:";

// QSpinBox clamps to its range, so a loaded number above max shows as max and is written back as
// max.
QSpinBox* Spin(QWidget* parent, const QString& name, int max) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(name);
  s->setRange(0, max);
  return s;
}

}  // namespace

TfrmFltSetup::TfrmFltSetup(QWidget* parent) : TfrmFileBase(parent) {
  setObjectName("frmFltSetup");
  setWindowTitle("命中分布概率过滤");
  auto* root = new QVBoxLayout(this);
  pgcMain = new QTabWidget(this);
  pgcMain->setObjectName("pgcMain");
  root->addWidget(pgcMain);
  auto* page = new QWidget(pgcMain);
  pgcMain->addTab(page, " 普通命中分布概率过滤 ");
  pgcMain->addTab(new QWidget(pgcMain), " 分组命中分布过滤 ");
  // Tab index 1 is the empty page added just above, so the order of the two addTab calls matters.
  pgcMain->setTabVisible(1, false);
  auto* body = new QHBoxLayout(page);

  // Left: the recommended bets.
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(" 媒体推荐投注：", page));
  lbMVDChip = new QListWidget(page);
  lbMVDChip->setObjectName("lbMVDChip");
  left->addWidget(lbMVDChip, 1);
  lblMVDInfo = new QLabel(" 媒体个数： 0", page);
  lblMVDInfo->setObjectName("lblMVDInfo");
  left->addWidget(lblMVDInfo);
  auto* listButtons = new QHBoxLayout;
  // Captures locals of the constructor by reference, so it must not be stored or called after the
  // constructor ends.
  auto button = [&](const char* caption, const char* name) {
    auto* b = new QPushButton(caption, page);
    b->setObjectName(name);
    listButtons->addWidget(b);
    return b;
  };
  btnLoad = button("导入", "btnLoad");
  btnAdd = button("添加", "btnAdd");
  btnDelete = button("删除", "btnDelete");
  btnClear = button("清空", "btnClear");
  left->addLayout(listButtons);
  body->addLayout(left, 1);

  // Right: one row per hit count, 7 down to 0, then the two tolerance rows.
  auto* right = new QVBoxLayout;
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("允许概率范围", page), 0, 1, 1, 2);
  grid->addWidget(new QLabel("容错概率范围", page), 0, 3, 1, 2);
  // The arrays are indexed by hit count, not by grid row: 7 hits sit in row 1 and 0 hits in row 8,
  // below the headings in row 0.
  for (int k = 7; k >= 0; --k) {
    const int row = 8 - k;
    const size_t i = static_cast<size_t>(k);
    chkShot[i] = new QCheckBox(QString("命中  %1 星的媒体概率：").arg(k), page);
    chkShot[i]->setObjectName(QString("chkShot%1").arg(k));
    edtShotA[i] = Spin(page, QString("edtShot%1a").arg(k), 100);
    edtShotB[i] = Spin(page, QString("edtShot%1b").arg(k), 100);
    edtCanErrA[i] = Spin(page, QString("edtCanErr%1a").arg(k), 100);
    edtCanErrB[i] = Spin(page, QString("edtCanErr%1b").arg(k), 100);
    grid->addWidget(chkShot[i], row, 0);
    grid->addWidget(edtShotA[i], row, 1);
    grid->addWidget(edtShotB[i], row, 2);
    grid->addWidget(edtCanErrA[i], row, 3);
    grid->addWidget(edtCanErrB[i], row, 4);
    // toggled also fires when LoadCondition ticks a box, so the spin boxes follow without a click.
    connect(chkShot[i], &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
  }
  right->addLayout(grid);
  auto* own = new QHBoxLayout;
  chkCanErr = new QCheckBox(page);
  chkCanErr->setObjectName("chkCanErr");
  edtCanErr1 = Spin(page, "edtCanErr1", 10000);
  edtCanErr2 = Spin(page, "edtCanErr2", 10000);
  own->addWidget(chkCanErr);
  own->addWidget(edtCanErr1);
  own->addWidget(new QLabel("≤本级容错≤", page));
  own->addWidget(edtCanErr2);
  own->addStretch();
  right->addLayout(own);
  auto* sup = new QHBoxLayout;
  chkCanSupErr = new QCheckBox(page);
  chkCanSupErr->setObjectName("chkCanSupErr");
  edtCanSupErr1 = Spin(page, "edtCanSupErr1", 100000);
  edtCanSupErr2 = Spin(page, "edtCanSupErr2", 100000);
  sup->addWidget(chkCanSupErr);
  sup->addWidget(edtCanSupErr1);
  sup->addWidget(new QLabel("≤超容错≤", page));
  sup->addWidget(edtCanSupErr2);
  sup->addStretch();
  right->addLayout(sup);
  connect(chkCanErr, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
  connect(chkCanSupErr, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
  auto* note = new QLabel(
      "[注意事项]\n1、媒体命中个数是按非连续命中统计。\n2、该过滤插件仅适用于七星彩及其他七位数玩法。", page);
  note->setWordWrap(true);
  right->addWidget(note);
  body->addLayout(right, 2);

  auto* bottom = new QHBoxLayout;
  btnMenu = new QToolButton(this);
  btnMenu->setObjectName("btnMenu");
  btnMenu->setText("操作列表");
  btnMenu->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(btnMenu);
  mnuSaveFlt = menu->addAction("保存条件");
  mnuSaveFlt->setObjectName("mnuSaveFlt");
  mnuLoadFlt = menu->addAction("导入条件");
  mnuLoadFlt->setObjectName("mnuLoadFlt");
  btnMenu->setMenu(menu);
  btnOK = new QPushButton("确定", this);
  btnOK->setObjectName("btnOK");
  btnCancel = new QPushButton("取消", this);
  btnCancel->setObjectName("btnCancel");
  bottom->addWidget(btnMenu);
  bottom->addStretch();
  bottom->addWidget(btnOK);
  bottom->addWidget(btnCancel);
  root->addLayout(bottom);

  connect(btnLoad, &QPushButton::clicked, this, [this] { btnLoadClick(); });
  connect(btnAdd, &QPushButton::clicked, this, [this] { btnAddClick(); });
  connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
  connect(btnClear, &QPushButton::clicked, this, [this] { btnClearClick(); });
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(mnuSaveFlt, &QAction::triggered, this, [this] { mnuSaveFltClick(); });
  connect(mnuLoadFlt, &QAction::triggered, this, [this] { mnuLoadFltClick(); });
  connect(lbMVDChip, &QListWidget::currentRowChanged, this, [this](int row) {
    // Qt passes -1 when no row is current; the label counts from 1, so row 0 shows as 1.
    if (row >= 0) lblMVDInfo->setText(QString("媒体个数： %1, 当前序号： %2").arg(lbMVDChip->count()).arg(row + 1));
  });

  // For the three file callbacks an empty string means that nothing was chosen, and the handlers
  // then return without a change.
  ChooseLoadFile = [this] { return GetOpenFile("投注结果文件(*.qor)|*.qor", ""); };
  ChooseConditionFile = [this] { return GetOpenFile("文本文件(*.txt)|*.txt|所有文件(*.*)|*.*", ""); };
  ChooseSaveFile = [this] { return GetSaveFile("文本文件(*.txt)|*.txt", "", "", "txt"); };
  InputChip = [this](std::string& bet) {
    TfrmInputMDChip dlg(this);
    // bet is written only after acceptance, so cancelling leaves the caller's string alone.
    if (dlg.exec() != QDialog::Accepted) return false;
    bet = dlg.Chip();
    return true;
  };
  ShowError = [this](const std::string& text) {
    QMessageBox::critical(this, "错误的操作", QString::fromStdString(text));
  };
  // Needs all the boxes created above; it gives the unticked rows their disabled look from the
  // start.
  UpdateEnabled();
}

void TfrmFltSetup::UpdateEnabled() {
  for (size_t k = 0; k < chkShot.size(); ++k) {
    const bool on = chkShot[k]->isChecked();
    edtShotA[k]->setEnabled(on);
    edtShotB[k]->setEnabled(on);
    edtCanErrA[k]->setEnabled(on);
    edtCanErrB[k]->setEnabled(on);
  }
  edtCanErr1->setEnabled(chkCanErr->isChecked());
  edtCanErr2->setEnabled(chkCanErr->isChecked());
  // The second tolerance row hangs on the first: unticking the first disables this box but does
  // not clear its tick, so the choice returns when the first is ticked again.
  chkCanSupErr->setEnabled(chkCanErr->isChecked());
  const bool sup = chkCanErr->isChecked() && chkCanSupErr->isChecked();
  edtCanSupErr1->setEnabled(sup);
  edtCanSupErr2->setEnabled(sup);
}

// Replaces the text with the plain count, so the current position disappears from the label until
// another row is selected. Called after each change of the list.
void TfrmFltSetup::ShowCount() {
  lblMVDInfo->setText(QString(" 媒体个数： %1").arg(lbMVDChip->count()));
}

// Rows are written from 7 hits down to 0, unticked ones not at all, whatever their spin boxes
// hold.
std::string TfrmFltSetup::BuildCondition() const {
  TTiphitsCondition cond;
  for (int k = 7; k >= 0; --k) {
    const size_t i = static_cast<size_t>(k);
    if (!chkShot[i]->isChecked()) continue;
    cond.Blocks.push_back(
        {k, edtShotA[i]->value(), edtShotB[i]->value(), edtCanErrA[i]->value(), edtCanErrB[i]->value()});
  }
  if (chkCanErr->isChecked()) cond.Own = {true, edtCanErr1->value(), edtCanErr2->value()};
  // Tests both ticks, as UpdateEnabled does, because a disabled box can still be ticked.
  if (chkCanErr->isChecked() && chkCanSupErr->isChecked())
    cond.Second = {true, edtCanSupErr1->value(), edtCanSupErr2->value()};
  for (int r = 0; r < lbMVDChip->count(); ++r) cond.Bets.push_back(lbMVDChip->item(r)->text().toStdString());
  return BuildTiphitsCondition(cond);
}

// Merges into what is shown: it sets ticks and values and appends bets, but clears nothing. On a
// new dialog the result is the condition alone.
void TfrmFltSetup::LoadCondition(const std::string& text) {
  // A text that does not parse whole still fills what it holds, as far as it was read.
  TTiphitsCondition cond;
  ParseTiphitsCondition(text, cond);
  for (const TMDBlock& b : cond.Blocks) {
    // The parser accepts any digit as a hit count, while the arrays have rows for 0 to 7 only; 8
    // and 9 would index past their end.
    if (b.Hits < 0 || b.Hits > 7) continue;
    const size_t i = static_cast<size_t>(b.Hits);
    chkShot[i]->setChecked(true);
    edtShotA[i]->setValue(b.Lower);
    edtShotB[i]->setValue(b.Upper);
    edtCanErrA[i]->setValue(b.TolLower);
    edtCanErrB[i]->setValue(b.TolUpper);
  }
  if (cond.Own.On) {
    chkCanErr->setChecked(true);
    edtCanErr1->setValue(cond.Own.Min);
    edtCanErr2->setValue(cond.Own.Max);
  }
  if (cond.Second.On) {
    chkCanSupErr->setChecked(true);
    edtCanSupErr1->setValue(cond.Second.Min);
    edtCanSupErr2->setValue(cond.Second.Max);
  }
  for (const std::string& bet : cond.Bets) lbMVDChip->addItem(QString::fromStdString(bet));
  ShowCount();
  UpdateEnabled();
}

// Replaces the whole list by the bets of a result file. They are read into a local list first, so
// a read that throws leaves the shown bets as they were.
void TfrmFltSetup::btnLoadClick() {
  const std::string file = ChooseLoadFile ? ChooseLoadFile() : std::string();
  if (file.empty()) return;
  // The result-file layer checks the header before any record is trusted.
  TQorResult reader;
  TChipResult::TList bets;
  try {
    reader.LoadChips(file, bets, false);
  } catch (const std::exception& e) {
    TShareFunc::ShowWarning(e.what());
    return;
  }
  lbMVDChip->clear();
  for (const std::string& bet : bets) lbMVDChip->addItem(QString::fromStdString(bet));
  ShowCount();
}

// Duplicates are kept, and each copy weighs in the share that TTiphitsState computes.
void TfrmFltSetup::btnAddClick() {
  std::string bet;
  if (InputChip && InputChip(bet)) {
    lbMVDChip->addItem(QString::fromStdString(bet));
    ShowCount();
  }
}

void TfrmFltSetup::btnDeleteClick() {
  const int row = lbMVDChip->currentRow();
  // currentRow is -1 when nothing is selected.
  if (row < 0) return;
  // takeItem hands the item over to the caller, so it has to be deleted here or it would leak.
  delete lbMVDChip->takeItem(row);
  ShowCount();
}

void TfrmFltSetup::btnClearClick() {
  lbMVDChip->clear();
  ShowCount();
}

// Refuses an empty list and keeps the dialog open, since ParseTiphitsCondition rejects a condition
// without bets.
void TfrmFltSetup::btnOKClick() {
  if (lbMVDChip->count() == 0) {
    if (ShowError) ShowError(" 对不起，媒体推荐投注不能为空！");
    return;
  }
  // RunFltSetupDialog looks at this flag and not at the result of exec. Every other way of closing
  // leaves it true.
  Cancelled = false;
  accept();
}

void TfrmFltSetup::mnuSaveFltClick() {
  const std::string file = ChooseSaveFile ? ChooseSaveFile() : std::string();
  if (file.empty()) return;
  try {
    // The file is GBK with CRLF ends: the head line, then the condition on one line, as
    // mnuLoadFltClick reads it. Building the text sits inside the try as well, so a conversion
    // that throws also ends in the warning.
    qor::WriteFileAtomic(file, gbk::fromUtf8(std::string(SavedHead) + "\r\n" + BuildCondition() + "\r\n"));
  } catch (const std::exception&) {
    TShareFunc::ShowWarning("文件保存发生错误！");
  }
}

void TfrmFltSetup::mnuLoadFltClick() {
  const std::string file = ChooseConditionFile ? ChooseConditionFile() : std::string();
  if (file.empty()) return;
  // Binary mode leaves the line ends alone on every platform; the CR is removed below, so files
  // with bare LF work too.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    TShareFunc::ShowWarning("打开文件发生错误！");
    return;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The letter is tested on the raw bytes, which is enough because ASCII is the same in GBK.
    // Each matching line is loaded, so several conditions in one file add up.
    if (!line.empty() && line.front() == 'M') LoadCondition(gbk::toUtf8(line));
  }
}

// text changes only when the result is true; on cancel, or when no dialog can be shown, the caller
// keeps its condition.
bool RunFltSetupDialog(std::string& text) {
  if (!qorui::CanShowDialogs()) return false;
  // The unique_ptr owns the dialog although it has a parent; its destruction on return also takes
  // it off the parent's child list.
  auto dlg = std::make_unique<TfrmFltSetup>(qorui::DialogParent());
  dlg->LoadCondition(text);
  dlg->exec();
  if (dlg->Cancelled) return false;
  text = dlg->BuildCondition();
  return true;
}
