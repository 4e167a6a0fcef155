// Test support: a scripted prompt, a scripted progress and a fresh data folder per test.
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "unt_Interfaces.h"
#include "unt_LotteryVar.h"

// Records every text shown and answers questions from a queue (default: the given answer).
class TScriptedPrompt : public IUserPrompt {
 public:
  struct Entry {
    std::string Kind;  // "info", "warning", "question"
    std::string Text;
    TMsgDlgButtons Buttons = 0;
    TMsgDlgBtn Default = mbNone;
  };
  void ShowInfo(const std::string& text) override { Shown.push_back({"info", text, mbOK, mbOK}); }
  TMsgDlgBtn ShowWarning(const std::string& text) override {
    Shown.push_back({"warning", text, mbOK, mbOK});
    return mbOK;
  }
  TMsgDlgBtn ShowQuestion(const std::string& text, TMsgDlgButtons buttons, TMsgDlgBtn def) override {
    Shown.push_back({"question", text, buttons, def});
    if (!Answers.empty()) {
      TMsgDlgBtn a = Answers.front();
      Answers.pop_front();
      return a;
    }
    return DefaultAnswer;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const auto& e : Shown) t.push_back(e.Text);
    return t;
  }
  std::string LastText() const { return Shown.empty() ? std::string() : Shown.back().Text; }

  std::vector<Entry> Shown;
  std::deque<TMsgDlgBtn> Answers;
  TMsgDlgBtn DefaultAnswer = mbYes;
};

// A progress that cancels after a given number of SetProgress calls with a position > 0.
class TScriptedProgress : public TNullProgress {
 public:
  void SetProgress(int position, bool autoHide = true) override {
    TNullProgress::SetProgress(position, autoHide);
    Positions.push_back(position);
    if (position > 0 && CancelAfter >= 0 && ++FCalls >= CancelAfter) ProgressCancelled = true;
  }
  int CancelAfter = -1;
  std::vector<int> Positions;

 private:
  int FCalls = 0;
};

// Records the addresses opened and answers IsOnline with Online.
class TScriptedDesktop : public IDesktop {
 public:
  bool OpenUrl(const std::string& url) override {
    Opened.push_back(url);
    return true;
  }
  bool OpenFile(const std::string& path) override {
    Opened.push_back(path);
    return true;
  }
  bool IsOnline() override { return Online; }
  std::vector<std::string> Opened;
  bool Online = true;
};

// Gives each test a fresh QOR_HOME and resets the program context's interfaces and state; the
// servers of the settings point at a closed loopback port.
class QorTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::filesystem::path Home() const { return FHome; }
  std::string HomeFile(const std::string& name) const { return (FHome / name).string(); }

  TScriptedPrompt Prompt;
  TScriptedProgress Progress;

 private:
  std::filesystem::path FHome;
};

// Points every server key of the settings at a base address (a stub's, or a closed port), so
// no test sends anything beyond the loopback.
void PointServersAt(TExtIniFile& ini, const std::string& base);
inline constexpr char ClosedLoopback[] = "http://127.0.0.1:9/";

// Makes a fresh temporary folder (removed by the caller).
std::filesystem::path MakeTempDir(const std::string& stem = "qortest");
// Writes raw bytes to a file.
void WriteBytes(const std::filesystem::path& p, const std::string& bytes);
std::string ReadBytes(const std::filesystem::path& p);
// What a shell command prints on its standard output.
std::string CommandOutput(const std::string& command);
