// TfraBase: the base of the frames, with the colour and font of TfrmBase.
#pragma once
#include <QFrame>

class TfraBase : public QFrame {
  Q_OBJECT
 public:
  explicit TfraBase(QWidget* parent = nullptr);
};
