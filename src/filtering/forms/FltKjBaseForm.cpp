/*
 * Adds the draw history to a filter dialog: the constructor puts a read-only table over a
 * TIssueModel, and ShowIssueGrid fills that model whenever FormShow runs, so the grid has no draws
 * before then.
 */
#include "FltKjBaseForm.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <exception>

#include "LotteryDM.h"

TfrmFltKjBase::TfrmFltKjBase(QWidget* parent) : TfrmFltBase(parent) {
  setObjectName("frmFltKjBase");
  setWindowTitle("开奖过滤");
  // The cast is unchecked, so the base constructor must already have given tabFilter a
  // QVBoxLayout.
  auto* page = static_cast<QVBoxLayout*>(tabFilter->layout());
  lblKjNote = new QLabel("注意：开奖历史过滤与您系统的历史开奖记录数据相关，请及时更新该数据，以保证过滤结果的准确性！",
                         tabFilter);
  lblKjNote->setObjectName("lblKjNote");
  lblKjNote->setWordWrap(true);
  dbgKJHis = new QTableView(tabFilter);
  dbgKJHis->setObjectName("dbgKJHis");
  dsrKJHis = new TIssueModel({{TIssueModel::Issue, "期号"}, {TIssueModel::Result, "开奖号码"}}, dbgKJHis);
  dsrKJHis->setObjectName("dsrKJHis");
  dbgKJHis->setModel(dsrKJHis);
  dbgKJHis->setSelectionBehavior(QAbstractItemView::SelectRows);
  dbgKJHis->setEditTriggers(QAbstractItemView::NoEditTriggers);
  dbgKJHis->verticalHeader()->setVisible(false);
  page->addWidget(dbgKJHis, 1);
  page->addWidget(lblKjNote);

  btnLoad->setVisible(false);
  btnSave->setVisible(false);
  edtCanErr1->setRange(0, 4);
  edtCanErr2->setRange(0, 4);
}

void TfrmFltKjBase::FormShow() {
  TfrmFltBase::FormShow();
  ShowIssueGrid();
}

void TfrmFltKjBase::ShowIssueGrid() {
  TArrIssue draws;
  if (dmLottery) {
    try {
      draws = dmLottery->GetDraws(QorCtx().CurLotteryInfo.LotteryID);
    } catch (const std::exception&) {
      // An unreadable history shows an empty grid; the kind's own checks report it.
    }
  }
  // Also reached with draws empty, after a failed read or without a data module, so rows of an
  // earlier load do not stay behind.
  dsrKJHis->SetIssues(std::move(draws));
  // Draws come in ascending order, so the bottom holds the latest one.
  if (dsrKJHis->rowCount() > 0) dbgKJHis->scrollToBottom();
}
