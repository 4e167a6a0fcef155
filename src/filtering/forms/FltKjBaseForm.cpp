#include "FltKjBaseForm.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <exception>

#include "LotteryDM.h"

void TKjHisModel::SetIssues(TArrIssue issues) {
  beginResetModel();
  FIssues = std::move(issues);
  endResetModel();
}

int TKjHisModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(FIssues.size());
}

int TKjHisModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 2;
}

QVariant TKjHisModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= static_cast<int>(FIssues.size())) return {};
  const TLotIssueInfo& d = FIssues[static_cast<size_t>(index.row())];
  return QString::fromStdString(index.column() == 0 ? d.Issue : d.Result);
}

QVariant TKjHisModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
    return QAbstractTableModel::headerData(section, orientation, role);
  return section == 0 ? QString("期号") : QString("开奖号码");
}

TfrmFltKjBase::TfrmFltKjBase(QWidget* parent) : TfrmFltBase(parent) {
  setObjectName("frmFltKjBase");
  setWindowTitle("开奖过滤");
  auto* page = static_cast<QVBoxLayout*>(tabFilter->layout());
  lblKjNote = new QLabel("注意：开奖历史过滤与您系统的历史开奖记录数据相关，请及时更新该数据，以保证过滤结果的准确性！",
                         tabFilter);
  lblKjNote->setObjectName("lblKjNote");
  lblKjNote->setWordWrap(true);
  dbgKJHis = new QTableView(tabFilter);
  dbgKJHis->setObjectName("dbgKJHis");
  dsrKJHis = new TKjHisModel(dbgKJHis);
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
  dsrKJHis->SetIssues(std::move(draws));
  if (dsrKJHis->rowCount() > 0) dbgKJHis->scrollToBottom();
}
