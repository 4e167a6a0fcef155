/*
 * Moves a condition text into the dialog's controls and back. LoadCondition splits off the
 * tolerance state and gives the rest to SetFltStr, GetCondition joins both parts again, and the
 * load and save buttons use the same pair. FormShow prepares the dialog when it is shown, and
 * FormClose runs once when it ends. The simulate page runs the filter from CreateFilter on one
 * test bet. Ranges from outside arrive through ReceiveRangeMessage, and windows of other units are
 * reached through the entries in FltDlgServices.
 */
#include "FltBaseForm.h"

#include <QApplication>
#include <QBoxLayout>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <exception>

#include "WaitCursor.h"
#include "unt_LotteryVar.h"
#include "unt_ShareFunc.h"

void TClickLabel::mouseReleaseEvent(QMouseEvent* e) {
  QLabel::mouseReleaseEvent(e);
  // Pressing on the label and letting go outside it is no click, as with a push button.
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
}

TFltDlgServices& FltDlgServices() {
  // Built at the first call, so a unit may set its entry during static initialisation whatever the
  // order of the units. An entry that nobody has set is an empty function and tests false.
  static TFltDlgServices services;
  return services;
}

namespace {

// A spin box clamps what setValue gives it. With a max of 1000000, a loaded bound of 1500000
// becomes 1000000 and is written back as that. The box starts disabled; UpdateErrControls enables
// it.
QSpinBox* NewSpin(QWidget* parent, const char* name, int max) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(name);
  s->setRange(0, max);
  s->setEnabled(false);
  return s;
}

QLabel* NewLabel(QWidget* parent, const char* name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  return l;
}

}  // namespace

TfrmFltBase::TfrmFltBase(QWidget* parent) : TfrmFileBase(parent) {
  setObjectName("frmFltBase");
  setWindowTitle("高级过滤");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  auto* root = new QVBoxLayout(this);
  // The window follows the size hint of its contents, so it grows with whatever a derived dialog
  // adds to tabFilter and cannot be resized by hand.
  root->setSizeConstraint(QLayout::SetFixedSize);

  pageFlt = new QTabWidget(this);
  pageFlt->setObjectName("pageFlt");
  tabFilter = new QWidget(pageFlt);
  tabFilter->setObjectName("tabFilter");
  // The constructor installs the layout on tabFilter; no pointer is kept, and derived dialogs get
  // it from tabFilter->layout().
  new QVBoxLayout(tabFilter);
  pageFlt->addTab(tabFilter, " 高级过滤设置 ");

  tabFltValidate = new QWidget(pageFlt);
  tabFltValidate->setObjectName("tabFltValidate");
  auto* val = new QVBoxLayout(tabFltValidate);
  auto* chipRow = new QHBoxLayout;
  chipRow->addWidget(new QLabel("投注单注：", tabFltValidate));
  edtAChip = new QLineEdit(tabFltValidate);
  edtAChip->setObjectName("edtAChip");
  edtAChip->setMaxLength(ChipLength());
  edtAChip->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9 ]*"), edtAChip));
  chipRow->addWidget(edtAChip);
  btnHisData = NewButton(tabFltValidate, "btnHisData", "历史");
  chipRow->addWidget(btnHisData);
  btnFltValidate = NewButton(tabFltValidate, "btnFltValidate", "模拟过滤");
  chipRow->addWidget(btnFltValidate);
  val->addLayout(chipRow);
  val->addWidget(new QLabel(" 投注单注 - 过滤名称 - 过滤条件 - 校验结果", tabFltValidate));
  lstFltValidate = new QListWidget(tabFltValidate);
  lstFltValidate->setObjectName("lstFltValidate");
  lstFltValidate->setSelectionMode(QAbstractItemView::ExtendedSelection);
  val->addWidget(lstFltValidate);
  auto* resRow = new QHBoxLayout;
  resRow->addWidget(new QLabel("被滤除次数：", tabFltValidate));
  lblFltTimes = NewLabel(tabFltValidate, "lblFltTimes", "0");
  resRow->addWidget(lblFltTimes);
  resRow->addWidget(new QLabel("本级容错：", tabFltValidate));
  lblCanErr = NewLabel(tabFltValidate, "lblCanErr", "无容错");
  resRow->addWidget(lblCanErr);
  resRow->addWidget(new QLabel("本级过滤结果：", tabFltValidate));
  lblFltResult = NewLabel(tabFltValidate, "lblFltResult", "保留");
  resRow->addWidget(lblFltResult);
  resRow->addStretch();
  val->addLayout(resRow);
  pageFlt->addTab(tabFltValidate, " 模拟过滤 ");
  // Index 1 is the simulate page because it was added second. A tab inserted before it would make
  // this call, and those of derived dialogs, hit the wrong page.
  pageFlt->setTabVisible(1, false);
  root->addWidget(pageFlt);

  pnlBottom = new QWidget(this);
  pnlBottom->setObjectName("pnlBottom");
  auto* bottom = new QHBoxLayout(pnlBottom);
  bottom->setContentsMargins(0, 0, 0, 0);
  chkCanErr = new QCheckBox(pnlBottom);
  chkCanErr->setObjectName("chkCanErr");
  bottom->addWidget(chkCanErr);
  edtCanErr1 = NewSpin(pnlBottom, "edtCanErr1", 1000000);
  bottom->addWidget(edtCanErr1);
  Label6 = new TClickLabel("≤本级容错≤", pnlBottom);
  Label6->setObjectName("Label6");
  Label6->setCursor(Qt::PointingHandCursor);
  bottom->addWidget(Label6);
  edtCanErr2 = NewSpin(pnlBottom, "edtCanErr2", 1000000);
  bottom->addWidget(edtCanErr2);
  chkCanSupErr = new QCheckBox(pnlBottom);
  chkCanSupErr->setObjectName("chkCanSupErr");
  bottom->addWidget(chkCanSupErr);
  edtCanSupErr1 = NewSpin(pnlBottom, "edtCanSupErr1", 10000000);
  bottom->addWidget(edtCanSupErr1);
  lblSupErr = NewLabel(pnlBottom, "lblSupErr", "≤ 超容错 ≤");
  bottom->addWidget(lblSupErr);
  edtCanSupErr2 = NewSpin(pnlBottom, "edtCanSupErr2", 10000000);
  bottom->addWidget(edtCanSupErr2);
  // Explicitly hidden, which is the flag UpdateErrControls tests through isHidden(). A dialog that
  // offers the second range has to show these four and then update the controls.
  for (QWidget* w : std::initializer_list<QWidget*>{chkCanSupErr, edtCanSupErr1, lblSupErr, edtCanSupErr2})
    w->setVisible(false);
  bottom->addStretch();
  btnLoad = NewButton(pnlBottom, "btnLoad", "调出");
  btnSave = NewButton(pnlBottom, "btnSave", "保存");
  btnHelp = NewButton(pnlBottom, "btnHelp", "帮 助");
  btnOK = NewButton(pnlBottom, "btnOK", "确 定");
  // NewButton switches autoDefault off, so Enter goes to this button even while another button has
  // the focus.
  btnOK->setDefault(true);
  btnClose = NewButton(pnlBottom, "btnClose", "关 闭");
  for (QPushButton* b : {btnLoad, btnSave, btnHelp, btnOK, btnClose}) bottom->addWidget(b);
  root->addWidget(pnlBottom);

  connect(chkCanErr, &QCheckBox::toggled, this, &TfrmFltBase::UpdateErrControls);
  connect(chkCanSupErr, &QCheckBox::toggled, this, &TfrmFltBase::UpdateErrControls);
  connect(Label6, &TClickLabel::clicked, this, [this] { Label6Click(); });
  // The clicks go to virtual handlers, so an override in a derived dialog gets them without
  // connecting anything itself.
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
  connect(btnLoad, &QPushButton::clicked, this, [this] { btnLoadClick(); });
  connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
  connect(btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });
  connect(btnHisData, &QPushButton::clicked, this, [this] { btnHisDataClick(); });
  connect(btnFltValidate, &QPushButton::clicked, this, [this] { btnFltValidateClick(); });

  // Tested once, while the dialog is built: an entry set later does not enable the button of an
  // existing dialog.
  btnHisData->setEnabled(static_cast<bool>(FltDlgServices().PickDraw));
  UpdateErrControls();
}

QPushButton* TfrmFltBase::NewButton(QWidget* parent, const char* name, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  return b;
}

int TfrmFltBase::ChipLength() {
  const int n = QorCtx().CurLotteryInfo.PosCount();
  return n > 0 ? n : 20;
}

bool TfrmFltBase::CheckRange(int32_t min, int32_t max, bool warn) {
  // Equal bounds are a valid range: 3 and 3 pass, 3 and 2 are refused.
  if (max >= min) return true;
  if (warn) TShareFunc::ShowWarning("对不起，最小范围值不能最大范围值，请重新设置！");
  return false;
}

qor::TFltCondState TfrmFltBase::CondState() const {
  qor::TFltCondState s;
  s.ErrOn = chkCanErr->isChecked();
  s.ErrMin = edtCanErr1->value();
  s.ErrMax = edtCanErr2->value();
  // A checked second range is kept even while the own tolerance is off, so a condition
  // with an S line and no E line survives the dialog.
  s.SupOn = chkCanSupErr->isChecked();
  s.SupMin = edtCanSupErr1->value();
  s.SupMax = edtCanSupErr2->value();
  return s;
}

void TfrmFltBase::SetCondState(const qor::TFltCondState& s) {
  chkCanErr->setChecked(s.ErrOn);
  edtCanErr1->setValue(s.ErrMin);
  edtCanErr2->setValue(s.ErrMax);
  chkCanSupErr->setChecked(s.SupOn);
  edtCanSupErr1->setValue(s.SupMin);
  edtCanSupErr2->setValue(s.SupMax);
  // toggled fires only when a check box changes. The explicit call brings the boxes up to date
  // even if both states stayed the same but the second check box was shown or hidden meanwhile.
  UpdateErrControls();
}

void TfrmFltBase::LoadCondition(const std::string& text) {
  // Works on a copy of the current state. If the text is refused, neither the tolerance row nor
  // the kind's own lines have been touched.
  qor::TFltCondState s = CondState();
  std::string rest;
  if (!s.LoadCondition(text, rest)) return;
  SetCondState(s);
  SetFltStr(rest);
}

std::string TfrmFltBase::GetCondition() {
  return CondState().GetCondition(GetFltStr());
}

void TfrmFltBase::UpdateErrControls() {
  const bool err = chkCanErr->isChecked();
  edtCanErr1->setEnabled(err);
  edtCanErr2->setEnabled(err);
  // isHidden() is true only after an explicit hide, so the test also works before the dialog is on
  // screen, when isVisible() would still be false. The second range can be edited only while the
  // first is on: with chkCanErr off, a checked chkCanSupErr keeps its mark but is greyed together
  // with its boxes.
  chkCanSupErr->setEnabled(!chkCanSupErr->isHidden() && err);
  const bool sup = chkCanSupErr->isEnabled() && chkCanSupErr->isChecked();
  edtCanSupErr1->setEnabled(sup);
  edtCanSupErr2->setEnabled(sup);
}

bool TfrmFltBase::ApplyRangeText(const std::string& text) {
  int32_t lo = 0;
  int32_t hi = 0;
  if (!qor::ParseRangeText(text, lo, hi)) return false;
  // "2-7" sets the boxes to 2 and 7; "4" sets both to 4.
  edtCanErr1->setValue(lo);
  edtCanErr2->setValue(hi);
  return true;
}

void TfrmFltBase::ReceiveRangeMessage(const QString& text) {
  // Stored before it is checked, so a text that is no range also replaces the last one. A later
  // click on Label6 then finds nothing to apply and sets 0 and 0.
  RangeText = text.toStdString();
  ApplyRangeText(RangeText);
}

void TfrmFltBase::Label6Click() {
  if (!ApplyRangeText(RangeText)) ApplyRangeText("0-0");
}

void TfrmFltBase::btnOKClick() {
  // Set before accept(), so that FormClose, which runs inside it through done(), already sees the
  // final answer.
  Cancelled = false;
  accept();
}

void TfrmFltBase::btnCloseClick() {
  reject();
}

std::string TfrmFltBase::LoadFromFltFile(const std::string& key) {
  const std::string file = GetOpenFile("过滤设置文件(*.flt)|*.flt", {});
  if (file.empty()) return {};
  return qor::ReadFltFile(file, key);
}

bool TfrmFltBase::SaveToFltFile(const std::string& key, const std::string& text) {
  const std::string file = GetSaveFile("过滤设置文件(*.flt)|*.flt", {}, key, "flt");
  if (file.empty()) return false;
  return qor::WriteFltFile(file, key, text);
}

void TfrmFltBase::btnSaveClick() {
  // The window title is the key in the file, here and in btnLoadClick. A condition is found again
  // only under the same title, so the caller must set the title before the dialog runs.
  if (SaveToFltFile(windowTitle().toStdString(), qor::FltFileText(GetCondition())))
    TShareFunc::ShowInfo("用户定义过滤条件保存成功!");
}

void TfrmFltBase::btnLoadClick() {
  // LoadCondition is inside the block too, so an exception thrown while SetFltStr takes the lines
  // ends in the same warning as an unreadable file. An empty text, as after a cancelled file
  // choice, changes nothing and shows no message.
  try {
    const std::string text = LoadFromFltFile(windowTitle().toStdString());
    if (!text.empty()) LoadCondition(text);
  } catch (const std::exception&) {
    TShareFunc::ShowWarning("对不起，打开文件失败！\r\n文件格式错误或文件已损坏！");
  }
}

void TfrmFltBase::btnHelpClick() {
  THelpFun::ShowHelp(HelpContext);
}

void TfrmFltBase::btnHisDataClick() {
  if (!FltDlgServices().PickDraw) return;
  std::string draw;
  if (!FltDlgServices().PickDraw(this, draw)) return;
  edtAChip->setText(QString::fromStdString(qor::HisDrawToChip(draw, static_cast<size_t>(edtAChip->maxLength()))));
}

void TfrmFltBase::btnFltValidateClick() {
  lstFltValidate->clear();
  std::unique_ptr<TFilter> filter;
  const std::string bet = edtAChip->text().toStdString();
  const size_t length = static_cast<size_t>(edtAChip->maxLength());
  // A filter is created only for a bet of full length. With five positions, "12345" creates one,
  // while "123" leaves the pointer null and RunSimulate gets the bet without a filter.
  if (qor::Trim(bet).size() == length) {
    filter = CreateFilter();
    // A dialog that does not override CreateFilter ends here without a message.
    if (!filter) return;
  }
  // A hidden tolerance row must not influence the result, even if its check box is still marked.
  const bool errOn = !chkCanErr->isHidden() && chkCanErr->isChecked();
  // The lambda limits the life of the wait cursor to the run, so it is gone before a warning box
  // can open.
  const qor::TSimulateResult r = [&] {
    const qorui::TWaitCursor wait;
    return qor::RunSimulate(filter.get(), GetFltStr(), bet, length, errOn, edtCanErr1->value(), edtCanErr2->value());
  }();
  if (r.Status == qor::TSimulateResult::NoFilter) return;
  if (!r.Message.empty()) {
    TShareFunc::ShowWarning(r.Message);
    return;
  }
  for (const std::string& line : r.Lines) lstFltValidate->addItem(QString::fromStdString(line));
  lblFltTimes->setText(QString::number(r.Times));
  lblCanErr->setText(QString::fromStdString(r.CanErrText));
  lblFltResult->setText(QString::fromStdString(r.ResultText()));
}

bool TfrmFltBase::AskClearBeforeLoad() {
  return qor::AskClearBeforeLoad(QorCtx());
}

void TfrmFltBase::FormShow() {
  pageFlt->setCurrentIndex(0);
  // Read again because the current lottery may have changed since the constructor. It must come
  // before setText, since the box cuts the remembered bet to the limit then in force.
  edtAChip->setMaxLength(ChipLength());
  edtAChip->setText(QString::fromStdString(QorCtx().Ini().ReadString("SYSTEM", "SIMCHIP", "")));
}

void TfrmFltBase::FormClose() {
  try {
    QorCtx().Ini().WriteString("SYSTEM", "SIMCHIP", edtAChip->text().toStdString());
  } catch (const std::exception&) {
    // The remembered test bet is a convenience; a settings file that cannot be written
    // must not keep the dialog from closing.
  }
}

void TfrmFltBase::showEvent(QShowEvent* e) {
  TfrmFileBase::showEvent(e);
  // The window system sends spontaneous show events, for example when a minimised window is
  // restored. Running FormShow then would jump back to the first page and overwrite a test bet
  // being typed.
  if (e->spontaneous()) return;
  FClosed = false;
  FormShow();
}

void TfrmFltBase::done(int r) {
  // accept, reject and the window's close button all end here. The flag makes FormClose run once
  // per showing, and showEvent clears it for the next one.
  if (!FClosed) {
    FClosed = true;
    FormClose();
  }
  TfrmFileBase::done(r);
}
