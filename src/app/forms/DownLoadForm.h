// TfrmDownLoad "文件下载": downloads one address into a file with a progress bar, as a tool
// window on top of and modal to its parent. The file appears only when complete (written
// beside the target and renamed); a failed download leaves no file.
#pragma once
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <cstdint>
#include <string>

#include "BaseForm.h"

class THttpTransfer;

class TfrmDownLoad : public TfrmBase {
  Q_OBJECT
 public:
  explicit TfrmDownLoad(QWidget* parent = nullptr);

  // Downloads url into file (at most the limit for files); false when it failed or was
  // cancelled (then *cancelled is true). Errors are shown as information when asked; a cancel
  // shows nothing.
  static bool DownFile(const std::string& url, const std::string& file, bool showErrors, bool showWindow, bool unzip,
                       QWidget* parent = nullptr, bool* cancelled = nullptr);
  // A silent download of a text (at most the limit for texts) through "~temp.tmp" in the data
  // folder, as UTF-8; '' when it failed.
  static std::string DownText(const std::string& url);

  // One download in this window.
  bool Run(const std::string& url, const std::string& file, int64_t maxBytes, bool showWindow);
  const std::string& LastError() const { return FLastError; }
  bool Cancelled() const { return FCancelled; }
  // Ends the running download as cancelled ("取消(&C)").
  void CancelDownload();

  QLabel* imgPicture;
  QLabel* lblNote;
  QProgressBar* pb;
  QPushButton* btnCancel;

 protected:
  void reject() override;
  void closeEvent(QCloseEvent* e) override;

 private:
  static bool Download(const std::string& url, const std::string& file, bool showErrors, bool showWindow,
                       int64_t maxBytes, QWidget* parent, bool* cancelled);

  THttpTransfer* IdHTTP1;
  std::string FLastError;
  bool FCancelled = false;
};
