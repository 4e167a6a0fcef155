/*
 * Finds folders, reads and writes whole files, passes dialog and desktop requests on, and offers
 * small text helpers and a keyed scrambler. The one value kept here between calls is gAppDir:
 * GetAppDir fills it when first needed, and GetAppFile and the help pages build on it. Dialogs,
 * links and the online check go through QorCtx(), so its Prompt and Desktop must be set before
 * those calls. UrlEncode and EncryptStr turn UTF-8 text into GBK bytes before they work on it, and
 * DecryptStr converts its result back.
 */
#include "unt_ShareFunc.h"

#include <fnmatch.h>
#include <unistd.h>

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "unt_FileUtil.h"
#include "unt_Gbk.h"
#include "unt_LotteryVar.h"
#include "unt_Random.h"

namespace fs = std::filesystem;

namespace {
// Empty means not resolved yet; any other value ends in "/", so a relative name can be appended
// directly.
std::string gAppDir;

std::string withSlash(std::string s) {
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}

// An unset variable and an empty one give the same result, so callers test only for empty.
std::string envOr(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}
}  // namespace

std::string TShareFunc::GetSpecialFolder(TSpecialFolder id) {
  std::string home = envOr("HOME");
  std::string result;
  switch (id) {
    case TSpecialFolder::CommonAppData:
    case TSpecialFolder::AppData:
      result = envOr("XDG_DATA_HOME");
      // An empty XDG_DATA_HOME counts as unset; with no HOME either, the result stays empty.
      if (result.empty() && !home.empty()) result = home + "/.local/share";
      break;
    case TSpecialFolder::Personal:
      result = home;
      break;
    case TSpecialFolder::Desktop: {
      std::error_code ec;
      // Falls back to the home folder when there is no Desktop directory; the error code keeps a
      // failed lookup from throwing.
      result = (!home.empty() && fs::is_directory(home + "/Desktop", ec)) ? home + "/Desktop" : home;
      break;
    }
  }
  while (result.size() > 1 && result.back() == '/') result.pop_back();
  return result;
}

std::string TShareFunc::GetCommonAppDataPath() {
  return GetSpecialFolder(TSpecialFolder::CommonAppData);
}

std::string TShareFunc::GetDataDir() {
  // QOR_HOME names the data folder itself, so nothing is appended to it but the slash.
  std::string home = envOr("QOR_HOME");
  if (!home.empty()) return withSlash(home);
  return withSlash(GetCommonAppDataPath()) + "vrelk/QOR/";
}

std::string TShareFunc::GetAppDir() {
  if (gAppDir.empty()) {
    std::error_code ec;
    // The link leads to the running binary, whose folder is wanted; if it can't be read, the
    // working directory at the time of this first call is kept instead.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    gAppDir = ec ? withSlash(fs::current_path().string()) : withSlash(exe.parent_path().string());
  }
  return gAppDir;
}

// An empty dir clears the stored folder, so the next GetAppDir resolves it again.
void TShareFunc::SetAppDir(const std::string& dir) {
  gAppDir = dir.empty() ? std::string() : withSlash(dir);
}

std::string TShareFunc::GetAppFile(const std::string& relativeName) {
  return GetAppDir() + qor::NormalizeSlashes(relativeName);
}

int TShareFunc::CountBits(uint32_t value) {
  return std::popcount(value);
}

void TShareFunc::DeleteFiles(const std::string& folder, const std::string& mask) {
  std::error_code ec;
  // A folder that can't be opened yields an empty range, so nothing is deleted. Subfolders are
  // neither entered nor removed.
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    std::string name = entry.path().filename().string();
    // With FNM_PERIOD a leading dot must be matched explicitly: "*" leaves ".cache" in place.
    if (fnmatch(mask.c_str(), name.c_str(), FNM_PERIOD) == 0) fs::remove(entry.path(), ec);
  }
}

bool TShareFunc::OpenUrl(const std::string& url) {
  auto lower = url.substr(0, 8);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower.rfind("http://", 0) != 0 && lower.rfind("https://", 0) != 0) return false;
  return QorCtx().Desktop->OpenUrl(url);
}

std::string TShareFunc::LoadFileToStr(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw std::runtime_error("无法打开文件：" + fileName);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Topics below 100 share page 101, so topic 5 opens help/101.htm.
int TShareFunc::HelpTopicNumber(int topic) {
  return topic >= 100 ? topic : 101;
}

void TShareFunc::ShowHelpTopic(const std::string& /*helpFile*/, int topic) {
  std::string page = GetAppFile("help/" + std::to_string(HelpTopicNumber(topic)) + ".htm");
  std::error_code ec;
  if (fs::exists(page, ec)) QorCtx().Desktop->OpenFile(page);
}

void TShareFunc::ShowInfo(const std::string& text) {
  QorCtx().Prompt->ShowInfo(text);
}

TMsgDlgBtn TShareFunc::ShowQuestion(const std::string& text, TMsgDlgButtons buttons, TMsgDlgBtn defaultButton) {
  return QorCtx().Prompt->ShowQuestion(text, buttons, defaultButton);
}

TMsgDlgBtn TShareFunc::ShowWarning(const std::string& text) {
  return QorCtx().Prompt->ShowWarning(text);
}

bool TShareFunc::SaveStrToFile(const std::string& fileName, std::string_view text) {
  qor::WriteFileAtomic(fileName, text);
  return true;
}

bool TShareFunc::CheckOnline(const std::string& message, bool ask) {
  // Without ask the answer is true and the connection isn't queried.
  if (!ask) return true;
  bool online = QorCtx().Desktop->IsOnline();
  if (!online && !message.empty()) ShowWarning(message);
  return online;
}

// Counts from 1 and keeps 0 for "not found": 'b' in "abc" gives 2.
int TShareFunc::CharPos(char c, std::string_view text) {
  size_t p = text.find(c);
  return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

void TShareFunc::SwapStr(std::string& a, std::string& b) {
  a.swap(b);
}

// Judges one key against the text already entered: digits and backspace pass, a point only while
// there is none yet, and a minus sign is refused.
bool TShareFunc::FloatKeyPress(const std::string& text, char key) {
  if ((key >= '0' && key <= '9') || key == '\b') return true;
  if (key == '.') return text.find('.') == std::string::npos;
  return false;
}

// Size in bytes, not characters; 0 for a missing file, a directory or a failed query.
int64_t TShareFunc::GetFileTextLength(const std::string& fileName) {
  std::error_code ec;
  if (!fs::is_regular_file(fileName, ec)) return 0;
  auto size = fs::file_size(fileName, ec);
  return ec ? 0 : static_cast<int64_t>(size);
}

std::string TShareFunc::UrlEncode(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string bytes = gbk::fromUtf8(text);
  std::string out;
  // At worst each byte becomes three characters.
  out.reserve(bytes.size() * 3);
  for (unsigned char c : bytes) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      // High half first: "-" is byte 2D and becomes "%2D".
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string TShareFunc::ReplaceChar(std::string text, char oldChar, char newChar) {
  for (char& c : text)
    if (c == oldChar) c = newChar;
  return text;
}

int TShareFunc::CharCount(char c, std::string_view text) {
  int n = 0;
  for (char x : text) n += (x == c);
  return n;
}

// Writes the first value and then one value per byte, two hex digits each, so n bytes give 2 * (n
// + 1) characters. Each value depends on the one before it, so equal bytes needn't look alike. An
// empty key returns the bytes as they are, not as hex.
std::string TShareFunc::EncryptBytes(std::string_view bytes, std::string_view key, int firstValue) {
  static const char* hex = "0123456789ABCDEF";
  if (key.empty()) return std::string(bytes);
  int a = firstValue;
  // Any first value outside 0..255 asks for a random one, which makes repeated calls differ; this
  // draw brings in the generator's main-thread rule.
  if (a < 0 || a > 255) {
    a = std::uniform_int_distribution<int>(0, 255)(qor::ProgramRandom());
  }
  std::string out;
  out.reserve(2 * (bytes.size() + 1));
  auto put = [&](int v) {
    out += hex[(v >> 4) & 15];
    out += hex[v & 15];
  };
  put(a);
  size_t i = 0;
  for (unsigned char b : bytes) {
    // The remainder is at most 254 and the key character is one byte, so the XOR stays within
    // 0..255 and fits two digits.
    a = ((a + b) % 255) ^ static_cast<unsigned char>(key[i]);
    put(a);
    i = (i + 1) % key.size();
  }
  return out;
}

namespace {
// Accepts both cases, though EncryptBytes writes capitals; -1 marks a character that isn't hex.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

// Walks the pairs with the previous value in p, as EncryptBytes did with a. Text that isn't hex
// pairs comes back whole with ok false, never partly decoded; an empty text or key leaves ok true.
std::string TShareFunc::DecryptBytes(std::string_view text, std::string_view key, bool* ok) {
  if (ok) *ok = true;
  if (text.empty()) return std::string();
  if (key.empty()) return std::string(text);
  auto pair = [&](size_t at) -> int {
    if (at + 1 >= text.size()) return -1;
    int h = hexValue(text[at]), l = hexValue(text[at + 1]);
    return (h < 0 || l < 0) ? -1 : h * 16 + l;
  };
  int p = pair(0);
  if (p < 0) {
    if (ok) *ok = false;
    return std::string(text);
  }
  std::string out;
  size_t k = 0;
  // The pair loop runs while the next pair starts before the last character.
  for (size_t at = 2; at + 1 < text.size(); at += 2) {
    int a = pair(at);
    if (a < 0) {
      if (ok) *ok = false;
      return std::string(text);
    }
    int c = a ^ static_cast<unsigned char>(key[k]);
    // Takes the previous value off again, adding 255 where the sum had wrapped: 250 and byte 65
    // gave 315 % 255 = 60, and 60 - 250 + 255 is 65.
    int b = (p < c) ? c - p : c - p + 255;
    out += static_cast<char>(static_cast<unsigned char>(b));
    // The next step needs the value as stored, before the key was removed.
    p = a;
    k = (k + 1) % key.size();
  }
  return out;
}

std::string TShareFunc::EncryptStr(const std::string& text, const std::string& key) {
  if (key.empty()) return text;
  return EncryptBytes(gbk::fromUtf8(text), gbk::fromUtf8(key));
}

std::string TShareFunc::DecryptStr(const std::string& text, const std::string& key) {
  if (key.empty() || text.empty()) return text;
  bool ok = true;
  std::string bytes = DecryptBytes(text, gbk::fromUtf8(key), &ok);
  // Text that was never scrambled and isn't hex is returned unchanged, without the GBK conversion.
  if (!ok) return text;
  return gbk::toUtf8(bytes);
}

// Cuts at the first separator; if it is empty or absent, both this and StrAfter return the whole
// text. "a=b=c" splits at "=" into "a" and "b=c".
std::string TShareFunc::StrBefore(const std::string& text, const std::string& separator) {
  size_t p = separator.empty() ? std::string::npos : text.find(separator);
  return p == std::string::npos ? text : text.substr(0, p);
}

std::string TShareFunc::StrAfter(const std::string& text, const std::string& separator) {
  size_t p = separator.empty() ? std::string::npos : text.find(separator);
  return p == std::string::npos ? text : text.substr(p + separator.size());
}
