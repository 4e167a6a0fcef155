// The print window "打印投注": TfrmPrintBase (pages, settings, printer, the text and workbook
// commands) and TfrmResultPrint (the bodies over the current result file). Printing stands in for
// opening the text in an editor: the written file opens in a print preview on the chosen printer,
// which prints it or writes a PDF.
#pragma once
#include <QPrinter>
#include <functional>
#include <memory>
#include <string>

#include "FileBaseForm.h"
#include "unt_ResultPrint.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;
class IProgress;
class TChipResult;
struct TQorContext;

namespace qorui {
// The lines one A4 page of the printer holds in the text font.
int LinesPerPage(QPrinter& printer);
// Streams the GBK lines of file onto pages of printer in a fixed-width font, memory flat; a
// cancel (between pages) ends the document. Answers the pages printed.
int PrintTextFile(QPrinter& printer, const std::string& file, IProgress* progress);
}  // namespace qorui

class TfrmPrintBase : public TfrmFileBase {
  Q_OBJECT
 public:
  explicit TfrmPrintBase(TQorContext& ctx, int64_t count, QWidget* parent = nullptr);
  ~TfrmPrintBase() override;

  // The settings of the controls as they stand.
  rprint::TPrintSettings Settings() const;

  virtual std::string GetInfoText();
  virtual bool WriteTextExport(const std::string& file) = 0;
  virtual void SplitResult(std::vector<std::string>& compounds, std::vector<std::string>& singles) = 0;
  virtual void btnOutputExcelClick() = 0;

  void btnOuputTextClick();
  void btnPrintSetClick();

  // The written text in a preview on the chosen printer (a long text goes to the print dialog).
  // Replaceable by tests.
  std::function<void(const std::string& file)> ShowText;
  // The workbook's file name from the save dialog; empty when cancelled. Replaceable by tests.
  std::function<std::string()> ChooseWorkbookFile;
  // Opens a written workbook in a spreadsheet program; false when none is installed.
  std::function<bool(const std::string& file)> OpenWorkbook;
  // The file names in the data folder.
  std::string TextExportFile() const;
  std::string CurChipFile() const;
  QPrinter& Printer() { return FPrinter; }

  QTabWidget* pgcPrint;
  QFrame* pnlView;
  QFrame* imgTZD;
  QComboBox* cbPrinter;
  QPushButton* btnConfigPrinter;
  QPushButton* btnOuputText;
  QPushButton* btnPrintSet;
  QPushButton* btnOutputExcel;
  QPushButton* btnPrintToMac;
  QPushButton* btnPrintBill;
  QLabel* lblSlipjetUrl;
  QComboBox* cbxFSCol;
  QComboBox* cbxDSCol;
  QComboBox* cbxEmptyRowDis;
  QComboBox* cbxSeparatorChar;
  QCheckBox* cbxSetTeam;
  QCheckBox* cbxSetChip;
  QCheckBox* cbxSetFilter;

 protected:
  TQorContext& Ctx() { return FCtx; }
  int64_t Count() const { return FCount; }
  void PreviewText(const std::string& file);

 private:
  void FillPrinters();
  void SaveSettings();

  TQorContext& FCtx;
  int64_t FCount;
  QPrinter FPrinter;
  bool FSaved = false;
};

class TfrmResultPrint : public TfrmPrintBase {
  Q_OBJECT
 public:
  TfrmResultPrint(TQorContext& ctx, TChipResult& result, int64_t count, QWidget* parent = nullptr);

  bool WriteTextExport(const std::string& file) override;
  void SplitResult(std::vector<std::string>& compounds, std::vector<std::string>& singles) override;
  void btnOutputExcelClick() override;

  // "打印": the window modally over the current result.
  static void Execute(TQorContext& ctx, TChipResult& result, int64_t count, QWidget* parent);

 private:
  TChipResult& FResult;
};
