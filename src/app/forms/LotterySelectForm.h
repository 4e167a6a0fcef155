// TfrmLotterySelect "选择彩票类型": the tree of regions and lottery types, the details and prize rules
// of the chosen type and the map page; adds, edits and deletes user-defined types.
#pragma once
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <cstdint>

#include "BaseForm.h"

class TdmLottery;

class TfrmLotterySelect : public TfrmBase {
  Q_OBJECT
 public:
  // currentID: the type current in the main window; it is selected and cannot be deleted.
  TfrmLotterySelect(TdmLottery& dm, int32_t currentID, QWidget* parent = nullptr);

  // Shows the selector modally; the chosen type's identifier, 0 when none was chosen.
  static int32_t Execute(QWidget* parent, int32_t currentID);

  // Node kinds (the node's state index is the AreaID or the LotteryID).
  enum TNodeKind { nkRegion = 0, nkLottery = 1 };
  static constexpr int KindRole = Qt::UserRole + 1;

  // Fills the tree; the node of selectID is selected and its region expanded.
  void LoadTree(int32_t selectID);
  // The selected node is expanded; a region selects its first type; a type fills the details.
  void tvwLotteryClick();
  // The type of the selected node, 0 when none or a region is selected.
  int32_t SelectedLotteryID() const;
  // The type chosen with "确 定", 0 until then.
  int32_t ChosenID() const { return FChosenID; }

  QTabWidget* pgcMain;
  QTreeWidget* tvwLottery;
  QLineEdit* edtLtName;
  QLineEdit* edtArea;
  QLineEdit* edtBaseCodeCount;
  QLineEdit* edtBaseCodeMin;
  QLineEdit* edtBaseCodeMax;
  QLineEdit* edtSpecCodeCount;
  QLineEdit* edtSpecCodeMin;
  QLineEdit* edtSpecCodeMax;
  QTableWidget* grdBonus;  // "中奖说明："
  QLabel* imgMap;          // page " 地图查看 "
  QPushButton* btnExpand;
  QPushButton* btnCollapse;
  QPushButton* btnOK;
  QPushButton* btnCancel;
  QPushButton* btnAdd;
  QPushButton* btnEdit;
  QPushButton* btnDelete;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void FormShow();
  void LoadMap();
  void ShowLottery(QTreeWidgetItem* node);
  void ClearDetails();
  void SelectNode(QTreeWidgetItem* node);
  void OKClick();
  void AddClick();
  void EditClick();
  void DeleteClick();

  TdmLottery& FDm;
  int32_t FCurrentID;
  int32_t FChosenID = 0;
  bool FShown = false;
};
