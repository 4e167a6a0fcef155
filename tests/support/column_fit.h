// Whether a grid shows a cell's or a title's text whole: its advance in the view's font plus the
// item margins the style draws against the column's width.
#pragma once
#include <QAbstractItemModel>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

// The width a text needs in a cell of the view: the advance and the focus-frame margins either side.
inline int CellTextWidth(const QTableView& view, const QString& text) {
  const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
  return view.fontMetrics().horizontalAdvance(text) + 2 * margin;
}

inline bool CellFits(const QTableView& view, int row, int column) {
  return CellTextWidth(view, view.model()->index(row, column).data().toString()) <= view.columnWidth(column);
}

inline bool TitleFits(const QTableView& view, int column) {
  const QString title = view.model()->headerData(column, Qt::Horizontal).toString();
  return view.horizontalHeader()->fontMetrics().horizontalAdvance(title) <= view.columnWidth(column);
}
