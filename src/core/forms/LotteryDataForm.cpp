/*
 * Fills the year choice of the draw window and runs the text import and export on the data module,
 * showing the counts in a message box. Without a data module both return 0 and show nothing.
 */
#include "LotteryDataForm.h"

#include <QComboBox>
#include <QDate>

#include "LotteryDM.h"
#include "unt_DrawRecord.h"
#include "unt_LotteryVar.h"
#include "unt_ShareFunc.h"

TfrmLotteryData::TfrmLotteryData(QWidget* parent, TdmLottery* dm) : TfrmBaseLotteryData(parent, dm) {
  // Up to next year, so the draws of the coming year can be entered.
  for (int y = 1990; y <= QDate::currentDate().year() + 1; ++y) cbxIssueYear->addItem(QString::number(y));
  cbxIssueYear->setCurrentIndex(cbxIssueYear->findText("2009"));
}

int TfrmLotteryData::ImportRecords(const std::string& fileName) {
  if (!Dm()) return 0;
  const TDrawImportResult r = ImportDrawRecords(*Dm(), fileName);
  std::string text = "开奖记录导入完毕，本次共成功导入 " + std::to_string(r.Imported) + " 条记录！";
  // Added only when lines were skipped; the return value counts the imported records alone.
  if (r.Skipped > 0) text += "\r\n另有 " + std::to_string(r.Skipped) + " 行记录无效或已存在，未导入。";
  TShareFunc::ShowInfo(text);
  return r.Imported;
}

int TfrmLotteryData::ExportRecords(const std::string& fileName) {
  if (!Dm()) return 0;
  const int count = ExportDrawRecords(*Dm(), QorCtx().CurLotteryInfo, fileName);
  TShareFunc::ShowInfo("开奖记录导出完毕，本次共成功保存 " + std::to_string(count) + " 条记录！");
  return count;
}
