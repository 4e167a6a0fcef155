// TfrmFltValidateBase "过滤校验": the base of the validation windows. Three pages choose the
// bets (a typed single bet, the current result, the eliminated bets); the children build the
// report page (BuildReport), which the browser shows and which can be printed, previewed and
// saved. TfrmBatchFltValidate and TfrmBatBatFltValidate report a batch and a list of batch
// lists.
#pragma once
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FileBaseForm.h"
#include "PagePrint.h"
#include "unt_FltValidate.h"
#include "unt_LotteryVar.h"
#include "unt_PageParts.h"

class QPrinter;

class TfrmFltValidateBase : public TfrmFileBase {
  Q_OBJECT
 public:
  // name: the object name, also the settings section of the single bet.
  explicit TfrmFltValidateBase(QWidget* parent = nullptr, TQorContext& ctx = QorCtx(),
                               const char* name = "frmFltValidateBase");

  // Shows the page of the kind (when the window has it) and reports its bets: kind 0 the single
  // bet, 1 the current result, 2 the eliminated bets, 3 GetBetList.
  void Validate(int kind);
  // The trimmed edtAChip when it holds a whole bet, else empty.
  virtual std::string GetSingleBet();
  virtual void SetSingleBet(const std::string& bet);
  // The bets of kind 3; none in this base.
  virtual std::optional<std::vector<std::string>> GetBetList() { return std::nullopt; }
  // Writes the page of the bets and answers its path, or the message why not.
  virtual TReportAnswer BuildReport(const TValidateBets& bets, bool allLines) = 0;

  // Shows a page in the browser a part at a time (ReportViewPartBytes each; a later part under
  // the page's column titles), with "<<上页"/"下页>>" when there is more than one.
  void ShowPage(const std::string& path);
  void ShowPart(size_t part);
  // The parts of the page shown (0 when none is) and the one in the browser.
  size_t PartCount() const { return FSplit.Parts.size(); }
  size_t CurrentPart() const { return FPart; }
  // Empties the browser: a hidden window keeps no page (closing does this).
  void ReleasePage();
  // Prints the whole page, not only the part shown (at most maxPages pages, 0: all).
  qorui::TPagePrint PrintPageTo(QPrinter& printer, int maxPages = 0);
  void btnHistoryClick();
  void btnSaveClick();
  void btnPrintClick();
  void btnPreviewClick();

  // The draw picker of "历史" and the save dialog (tests replace them).
  std::function<std::optional<std::string>()> PickDraw;
  std::function<std::string()> ChooseSaveFile;

  QTabWidget* pageValidate;
  QLineEdit* edtAChip;
  QPushButton* btnHistory;  // "历史"
  QCheckBox* chkShowAll;    // "显示全部校验结果"
  QPushButton* btnValidate1;
  QPushButton* btnValidate2;
  QPushButton* btnValidate3;
  QTextBrowser* web1;
  QWidget* pnlPart;           // the part pager, shown for a page of more than one part
  QPushButton* btnPriorPart;  // "<<上页"
  QLabel* lblPart;            // "第 k/n 页"
  QPushButton* btnNextPart;   // "下页>>"
  QProgressBar* prgValidate;
  QPushButton* btnSave;     // "保存"
  QPushButton* btnPrint;    // "打印"
  QPushButton* btnPreview;  // "预览"
  QPushButton* btnClose;    // "关闭"
  QPushButton* btnHelp;     // "帮助"

 protected:
  void done(int result) override;
  TQorContext& Ctx() const { return FCtx; }

 private:
  TQorContext& FCtx;
  std::string FPagePath;
  pageparts::TPageSplit FSplit;
  size_t FPart = 0;
};

// What the two batch reports share: the plans (or lists) and the batch tolerance.
class TfrmBatchValidateBase : public TfrmFltValidateBase {
  Q_OBJECT
 public:
  using TfrmFltValidateBase::TfrmFltValidateBase;
  void SetProjects(const TArrFltProject& projects) { FProjects = projects; }
  // Off gives the bounds 0 and 0.
  void SetCanErr(bool on, int32_t min, int32_t max);

 protected:
  TArrFltProject FProjects;
  bool FCanErr = false;
  int32_t FMin = 0, FMax = 0;
};

// The report of one batch of plans.
class TfrmBatchFltValidate : public TfrmBatchValidateBase {
  Q_OBJECT
 public:
  explicit TfrmBatchFltValidate(QWidget* parent = nullptr, TQorContext& ctx = QorCtx());
  TReportAnswer BuildReport(const TValidateBets& bets, bool allLines) override;
};

// The report of a list of batch lists; the program makes one at start and keeps it.
class TfrmBatBatFltValidate : public TfrmBatchValidateBase {
  Q_OBJECT
 public:
  explicit TfrmBatBatFltValidate(QWidget* parent = nullptr, TQorContext& ctx = QorCtx());
  TReportAnswer BuildReport(const TValidateBets& bets, bool allLines) override;

  // The window made at start (null before and after).
  static TfrmBatBatFltValidate* Instance();
  static void SetInstance(TfrmBatBatFltValidate* form);
};
