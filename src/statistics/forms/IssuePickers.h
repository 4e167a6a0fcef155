// The two issue pickers of a range (lower and upper end) as every statistics window and
// history-condition generator fills them.
#pragma once
#include <QComboBox>
#include <string>
#include <vector>

namespace qorui {
// Both pickers get the issues (newest first) and select the program's default range
// (DefaultIssueRange); no handler fires.
void FillIssuePickers(QComboBox* lower, QComboBox* upper, const std::vector<std::string>& newestFirst,
                      const std::string& curIssue, int defaultIssues);
}  // namespace qorui
