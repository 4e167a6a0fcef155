// The Qt implementations of the logic's prompt and desktop interfaces.
#pragma once
#include "unt_Interfaces.h"

class TQtUserPrompt : public IUserPrompt {
 public:
  void ShowInfo(const std::string& text) override;
  TMsgDlgBtn ShowWarning(const std::string& text) override;
  TMsgDlgBtn ShowQuestion(const std::string& text, TMsgDlgButtons buttons, TMsgDlgBtn defaultButton) override;
};

class TQtDesktop : public IDesktop {
 public:
  bool OpenUrl(const std::string& url) override;
  bool OpenFile(const std::string& path) override;
  bool IsOnline() override;
};
