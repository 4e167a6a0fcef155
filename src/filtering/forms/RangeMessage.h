// The range message: an assistant hands a range ("min-max") to the open filter dialog whose
// title is a given text, usually a filter's name. The receiver is the slot
// ReceiveRangeMessage(QString) of TfrmFltBase, so built-in and plug-in dialogs get it alike.
#pragma once
#include <string>

namespace qorui {
// Delivers text synchronously to the first top-level window titled caption that has the
// receiving slot (shown windows first); false when there is none, and nothing is sent.
bool SendRangeMessage(const std::string& caption, const std::string& text);
}  // namespace qorui
