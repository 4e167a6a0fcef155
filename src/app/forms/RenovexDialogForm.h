// TfrmRenovexDialog "消息提示": the question whether to update now, with the update log.
#pragma once
#include <QLabel>
#include <QPushButton>
#include <string>

#include "BaseForm.h"

class TfrmRenovexDialog : public TfrmBase {
  Q_OBJECT
 public:
  explicit TfrmRenovexDialog(QWidget* parent = nullptr);

  // True when closed with "确定(&O)".
  static bool Execute(const std::string& version, const std::string& logUrl, QWidget* parent = nullptr);
  void SetVersion(const std::string& version, const std::string& logUrl);
  // "升级日志": the log page, or the forum page without one.
  void btnLogClick();

  QLabel* lblCaption;
  QPushButton* btnOK;
  QPushButton* btnCancel;
  QPushButton* btnLog;

 private:
  std::string FLogUrl;
};
