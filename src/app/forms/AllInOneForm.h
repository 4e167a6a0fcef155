// TfrmAllInOne "合并投注" on TfrmBaseAllInOne: bets of several result files in a list, merged
// into one row per distinct bet with its count; the bets of a count range go back as the
// current result.
#pragma once
#include <QAbstractTableModel>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <string>
#include <utility>

#include "FileBaseForm.h"
#include "unt_AllInOne.h"

// A read-only table over bets the form owns, with fixed column captions.
class TBetTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  TBetTableModel(QStringList captions, QObject* parent) : QAbstractTableModel(parent), FCaptions(std::move(captions)) {}
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  // After the bets changed as a whole.
  void Reload();

 private:
  QStringList FCaptions;
};

// lstResult: "  注号", "  投注结果" over the flat buffer.
class TBetBufferModel : public TBetTableModel {
  Q_OBJECT
 public:
  explicit TBetBufferModel(const TBetBuffer& bets, QObject* parent = nullptr)
      : TBetTableModel({"  注号", "  投注结果"}, parent), FBets(bets) {}
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  const TBetBuffer& FBets;
};

// sgrdResult: " 序号", " 投注结果", "计数".
class TMergeModel : public TBetTableModel {
  Q_OBJECT
 public:
  explicit TMergeModel(const TMergeResult& merged, QObject* parent = nullptr)
      : TBetTableModel({" 序号", " 投注结果", "计数"}, parent), FMerged(merged) {}
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  const TMergeResult& FMerged;
};

class TfrmBaseAllInOne : public TfrmFileBase {
  Q_OBJECT
 public:
  explicit TfrmBaseAllInOne(QWidget* parent = nullptr);

  QTableView* lstResult;
  QTableView* sgrdResult;
  QPushButton* btnCurResult;  // "投注结果"
  QPushButton* btnAdd;        // "添加"
  QPushButton* btnClear;      // "清除"
  QPushButton* btnMerge;      // "合并投注"
  QPushButton* btnSave;       // "保存"
  QSpinBox* edtMin;
  QSpinBox* edtMax;
  QPushButton* btnReturn;  // "返回投注"
  QPushButton* btnCancel;  // "取消"
  QPushButton* btnHelp;    // "帮助"
};

class TfrmAllInOne : public TfrmBaseAllInOne {
  Q_OBJECT
 public:
  explicit TfrmAllInOne(QWidget* parent = nullptr, TQorContext& ctx = QorCtx());

  // Appends the bets of a result file; a failure is shown.
  void AddFile(const std::string& path);
  void btnCurResultClick();
  void MergeBets();
  void ReturnBets();
  void btnSaveClick();

  const TBetBuffer& Bets() const { return FBets; }
  const TMergeResult& Merged() const { return FMerged; }
  // The file dialogs (tests replace them); empty: cancelled.
  std::function<std::string()> ChooseOpenFile;
  std::function<std::string()> ChooseSaveFile;

 private:
  TQorContext& FCtx;
  TBetBuffer FBets;
  TMergeResult FMerged;
  TBetBufferModel* FListModel;
  TMergeModel* FMergeModel;
};
