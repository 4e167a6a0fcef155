// TfrmBaseConfig "系统配置": a few system facts and the program options of section SYSTEM.
#pragma once
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include "BaseForm.h"
#include "unt_ConfigLogic.h"

class TfrmBaseConfig : public TfrmBase {
  Q_OBJECT
 public:
  explicit TfrmBaseConfig(QWidget* parent = nullptr);

  // The command "系统设置": the dialog, modally, under the name "frmConfig".
  static void ShowConfig(QWidget* parent = nullptr);

  // The keys of section SYSTEM into the controls.
  void LoadSettings();
  // The controls into the keys; false when the restore steps were refused.
  bool SaveSettings();
  // The controls' options.
  TConfigSettings Settings() const;
  void SetSettings(const TConfigSettings& s);

  QTabWidget* pageConfig;
  // " 常规设置 "
  QLineEdit* edtFBL;
  QLineEdit* edtFont;
  QLineEdit* edtMemory;
  QLineEdit* edtFreeMemory;
  QLineEdit* edtCPU;
  QCheckBox* chkShowExceed;
  QCheckBox* chkAutoUpdateInfo;
  // "投注设置"
  QLineEdit* edtDefaultFileDir;
  QPushButton* btnSelectDir;  // "选择"
  QCheckBox* chkShowChipInfo;
  QCheckBox* chkShowFltInfo;
  QCheckBox* chkUncombineBeforeFlt;
  QCheckBox* chkAutoLoadProj;
  QCheckBox* chkRecordEdit;  // "允许恢复投注结果次数": shown checked, not stored
  QSpinBox* RecordEdit;
  // "网络配置"
  QRadioButton* rdbUseSysProxy;
  QRadioButton* rdbNotUseProxy;
  QRadioButton* rdbUseProxy;
  QLineEdit* edtProxyIP;
  QLineEdit* edtProxyPort;

  QPushButton* btnApply;      // "应 用"
  QPushButton* btnOK;         // "确 定"
  QPushButton* btnCancel;     // "取 消"
  QPushButton* btnHelp;       // "帮 助"
  QFileDialog* dlgSelectDir;  // "选择目录"

 private:
  void ShowSystemFacts();
  void ProxyClick();
  void SelectDirClick();
  // False when the settings file could not be written.
  bool ApplyClick();
};
