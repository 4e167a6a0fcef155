// TfrmLibSupFltBase: the base of every plug-in library's condition dialog, on TfrmSupFltBase.
// It reaches the host only through the library's callback interface (Wrapper, given by the
// plug-in's Setup through SetWrapper); every use is skipped while it is null. It reads and
// writes no setting, its simulate page stays hidden, and its list menu has no 上期 items.
//
// A plug-in dialog puts its controls on pnlSetting, implements ShowItem, BuildItem and
// CreateFilter, and shows the assistant buttons it offers:
//
//   class TfrmMine : public TfrmLibSupFltBase, public IHelp {
//     TfrmMine(QWidget* p) : TfrmLibSupFltBase(p) { HelpContext = 1006; ShowAssistButtons(); }
//     void btnHisFltClick() override { RunHisDataRange(*this, "请先...!"); }
//     int32_t ItemValue(const std::string& bet) override;  // the current line's value
//   };
//
// and the plug-in's Setup runs it through RunLibDialog, which makes it per call (parent:
// the active window) and deletes it before returning.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "SupFltBaseForm.h"
#include "Unt_InterfaceCall.h"
#include "unt_IHelp.h"

namespace qorui {
// The help book of the plug-in dialogs and the topic a help context opens.
struct TLibHelpTopic {
  std::string File;  // <program folder>/zez.chm
  int Topic = 101;
};
// Plug-ins of the older build (totalset, patternkind) have their own book, "qorkte.chm".
TLibHelpTopic LibHelpTopic(int helpContext, const std::string& book = "zez.chm");

// Makes a dialog from args and the active window as parent, lets run fill and execute it, and
// deletes it before returning; true when it was accepted. Without a QApplication nothing is
// made and the answer is false, as after a cancel.
template <class TDialog, class... TArgs>
bool RunLibDialog(const std::function<void(TDialog&)>& run, TArgs&&... args);
bool CanShowDialogs();
QWidget* DialogParent();
}  // namespace qorui

class TfrmLibSupFltBase : public TfrmSupFltBase {
  Q_OBJECT
 public:
  explicit TfrmLibSupFltBase(QWidget* parent = nullptr);

  // Null is ignored.
  void SetWrapper(ICallWrapper* wrapper);
  // The lottery record of the library; its positions limit the test bet (null: no limit).
  void SetLibLottery(const TLotteryInfo* info) { FLotInfo = info; }

  // The filter assistant over the dialog's IHelp (HisDataRange) or IHtml (HisDataAnalyse),
  // on the current line; an empty line shows warning and calls nothing.
  void RunHisDataRange(IHelp& help, const std::string& warning);
  void RunHisDataAnalyse(IHtml& html, const std::string& warning);
  // Shows "过滤助手" and "容错助手".
  void ShowAssistButtons();

  ICallWrapper* Wrapper = nullptr;
  std::string HelpBook = "zez.chm";  // in the program folder
  QPushButton* RzButton1;            // "历史" of the hidden simulate page
  QPushButton* RzButton2;            // "容错助手"

 public slots:
  void btnHelpClick() override;
  // "历史": the host's draw picker into the test-bet edit.
  void btnHisDataClick() override;
  void btnBatFltAideClick() override;
  // "容错助手": the host's tolerance assistant on a filter prepared on the lines.
  void QorErrHelpBtnClick() override;

 protected:
  // The first page; the test bet from the library's record. No setting is read.
  void FormShow() override;
  // Nothing is remembered.
  void FormClose() override {}

 private:
  const TLotteryInfo* FLotInfo = nullptr;
};

template <class TDialog, class... TArgs>
bool qorui::RunLibDialog(const std::function<void(TDialog&)>& run, TArgs&&... args) {
  if (!CanShowDialogs()) return false;
  auto dlg = std::make_unique<TDialog>(std::forward<TArgs>(args)..., DialogParent());
  run(*dlg);
  return !dlg->Cancelled;
}
