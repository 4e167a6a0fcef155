// TfrmSkinBase: the skinned window of the login dialog: the red "LibqXP" skin as a style
// sheet and a title label that shows the window's caption.
#pragma once
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

// The skin's main colours.
namespace skin {
inline constexpr char Body[] = "#FEE3E2";
inline constexpr char Frame[] = "#B21D13";
inline constexpr char Light[] = "#FC9896";
inline constexpr char Dark1[] = "#5E0402";
inline constexpr char Dark2[] = "#8D0603";
}  // namespace skin

class TSpLibqXPSkin {
 public:
  static constexpr const char* Name = "LibqXP";
  static QString StyleSheet();
};

class TfrmSkinBase : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmSkinBase(QWidget* parent = nullptr);

  QLabel* lblTitle;   // the title bar control
  QVBoxLayout* Body;  // where the derived window puts its controls

 protected:
  void changeEvent(QEvent* e) override;
};
