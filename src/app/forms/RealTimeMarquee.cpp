/*
 * Scrolls a row of notices by moving one offset per timer tick, from which both painting and hit
 * testing derive the positions. The loader fetches the notice text and rebuilds the row in the
 * order clear, add, start.
 */
#include "RealTimeMarquee.h"

#include <QMouseEvent>
#include <QPainter>

#include "unt_DownFile.h"
#include "unt_ShareFunc.h"

namespace {
constexpr int Gap = 40;  // pixels between two notices
}

TRealTimeMarquee::TRealTimeMarquee(QWidget* parent) : QWidget(parent) {
  setObjectName("RealTimeMarquee");
  setFixedHeight(30);
  setCursor(Qt::PointingHandCursor);
  FTimer.setInterval(Interval);
  connect(&FTimer, &QTimer::timeout, this, [this] {
    const int total = TotalWidth();
    // One round is the width of all items plus the bar's own width. With a bar of 600 and items of
    // 400 pixels, the offset runs from 0, where the row starts at the right edge, to 999, where it
    // begins at -399 and has left the bar, then returns to 0.
    FOffset = total > 0 ? (FOffset + 1) % (total + width()) : 0;
    update();
  });
}

void TRealTimeMarquee::Clear() {
  FTimer.stop();
  FItems.clear();
  FOffset = 0;
  update();
}

void TRealTimeMarquee::AddItem(const online::TNotice& notice) {
  TItem item;
  item.Notice = notice;
  item.Html = online::NoticeHtml(notice);
  item.Text.setTextFormat(Qt::RichText);
  item.Text.setText(QString::fromStdString(item.Html));
  // Lays the text out in the bar's font now, so that the widths used for scrolling and clicks
  // match what is drawn.
  item.Text.prepare(QTransform(), font());
  FItems.push_back(std::move(item));
  update();
}

void TRealTimeMarquee::Start() {
  if (!FItems.empty()) FTimer.start();
}

int TRealTimeMarquee::TotalWidth() const {
  int w = 0;
  for (const TItem& i : FItems) w += static_cast<int>(i.Text.size().width()) + Gap;
  return w;
}

// Must step through the items exactly as paintEvent does, with the same rounding and gap, or
// clicks would open the wrong notice. A click in a gap gives -1, which OpenItem turns down.
int TRealTimeMarquee::ItemAt(int x) const {
  int left = width() - FOffset;
  for (size_t i = 0; i < FItems.size(); ++i) {
    const int w = static_cast<int>(FItems[i].Text.size().width());
    if (x >= left && x < left + w) return static_cast<int>(i);
    left += w + Gap;
  }
  return -1;
}

bool TRealTimeMarquee::OpenItem(int index) {
  if (index < 0 || static_cast<size_t>(index) >= FItems.size()) return false;
  const std::string& url = FItems[static_cast<size_t>(index)].Notice.Url;
  return !url.empty() && TShareFunc::OpenUrl(url);
}

void TRealTimeMarquee::paintEvent(QPaintEvent*) {
  QPainter p(this);
  int left = width() - FOffset;
  for (const TItem& i : FItems) {
    const QSizeF size = i.Text.size();
    p.drawStaticText(QPointF(left, (height() - size.height()) / 2), i.Text);
    left += static_cast<int>(size.width()) + Gap;
  }
}

void TRealTimeMarquee::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) OpenItem(ItemAt(static_cast<int>(e->position().x())));
  QWidget::mouseReleaseEvent(e);
}

TAdThread::TAdThread(TRealTimeMarquee* bar, QObject* parent) : QObject(parent), FBar(bar) {}

void TAdThread::Start(const std::string& url) {
  auto* fetch = new TDownStrThread(this);
  fetch->SetTask(
      url,
      [this](const std::string& text, const std::string&) {
        // The bar may be destroyed while the request runs; the QPointer is then null and the text
        // is dropped.
        if (FBar) FillBar(*FBar, text);
        // Deletion is deferred because this callback belongs to the fetch object, a child that
        // would be destroyed along with it.
        deleteLater();
      },
      "ad");
  fetch->Start();
}

void TAdThread::FillBar(TRealTimeMarquee& bar, const std::string& text) {
  bar.Clear();
  for (const online::TNotice& n : online::ParseNotices(text)) bar.AddItem(n);
  // Has no effect without items, so the timer that Clear stopped stays off.
  bar.Start();
}
