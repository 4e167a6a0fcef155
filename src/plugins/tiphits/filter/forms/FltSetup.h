// TfrmFltSetup "命中分布概率过滤": the recommended bets and, per hit count 7 down to 0, the
// allowed and the tolerated share; the own and second tolerance rows.
#pragma once
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <array>
#include <functional>
#include <string>

#include "FileBaseForm.h"
#include "unt_Tiphits.h"

class TfrmFltSetup : public TfrmFileBase {
  Q_OBJECT
 public:
  explicit TfrmFltSetup(QWidget* parent = nullptr);

  void LoadCondition(const std::string& text);
  std::string BuildCondition() const;
  bool Cancelled = true;

  // The dialogs the buttons open, replaceable by tests.
  std::function<std::string()> ChooseLoadFile;             // "导入": a result file
  std::function<std::string()> ChooseConditionFile;        // "导入条件"
  std::function<std::string()> ChooseSaveFile;             // "保存条件"
  std::function<bool(std::string& bet)> InputChip;         // "添加"
  std::function<void(const std::string& text)> ShowError;  // the box captioned "错误的操作"

  QTabWidget* pgcMain;
  QListWidget* lbMVDChip;
  QLabel* lblMVDInfo;
  QPushButton* btnLoad;
  QPushButton* btnAdd;
  QPushButton* btnDelete;
  QPushButton* btnClear;
  // Row k: chkShot[k], edtShot[k] a/b, edtCanErr[k] a/b.
  std::array<QCheckBox*, 8> chkShot{};
  std::array<QSpinBox*, 8> edtShotA{};
  std::array<QSpinBox*, 8> edtShotB{};
  std::array<QSpinBox*, 8> edtCanErrA{};
  std::array<QSpinBox*, 8> edtCanErrB{};
  QCheckBox* chkCanErr;
  QSpinBox* edtCanErr1;
  QSpinBox* edtCanErr2;
  QCheckBox* chkCanSupErr;
  QSpinBox* edtCanSupErr1;
  QSpinBox* edtCanSupErr2;
  QToolButton* btnMenu;  // "操作列表"
  QAction* mnuSaveFlt;
  QAction* mnuLoadFlt;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 public slots:
  void btnLoadClick();
  void btnAddClick();
  void btnDeleteClick();
  void btnClearClick();
  void btnOKClick();
  void mnuSaveFltClick();
  void mnuLoadFltClick();

 private:
  void ShowCount();
  void UpdateEnabled();
};
