// TfrmSupMedia "超级媒体过滤": recommended compounds with a hit range and an error band, kept or
// dropped, imported from text files (positions chosen in NumLocSelect1) and saved as a
// recommendation file (*.lsm). Its tolerance row offers the "s" range.
#pragma once
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <memory>
#include <string>

#include "ChipCodeFrame.h"
#include "LocSelect2Frame.h"
#include "SupFltBaseForm.h"
#include "unt_Filter_Media.h"

class TfrmSupMedia : public TfrmSupFltBase {
  Q_OBJECT
 public:
  explicit TfrmSupMedia(QWidget* parent = nullptr);

  std::string BuildItem() override;
  void ShowItem(const std::string& line) override;
  std::unique_ptr<TFilter> CreateFilter() override;
  // The boxes' texts and the keep/drop choice.
  qor::TMediaLineSet LineSet() const;

  TfraChipCode* fraChipCode1;
  QComboBox* cbxShotMin;
  QComboBox* cbxShotMax;
  QComboBox* cbxErrMin;
  QComboBox* cbxErrMax;
  QRadioButton* rdbKeep;
  QRadioButton* rdbDelete;
  TNumLocSelect* NumLocSelect1;
  QPushButton* btnLoadFile;  // "导入文件"
  QPushButton* btnSaveFile;  // "保存文件"

 public slots:
  void btnLoadFileClick();
  void btnSaveFileClick();

 protected:
  // Sets the position count of the current lottery, then shows and checks its positions.
  void FormShow() override;
};
