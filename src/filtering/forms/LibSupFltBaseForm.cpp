#include "LibSupFltBaseForm.h"

#include <QApplication>
#include <exception>

#include "WaitCursor.h"
#include "unt_Filter_Base.h"
#include "unt_ShareFunc.h"

namespace {

// The test bet the plug-in dialogs start from, cut to the lottery's positions.
constexpr std::string_view LibTestChip = "1234567";

}  // namespace

qorui::TLibHelpTopic qorui::LibHelpTopic(int helpContext, const std::string& book) {
  return {TShareFunc::GetAppDir() + book, TShareFunc::HelpTopicNumber(helpContext)};
}

bool qorui::CanShowDialogs() {
  return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

QWidget* qorui::DialogParent() {
  return QApplication::activeWindow();
}

TfrmLibSupFltBase::TfrmLibSupFltBase(QWidget* parent) : TfrmSupFltBase(parent) {
  setObjectName("frmLibSupFltBase");
  setWindowTitle("高级过滤");
  RzButton1 = btnHisData;
  RzButton1->setObjectName("RzButton1");
  RzButton2 = QorErrHelpBtn;
  RzButton2->setObjectName("RzButton2");
  // The simulate page is built but never reachable in a plug-in.
  pageFlt->setTabVisible(1, false);
  // The library's menu has no 上期 items (and so one separator less).
  for (QAction* a : {actPrevItems, actPrevAddAll}) {
    pmFilter->removeAction(a);
    delete a;  // now, so nothing is left pending when a plug-in is unloaded
  }
  actPrevItems = actPrevAddAll = nullptr;
  const QList<QAction*> acts = pmFilter->actions();
  for (int i = 1; i < acts.size(); ++i) {
    if (acts[i]->isSeparator() && acts[i - 1]->isSeparator()) {
      pmFilter->removeAction(acts[i]);
      break;
    }
  }
  // These reach the host through the callback interface, not the program's own services.
  for (QWidget* w : std::initializer_list<QWidget*>{btnBatFltAide, RzButton1, RzButton2, btnHisFlt})
    w->setEnabled(true);
  RzButton2->setVisible(false);
  btnHisFlt->setVisible(false);
}

void TfrmLibSupFltBase::SetWrapper(ICallWrapper* wrapper) {
  if (wrapper) Wrapper = wrapper;
}

void TfrmLibSupFltBase::ShowAssistButtons() {
  btnHisFlt->setVisible(true);
  RzButton2->setVisible(true);
}

void TfrmLibSupFltBase::FormShow() {
  pageFlt->setCurrentIndex(0);
  const int n = FLotInfo ? std::max(FLotInfo->PosCount(), 0) : 0;
  // A length of 0 means no limit.
  edtAChip->setMaxLength(n > 0 ? n : 32767);
  edtAChip->setText(QString::fromStdString(std::string(LibTestChip.substr(0, static_cast<size_t>(n)))));
}

void TfrmLibSupFltBase::btnHelpClick() {
  const qorui::TLibHelpTopic help = qorui::LibHelpTopic(HelpContext, HelpBook);
  TShareFunc::ShowHelpTopic(help.File, help.Topic);
}

void TfrmLibSupFltBase::btnHisDataClick() {
  if (!Wrapper) return;
  try {
    const std::string* draw = Wrapper->SelectLotteryData();
    edtAChip->setText(draw ? QString::fromStdString(*draw) : QString());
  } catch (...) {
    TShareFunc::ShowWarning("调用开奖数据窗体出现异常,错误位于插件基类窗体-376-line");
  }
}

void TfrmLibSupFltBase::btnBatFltAideClick() {
  if (Lines.empty()) {
    TShareFunc::ShowWarning("对不起，当前过滤条件为空！");
    return;
  }
  if (!Wrapper) return;
  TBatFltSet source;
  TBatFltSet result;
  try {
    Wrapper->BatFltSet(source, result);
  } catch (...) {
    return;
  }
  // Whatever the user did in the host's dialog, the lines are assisted on the result as
  // the host left it.
  std::unique_ptr<TFilter> filter = CreateFilter();
  if (!filter) return;
  int32_t n = 0;
  {
    const qorui::TWaitCursor wait;
    try {
      n = filter->BatchAssist(Lines, result);
    } catch (const std::exception&) {
      n = 0;
    }
  }
  if (n <= 0) return;
  RefreshList(0);
  lstFilterClick();
  TShareFunc::ShowInfo("批量过滤助手完成，本次成功更新 " + std::to_string(n) + " 条过滤条件的参数值！");
}

void TfrmLibSupFltBase::QorErrHelpBtnClick() {
  std::unique_ptr<TFilter> filter = CreateFilter();
  if (!filter) return;
  filter->FilterStr = GetFltStr();
  try {
    if (!filter->Reset() || !Wrapper) return;
    // The range comes back as the range message while the assistant runs; the filter is
    // the dialog's and is freed when the call returns.
    Wrapper->ErrAssistant(filter.get(), windowTitle().toStdString(), 0);
  } catch (...) {
    // The assistant's failure ends the click; the boxes keep their values.
  }
}

void TfrmLibSupFltBase::RunHisDataRange(IHelp& help, const std::string& warning) {
  const std::string line = GetCurrentItem();
  if (qor::Trim(line).empty()) {
    TShareFunc::ShowWarning(warning);
    return;
  }
  if (Wrapper) Wrapper->HisDataRange(&help, windowTitle().toStdString(), line);
}

void TfrmLibSupFltBase::RunHisDataAnalyse(IHtml& html, const std::string& warning) {
  const std::string line = GetCurrentItem();
  if (qor::Trim(line).empty()) {
    TShareFunc::ShowWarning(warning);
    return;
  }
  if (Wrapper) Wrapper->HisDataAnalyse(&html, windowTitle().toStdString(), line);
}
