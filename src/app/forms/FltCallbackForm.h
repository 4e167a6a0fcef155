// TfrmFltCallback "过滤回收" on TfrmBaseFltCallback: lists the bets the last filter run eliminated
// (~FltTZ.qor) and puts the checked ones back into the current result file.
#pragma once
#include <QAbstractListModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <functional>
#include <string>

#include "ChipSingleFrame.h"
#include "FileBaseForm.h"
#include "unt_ResultTools.h"

// The list's lines over the flat bet buffer, each with its check box.
class TBetListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  explicit TBetListModel(restools::TBetList& list, QObject* parent = nullptr)
      : QAbstractListModel(parent), FList(list) {}
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // After the buffer changed as a whole.
  void Reload();

 signals:
  void CheckChanged();

 private:
  restools::TBetList& FList;
};

class TfrmBaseFltCallback : public TfrmFileBase {
  Q_OBJECT
 public:
  explicit TfrmBaseFltCallback(QWidget* parent = nullptr);

  virtual void LoadList() {}
  virtual std::string GetPattern() { return {}; }
  virtual void ShowBet(const std::string& /*text*/) {}
  virtual void btnCallbackClick() {}
  virtual void btnQuerySelectClick() {}
  virtual void btnClearSelectClick() {}
  virtual void btnSortClick() {}
  virtual void btnDeleteClick() {}
  virtual void btnSaveClick() {}

  QListView* lstFilterTZ;
  QLabel* lblTotal;
  QLabel* lblSelect;
  TfraChipSingle* fraChipSingle1;
  QPushButton* btnCallback;     // "回 收"
  QPushButton* btnQuerySelect;  // "查询选择"
  QPushButton* btnClearSelect;  // "清除选择"
  QPushButton* btnSort;         // "排 序"
  QPushButton* btnDelete;       // "删 除"
  QPushButton* btnSave;         // "保 存"
  QPushButton* btnClose;        // "关 闭"
};

class TfrmFltCallback : public TfrmBaseFltCallback {
  Q_OBJECT
 public:
  // showPage shows page 1 of the current result with new counts after a recovery.
  explicit TfrmFltCallback(QWidget* parent = nullptr, std::function<void()> showPage = {}, TQorContext& ctx = QorCtx());

  void LoadList() override;
  std::string GetPattern() override;
  void ShowBet(const std::string& text) override;
  void btnCallbackClick() override;
  void btnQuerySelectClick() override;
  void btnClearSelectClick() override;
  void btnSortClick() override;
  void btnDeleteClick() override;
  void btnSaveClick() override;

  // The save dialog (tests replace it): folder and proposed name in, chosen file out (empty: cancelled).
  std::function<std::string(const std::string& dir, const std::string& name)> ChooseSaveFile;

  const restools::TBetList& List() const { return FList; }
  TBetListModel* Model() const { return FModel; }
  // The columns the list shows at its width: width / (line length x 15), or / 80 when empty.
  int ColumnCount() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Recount();
  void FitColumns();

  TQorContext& FCtx;
  std::function<void()> FShowPage;
  restools::TBetList FList;
  TBetListModel* FModel;
};
