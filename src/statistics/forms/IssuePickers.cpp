/*
 * Turns a newest-first issue list into the contents and default selection of two combo boxes.
 */
#include "IssuePickers.h"

#include <QStringList>

#include "unt_IssueRange.h"

namespace qorui {

void FillIssuePickers(QComboBox* lower, QComboBox* upper, const std::vector<std::string>& newestFirst,
                      const std::string& curIssue, int defaultIssues) {
  QStringList items;
  for (const std::string& issue : newestFirst) items << QString::fromStdString(issue);
  const TIssueRangeIdx r = DefaultIssueRange(newestFirst, curIssue, defaultIssues);
  // Both blockers live until return, because clear, addItems and setCurrentIndex would otherwise
  // each signal a changed index.
  const QSignalBlocker b1(lower), b2(upper);
  for (QComboBox* c : {upper, lower}) {
    c->clear();
    c->addItems(items);
  }
  upper->setCurrentIndex(r.Max);
  lower->setCurrentIndex(r.Min);
}

}  // namespace qorui
