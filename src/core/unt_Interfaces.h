// The small interfaces through which logic talks back to the windows: message boxes,
// the progress window and the desktop (browser, help pages, connection state).
// The program installs the Qt implementations; tests install scripted ones.
#pragma once
#include <string>

// Buttons of a message box; a set of them is a bit mask, the answer is one of them.
enum TMsgDlgBtn : unsigned {
  mbNone = 0,
  mbYes = 1,
  mbNo = 2,
  mbOK = 4,
  mbCancel = 8,
  mbAbort = 16,
  mbRetry = 32,
  mbIgnore = 64,
  mbAll = 128,
};
using TMsgDlgButtons = unsigned;

// Message boxes, always with the caption "系统提示".
class IUserPrompt {
 public:
  virtual ~IUserPrompt() = default;
  virtual void ShowInfo(const std::string& text) = 0;
  virtual TMsgDlgBtn ShowWarning(const std::string& text) = 0;
  // defaultButton: the button that Enter presses (mbNone: the platform's choice).
  virtual TMsgDlgBtn ShowQuestion(const std::string& text, TMsgDlgButtons buttons,
                                  TMsgDlgBtn defaultButton = mbNone) = 0;
};

// The progress window. Long loops call SetProgress every few hundred records and
// poll Cancelled(); SetProgress(0) shows the window and clears the cancel flag.
class IProgress {
 public:
  virtual ~IProgress() = default;
  virtual void SetMax(int max) = 0;
  virtual void SetInfo(const std::string& text) = 0;
  virtual void SetProgress(int position, bool autoHide = true) = 0;
  virtual void ShowAnimate(bool on) = 0;
  virtual void Close() = 0;
  virtual bool Cancelled() const = 0;
  virtual void Cancel() = 0;
};

// What the desktop offers to logic.
class IDesktop {
 public:
  virtual ~IDesktop() = default;
  // Opens an http or https address in the browser.
  virtual bool OpenUrl(const std::string& url) = 0;
  // Opens a local file (a help page) with its viewer.
  virtual bool OpenFile(const std::string& path) = 0;
  virtual bool IsOnline() = 0;
};

// Answers every question with its safest button and shows nothing; used before
// the windows exist and in logic tests that do not care about messages.
class TNullPrompt : public IUserPrompt {
 public:
  void ShowInfo(const std::string& text) override;
  TMsgDlgBtn ShowWarning(const std::string& text) override;
  TMsgDlgBtn ShowQuestion(const std::string& text, TMsgDlgButtons buttons, TMsgDlgBtn defaultButton) override;
};

// A progress that shows nothing but keeps the state, including the cancel flag.
class TNullProgress : public IProgress {
 public:
  void SetMax(int max) override { Max = max; }
  void SetInfo(const std::string& text) override { Info = text; }
  void SetProgress(int position, bool autoHide = true) override;
  void ShowAnimate(bool on) override { Animate = on; }
  void Close() override { Visible = false; }
  bool Cancelled() const override { return ProgressCancelled; }
  void Cancel() override {
    ProgressCancelled = true;
    Visible = false;
  }

  int Max = 100;
  int Position = 0;
  std::string Info;
  bool Animate = false;
  bool Visible = false;
  bool ProgressCancelled = false;
};

class TNullDesktop : public IDesktop {
 public:
  bool OpenUrl(const std::string&) override { return false; }
  bool OpenFile(const std::string&) override { return false; }
  bool IsOnline() override { return true; }
};
