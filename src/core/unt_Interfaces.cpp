/*
 * Prompts go to stderr and are answered at once from the offered buttons; progress is mere state,
 * which position 0 resets for a new run.
 */
#include "unt_Interfaces.h"

#include <cstdio>

void TNullPrompt::ShowInfo(const std::string& text) {
  std::fprintf(stderr, "[系统提示] %s\n", text.c_str());
}

TMsgDlgBtn TNullPrompt::ShowWarning(const std::string& text) {
  std::fprintf(stderr, "[系统提示] %s\n", text.c_str());
  return mbOK;
}

TMsgDlgBtn TNullPrompt::ShowQuestion(const std::string& text, TMsgDlgButtons buttons, TMsgDlgBtn) {
  std::fprintf(stderr, "[系统提示] %s\n", text.c_str());
  // Order of preference, not bit order: mbYes | mbNo gives mbNo.
  for (TMsgDlgBtn b : {mbCancel, mbNo, mbAbort, mbOK, mbYes, mbIgnore, mbRetry, mbAll})
    if (buttons & b) return b;
  return mbNone;
}

void TNullProgress::SetProgress(int position, bool autoHide) {
  Position = position;
  if (position == 0) {
    Visible = true;
    ProgressCancelled = false;
  }
  if (autoHide && position >= Max) Visible = false;
}
