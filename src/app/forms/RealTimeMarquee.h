// TRealTimeMarquee: the notice bar, a line of notices scrolling from right to left; a click
// on a notice opens its address (http and https only). TAdThread fills it once from the
// notice server.
#pragma once
#include <QObject>
#include <QPointer>
#include <QStaticText>
#include <QTimer>
#include <QWidget>
#include <string>
#include <vector>

#include "unt_OnlineLogic.h"

class TRealTimeMarquee : public QWidget {
  Q_OBJECT
 public:
  explicit TRealTimeMarquee(QWidget* parent = nullptr);

  void Clear();
  void AddItem(const online::TNotice& notice);
  // Starts scrolling (every Interval milliseconds).
  void Start();
  bool Active() const { return FTimer.isActive(); }

  struct TItem {
    online::TNotice Notice;
    std::string Html;  // the item as shown: <A HREF="...">caption</A>, escaped
    QStaticText Text;
  };
  const std::vector<TItem>& Items() const { return FItems; }
  // The item under a point of the bar, -1 when none.
  int ItemAt(int x) const;
  // Opens the item's address; false when it has none the desktop may open.
  bool OpenItem(int index);

  static constexpr int Interval = 50;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  int TotalWidth() const;

  std::vector<TItem> FItems;
  QTimer FTimer;
  int FOffset = 0;
};

// Fetches the notice list without blocking and fills the bar; deletes itself afterwards.
class TAdThread : public QObject {
  Q_OBJECT
 public:
  TAdThread(TRealTimeMarquee* bar, QObject* parent = nullptr);
  void Start(const std::string& url);
  // The items of a notice text: an empty text leaves the bar empty.
  static void FillBar(TRealTimeMarquee& bar, const std::string& text);

 private:
  QPointer<TRealTimeMarquee> FBar;
};
