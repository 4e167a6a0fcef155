/*
 * Shows the program options on three tabs and moves them between the controls and the settings
 * file. TConfigSettings is the carrier in both directions: LoadSettings() passes what it read to
 * SetSettings(), and ApplyClick() saves what Settings() collects and then applies it to the
 * running program. The constructor builds every control and connection before it fills them, since
 * loading touches controls on all the tabs. btnOK closes the dialog only after ApplyClick()
 * succeeds, while btnApply leaves it open.
 */
#include "BaseConfigForm.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "unt_LotteryVar.h"
#include "unt_ShareFunc.h"

namespace {

// std::string text is taken as UTF-8.
QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// Returns the widget with its own type, so creating, naming and assigning fit in one expression.
template <class T>
T* Named(T* w, const char* name) {
  w->setObjectName(name);
  return w;
}

// Read-only rather than disabled, so the text can still be selected and copied.
QLineEdit* ReadOnlyEdit(QWidget* parent, const char* name) {
  auto* e = Named(new QLineEdit(parent), name);
  e->setReadOnly(true);
  return e;
}

}  // namespace

TfrmBaseConfig::TfrmBaseConfig(QWidget* parent) : TfrmBase(parent) {
  setObjectName("frmConfig");
  setWindowTitle("系统配置");
  resize(440, 360);

  // The current tab is stored as an index in the order the tabs are added: 0 general, 1 bets, 2
  // network. Reordering them changes which page a stored index opens.
  pageConfig = Named(new QTabWidget(this), "pageConfig");

  // " 常规设置 "
  auto* general = new QWidget;
  edtFBL = ReadOnlyEdit(general, "edtFBL");
  edtFont = ReadOnlyEdit(general, "edtFont");
  edtMemory = ReadOnlyEdit(general, "edtMemory");
  edtFreeMemory = ReadOnlyEdit(general, "edtFreeMemory");
  edtCPU = ReadOnlyEdit(general, "edtCPU");
  chkShowExceed = Named(new QCheckBox("显示过期彩票期号", general), "chkShowExceed");
  chkAutoUpdateInfo = Named(new QCheckBox("自动检测升级信息", general), "chkAutoUpdateInfo");
  auto* facts = new QGroupBox("系统信息", general);
  auto* factsForm = new QFormLayout(facts);
  factsForm->addRow("分辨率：", edtFBL);
  factsForm->addRow("字体：", edtFont);
  factsForm->addRow("物理内存：", edtMemory);
  factsForm->addRow("可用内存：", edtFreeMemory);
  factsForm->addRow("CPU类型：", edtCPU);
  auto* generalLayout = new QVBoxLayout(general);
  generalLayout->addWidget(facts);
  generalLayout->addWidget(chkShowExceed);
  generalLayout->addWidget(chkAutoUpdateInfo);
  generalLayout->addStretch();
  pageConfig->addTab(general, " 常规设置 ");

  // "投注设置"
  auto* bets = new QWidget;
  edtDefaultFileDir = Named(new QLineEdit(bets), "edtDefaultFileDir");
  btnSelectDir = Named(new QPushButton("选择", bets), "btnSelectDir");
  chkShowChipInfo = Named(new QCheckBox("投注完毕后显示投注结果信息", bets), "chkShowChipInfo");
  chkShowFltInfo = Named(new QCheckBox("过滤完毕后显示过滤结果信息", bets), "chkShowFltInfo");
  chkUncombineBeforeFlt = Named(new QCheckBox("执行过滤操作前进行复式分解", bets), "chkUncombineBeforeFlt");
  chkAutoLoadProj = Named(new QCheckBox("软件启动时自动调出上一次投注方案", bets), "chkAutoLoadProj");
  chkRecordEdit = Named(new QCheckBox("允许恢复投注结果次数", bets), "chkRecordEdit");
  // Settings() reads the step count whether or not this box is checked.
  chkRecordEdit->setChecked(true);
  RecordEdit = Named(new QSpinBox(bets), "RecordEdit");
  // Fewer than one restore step cannot be stored, so the box does not offer it.
  RecordEdit->setRange(MinUndoSteps, 999);
  auto* dirRow = new QHBoxLayout;
  dirRow->addWidget(edtDefaultFileDir);
  dirRow->addWidget(btnSelectDir);
  auto* undoRow = new QHBoxLayout;
  undoRow->addWidget(chkRecordEdit);
  undoRow->addWidget(RecordEdit);
  undoRow->addWidget(new QLabel("次（该值越大，则所需硬盘空间越大）", bets));
  undoRow->addStretch();
  auto* betsLayout = new QVBoxLayout(bets);
  betsLayout->addWidget(new QLabel("文件默认打开与保存路径：", bets));
  betsLayout->addLayout(dirRow);
  for (QCheckBox* c : {chkShowChipInfo, chkShowFltInfo, chkUncombineBeforeFlt, chkAutoLoadProj})
    betsLayout->addWidget(c);
  betsLayout->addLayout(undoRow);
  betsLayout->addStretch();
  pageConfig->addTab(bets, "投注设置");

  // "网络配置"
  auto* net = new QWidget;
  rdbUseSysProxy = Named(new QRadioButton("使用系统 Internet 连接设置", net), "rdbUseSysProxy");
  rdbNotUseProxy = Named(new QRadioButton("不使用代理服务器", net), "rdbNotUseProxy");
  rdbUseProxy = Named(new QRadioButton("使用下面的代理服务器设置", net), "rdbUseProxy");
  // The group makes the three choices exclusive, so checking one unchecks the others.
  auto* proxyGroup = new QButtonGroup(net);
  for (QRadioButton* r : {rdbUseSysProxy, rdbNotUseProxy, rdbUseProxy}) proxyGroup->addButton(r);
  edtProxyIP = Named(new QLineEdit(net), "edtProxyIP");
  edtProxyPort = Named(new QLineEdit(net), "edtProxyPort");
  auto* proxyForm = new QFormLayout;
  proxyForm->addRow("代理服务器：", edtProxyIP);
  proxyForm->addRow("端口号：", edtProxyPort);
  auto* netLayout = new QVBoxLayout(net);
  for (QRadioButton* r : {rdbUseSysProxy, rdbNotUseProxy, rdbUseProxy}) netLayout->addWidget(r);
  netLayout->addLayout(proxyForm);
  netLayout->addStretch();
  pageConfig->addTab(net, "网络配置");

  btnApply = Named(new QPushButton("应 用", this), "btnApply");
  btnOK = Named(new QPushButton("确 定", this), "btnOK");
  btnCancel = Named(new QPushButton("取 消", this), "btnCancel");
  btnHelp = Named(new QPushButton("帮 助", this), "btnHelp");
  // Enter presses this button unless another auto-default button has the focus.
  btnOK->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {btnApply, btnOK, btnCancel, btnHelp}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pageConfig);
  layout->addLayout(buttons);

  // One directory dialog is made here and reused for each selection.
  dlgSelectDir = Named(new QFileDialog(this, "选择目录"), "dlgSelectDir");
  dlgSelectDir->setFileMode(QFileDialog::Directory);
  dlgSelectDir->setOption(QFileDialog::ShowDirsOnly, true);

  // A switch fires toggled twice, for the button going off and the one going on. ProxyClick()
  // looks only at the final state of rdbUseProxy, so the repeat does no harm.
  for (QRadioButton* r : {rdbUseSysProxy, rdbNotUseProxy, rdbUseProxy})
    connect(r, &QRadioButton::toggled, this, &TfrmBaseConfig::ProxyClick);
  connect(btnSelectDir, &QPushButton::clicked, this, &TfrmBaseConfig::SelectDirClick);
  connect(btnApply, &QPushButton::clicked, this, &TfrmBaseConfig::ApplyClick);
  // A failed save keeps the dialog open, so the choices are not lost.
  connect(btnOK, &QPushButton::clicked, this, [this] {
    if (ApplyClick()) accept();
  });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnHelp, &QPushButton::clicked, this, [] { THelpFun::ShowHelp(0); });

  // The facts are read once per dialog, so the free memory shown is that at opening.
  ShowSystemFacts();
  LoadSettings();
}

// The dialog lives on the stack and exec() blocks, so it is gone when this returns.
void TfrmBaseConfig::ShowConfig(QWidget* parent) {
  TfrmBaseConfig f(parent);
  f.exec();
}

// Without a primary screen the resolution stays blank; otherwise it reads like "1920 × 1080".
void TfrmBaseConfig::ShowSystemFacts() {
  if (QScreen* s = QGuiApplication::primaryScreen())
    edtFBL->setText(QString("%1 × %2").arg(s->geometry().width()).arg(s->geometry().height()));
  edtFont->setText("小字体");
  const TSystemFacts facts = ReadSystemFacts();
  edtMemory->setText(Q(MemoryText(facts.TotalMemory)));
  edtFreeMemory->setText(Q(MemoryText(facts.AvailableMemory)));
  edtCPU->setText(Q(CpuText(facts)));
}

// Takes a snapshot of the controls and writes nothing. The three proxy flags come from one
// exclusive group, so at most one of them is true.
TConfigSettings TfrmBaseConfig::Settings() const {
  TConfigSettings s;
  s.PageConfig = pageConfig->currentIndex();
  s.ShowExceed = chkShowExceed->isChecked();
  s.AutoUpdateInfo = chkAutoUpdateInfo->isChecked();
  s.DefaultChipDir = edtDefaultFileDir->text().toStdString();
  s.ShowChipInfo = chkShowChipInfo->isChecked();
  s.ShowFltInfo = chkShowFltInfo->isChecked();
  s.UncombineBeforeFlt = chkUncombineBeforeFlt->isChecked();
  s.AutoLoadProj = chkAutoLoadProj->isChecked();
  s.UndoSteps = RecordEdit->value();
  s.UseProxy = rdbUseProxy->isChecked();
  s.ProxyIP = edtProxyIP->text().toStdString();
  s.ProxyPort = edtProxyPort->text().toStdString();
  s.UseSysProxy = rdbUseSysProxy->isChecked();
  s.NotUseProxy = rdbNotUseProxy->isChecked();
  return s;
}

// Fills the controls without saving. A page index outside the tabs is ignored: with three tabs, 0
// to 2 select a page, while -1 or 3 leaves the current one.
void TfrmBaseConfig::SetSettings(const TConfigSettings& s) {
  if (s.PageConfig >= 0 && s.PageConfig < pageConfig->count()) pageConfig->setCurrentIndex(s.PageConfig);
  chkShowExceed->setChecked(s.ShowExceed);
  chkAutoUpdateInfo->setChecked(s.AutoUpdateInfo);
  edtDefaultFileDir->setText(Q(s.DefaultChipDir));
  chkShowChipInfo->setChecked(s.ShowChipInfo);
  chkShowFltInfo->setChecked(s.ShowFltInfo);
  chkUncombineBeforeFlt->setChecked(s.UncombineBeforeFlt);
  chkAutoLoadProj->setChecked(s.AutoLoadProj);
  RecordEdit->setValue(s.UndoSteps);  // below the range shows the least step
  // An exclusive group does not let its checked button be unchecked directly, so false here cannot
  // clear it; only checking another button does.
  rdbUseProxy->setChecked(s.UseProxy);
  edtProxyIP->setText(Q(s.ProxyIP));
  edtProxyPort->setText(Q(s.ProxyPort));
  // Later lines win when stored flags contradict each other: with UseProxy and UseSysProxy both
  // true the system setting ends up checked, and NotUseProxy overrides both.
  if (s.UseSysProxy) rdbUseSysProxy->setChecked(true);
  if (s.NotUseProxy) rdbNotUseProxy->setChecked(true);
  // toggled is silent when no button changes state, as when all three flags are false on a new
  // dialog, so the address fields are set explicitly.
  ProxyClick();
}

// Calling this again replaces unsaved edits in the controls with the stored values.
void TfrmBaseConfig::LoadSettings() {
  const TQorContext& ctx = QorCtx();
  SetSettings(LoadConfigSettings(QorCtx().Ini(), syskeys::DefaultChipDirDefault(ctx)));
}

// Prompt is dereferenced here, so the context must have one before saving.
bool TfrmBaseConfig::SaveSettings() {
  return SaveConfigSettings(QorCtx().Ini(), Settings(), *QorCtx().Prompt);
}

// The proxy fields are usable only with the user's own proxy. Disabling keeps their text, so
// Settings() still returns it and switching back shows it again.
void TfrmBaseConfig::ProxyClick() {
  const bool own = rdbUseProxy->isChecked();
  edtProxyIP->setEnabled(own);
  edtProxyPort->setEnabled(own);
}

// Browsing starts from the directory in the edit when there is one. Cancelling leaves the edit
// alone, and a chosen directory is not stored until ApplyClick().
void TfrmBaseConfig::SelectDirClick() {
  if (!edtDefaultFileDir->text().isEmpty()) dlgSelectDir->setDirectory(edtDefaultFileDir->text());
  if (dlgSelectDir->exec() != QDialog::Accepted || dlgSelectDir->selectedFiles().isEmpty()) return;
  edtDefaultFileDir->setText(dlgSelectDir->selectedFiles().first());
}

// Saving comes first: if it throws, the options are not applied, so the running program does not
// take on choices that failed to reach the file.
bool TfrmBaseConfig::ApplyClick() {
  try {
    SaveSettings();
  } catch (const std::exception& e) {
    // The settings file could not be written: stay open with the user's choices.
    TShareFunc::ShowWarning(e.what());
    return false;
  }
  // The controls are read again here, after the save has returned.
  ApplyConfigSettings(Settings(), QorCtx());
  return true;
}
