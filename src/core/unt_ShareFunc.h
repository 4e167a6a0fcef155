// TShareFunc: the shared helper routines (paths, message boxes, file and string helpers,
// URL handling, help topics and the reversible string scrambler). Class methods only.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "unt_Interfaces.h"

// Shell folder ids of GetSpecialFolder.
enum class TSpecialFolder {
  CommonAppData,  // the data root: $XDG_DATA_HOME, else ~/.local/share
  AppData,        // the same on Linux
  Personal,       // the home folder
  Desktop,        // ~/Desktop when it exists, else the home folder
};

class TShareFunc {
 public:
  TShareFunc() = delete;

  static std::string GetSpecialFolder(TSpecialFolder id);
  static std::string GetCommonAppDataPath();
  // The data folder with a trailing "/": $QOR_HOME when set, else <common data>/vrelk/QOR/.
  static std::string GetDataDir();

  // The program folder (the executable's), with a trailing "/". Tests may set it.
  static std::string GetAppDir();
  static void SetAppDir(const std::string& dir);
  static std::string GetAppFile(const std::string& relativeName);

  static int CountBits(uint32_t value);
  // Deletes every file in the folder whose name matches the mask ("*" and "?").
  static void DeleteFiles(const std::string& folder, const std::string& mask);

  // http and https only; anything else is refused and answers false.
  static bool OpenUrl(const std::string& url);
  // The whole file as a byte string; throws std::runtime_error when it cannot be opened.
  static std::string LoadFileToStr(const std::string& fileName);
  // Topic numbers below 100 open topic 101.
  static int HelpTopicNumber(int topic);
  // Opens <program folder>/help/<n>.htm when it exists; the help file argument names the book.
  static void ShowHelpTopic(const std::string& helpFile, int topic);

  static void ShowInfo(const std::string& text);
  static TMsgDlgBtn ShowQuestion(const std::string& text, TMsgDlgButtons buttons, TMsgDlgBtn defaultButton = mbNone);
  static TMsgDlgBtn ShowWarning(const std::string& text);

  // Rewrites the file with the text (through a temporary file); throws on failure.
  static bool SaveStrToFile(const std::string& fileName, std::string_view text);
  static bool CheckOnline(const std::string& message, bool ask);

  static int CharPos(char c, std::string_view text);
  static void SwapStr(std::string& a, std::string& b);
  // Key filter of numeric edit boxes: true when the key may be typed into a box holding text.
  static bool FloatKeyPress(const std::string& text, char key);
  static int64_t GetFileTextLength(const std::string& fileName);
  // Works on the GBK bytes of the text.
  static std::string UrlEncode(std::string_view text);
  static std::string ReplaceChar(std::string text, char oldChar, char newChar);
  static int CharCount(char c, std::string_view text);

  // The reversible scrambler, on the GBK bytes of text and key; an empty key answers the text.
  static std::string EncryptStr(const std::string& text, const std::string& key);
  static std::string DecryptStr(const std::string& text, const std::string& key);
  // The same on raw bytes.
  static std::string EncryptBytes(std::string_view bytes, std::string_view key, int firstValue = -1);
  static std::string DecryptBytes(std::string_view hex, std::string_view key, bool* ok = nullptr);

  static std::string StrBefore(const std::string& text, const std::string& separator);
  static std::string StrAfter(const std::string& text, const std::string& separator);
};

// The help helper: does nothing; several windows' help buttons call it.
class THelpFun {
 public:
  THelpFun() = delete;
  static void ShowHelp(int /*helpContext*/) {}
};
