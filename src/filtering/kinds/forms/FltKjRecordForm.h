// TfrmFltKjRecord "开奖记录过滤": four check boxes for the distances 0 to 3 from a past draw
// (written "D0;D1;..."), the tolerance 0-99 and its "容错助手", beside the stored draws.
#pragma once
#include <QCheckBox>
#include <QPushButton>
#include <array>
#include <memory>
#include <string>

#include "FltKjBaseForm.h"

class TfrmFltKjRecord : public TfrmFltKjBase {
  Q_OBJECT
 public:
  explicit TfrmFltKjRecord(QWidget* parent = nullptr);

  // "D" k ";" for each checked box k in order; empty when none.
  std::string GetFltStr() override;
  // Box k checked exactly when the text holds "D" k.
  void SetFltStr(const std::string& text) override;
  std::unique_ptr<TFilter> CreateFilter() override;

  std::array<QCheckBox*, 4> chkDis;  // chkDis0 .. chkDis3
  QPushButton* ErrHelp;              // "容错助手"

 public slots:
  // The tolerance assistant on the boxes' condition; its "min-max" into the tolerance edits,
  // both 0 when it answers nothing or the condition does not prepare.
  virtual void ErrHelpClick();
};

bool RunFltKjRecord(TFilter& filter);
