/*
 * Keeps an ini file as a flat list of text lines and answers each read by scanning that list.
 * Loading converts GBK to UTF-8 and splits the lines; a write edits the list in place and then
 * saves the whole of it, so unrelated lines and their order survive. The typed reads and writes
 * all pass through the string versions, which hold the section and key rules. Writers share one
 * lock, held from the edit until the save is done.
 */
#include "unt_IniFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "unt_FileUtil.h"
#include "unt_Gbk.h"

namespace {

// Upper-cases ASCII letters only; Chinese section names compare byte for byte.
std::string upperAscii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

bool startsWith(const std::string& s, const std::string& prefix) {
  return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

bool endsSection(const std::string& line) {
  return line.empty() || line[0] == '[';
}

}  // namespace

TExtIniFile::TExtIniFile(std::string fileName) : FFileName(std::move(fileName)) {
  std::ifstream in(FFileName, std::ios::binary);
  if (!in) return;
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = gbk::toUtf8(ss.str());
  // Lines break at CR LF, CR or LF; no empty last line after a final line break.
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      FLines.push_back(line);
      line.clear();
      // CR LF counts as one break; taken as two it would add an empty line, and an empty line ends
      // a section.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) FLines.push_back(line);
}

bool TExtIniFile::IsStorableKey(std::string_view key) {
  if (key.empty() || key.front() == '[' || key.find_first_of("=\r\n") != std::string_view::npos) return false;
  // A character GBK lacks comes back as "?", so the round trip no longer equals the key.
  return gbk::toUtf8(gbk::fromUtf8(key)) == key;
}

TExtIniFile TExtIniFile::InMemory() {
  TExtIniFile ini;
  ini.FInMemory = true;
  return ini;
}

// A mutex cannot be moved, so the new object starts with its own unlocked one.
TExtIniFile::TExtIniFile(TExtIniFile&& other) noexcept
    : FFileName(std::move(other.FFileName)), FInMemory(other.FInMemory), FLines(std::move(other.FLines)) {}

int TExtIniFile::FindSection(const std::string& section) const {
  const std::string header = upperAscii("[" + section + "]");
  // The whole line must match: "[Main]" is found as "[MAIN]", but not with a blank after the
  // bracket.
  for (size_t i = 0; i < FLines.size(); ++i)
    if (upperAscii(FLines[i]) == header) return static_cast<int>(i);
  return -1;
}

std::string TExtIniFile::ReadString(const std::string& section, const std::string& key, const std::string& def) const {
  int h = FindSection(section);
  if (h < 0) return def;
  const std::string prefix = key + "=";
  for (size_t i = h + 1; i < FLines.size(); ++i) {
    const std::string& line = FLines[i];
    if (endsSection(line)) break;
    if (startsWith(line, prefix)) return line.substr(prefix.size());
  }
  return def;
}

int TExtIniFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
  std::string s = ReadString(section, key, "");
  if (s.empty()) return def;
  int value = 0;
  const char* first = s.data();
  const char* last = s.data() + s.size();
  // from_chars takes a minus sign but no plus, so a plus is skipped first. "+12" gives 12, while
  // "12x", "12 " and a number too large for int give def.
  if (*first == '+') ++first;
  auto [p, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || p != last) return def;
  return value;
}

bool TExtIniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
  // "A" is neither "1" nor "0", so a missing key falls through to def. The trimming below is what
  // lets the stored "1 " read as true.
  std::string s = ReadString(section, key, "A");
  auto notSpace = [](unsigned char c) { return c > ' '; };
  auto b = std::find_if(s.begin(), s.end(), notSpace);
  auto e = std::find_if(s.rbegin(), s.rend(), notSpace).base();
  std::string t = (b < e) ? std::string(b, e) : std::string();
  if (t == "1") return true;
  if (t == "0") return false;
  return def;
}

void TExtIniFile::ReadSection(const std::string& section, std::vector<std::string>& list) const {
  if (FInMemory || !std::filesystem::exists(FFileName)) return;
  int h = FindSection(section);
  if (h < 0) return;
  for (size_t i = h + 1; i < FLines.size(); ++i) {
    const std::string& line = FLines[i];
    if (endsSection(line)) break;
    // A line without "=" is listed whole, since find then answers npos.
    list.push_back(line.substr(0, line.find('=')));
  }
}

void TExtIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  // The mutex is not recursive: WriteInteger and WriteBool must leave the locking to this method.
  std::lock_guard<std::mutex> guard(FLock);
  const std::string entry = key + "=" + value;
  int h = FLines.empty() ? -1 : FindSection(section);
  if (h < 0) {
    FLines.push_back("[" + section + "]");
    FLines.push_back(entry);
  } else if (h == static_cast<int>(FLines.size()) - 1) {
    // The header is the last line, so there is nothing to search and the entry simply follows it.
    FLines.push_back(entry);
  } else {
    const std::string prefix = key + "=";
    size_t i = h + 1;
    for (; i < FLines.size(); ++i) {
      if (startsWith(FLines[i], prefix)) {
        FLines[i] = entry;
        break;
      }
      if (endsSection(FLines[i])) {
        // The key is new, so it goes in before the line that ends the section. With "[A]", "x=1",
        // "", "[B]", writing y to A puts it at index 2, ahead of the empty line; placed after that
        // line, it would not be found by a read.
        FLines.insert(FLines.begin() + static_cast<long>(i), entry);
        break;
      }
    }
    // Reached with i at the end only when the loop neither replaced nor inserted, because an
    // insert leaves i below the new size.
    if (i == FLines.size()) FLines.push_back(entry);
  }
  Save();
}

void TExtIniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  WriteString(section, key, std::to_string(value));
}

void TExtIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1 " : "0");
}

void TExtIniFile::EraseSection(const std::string& section) {
  // Held like every write, so an erase and a write never interleave.
  std::lock_guard<std::mutex> guard(FLock);
  int h = FindSection(section);
  if (h >= 0) {
    // Unlike reading, erasing runs past empty lines up to the next "[" line, so the blank line
    // between two sections goes with the erased one.
    size_t end = h + 1;
    while (end < FLines.size() && !(!FLines[end].empty() && FLines[end][0] == '[')) ++end;
    FLines.erase(FLines.begin() + h, FLines.begin() + static_cast<long>(end));
  }
  Save();
}

// Runs after the lines were changed, so when the write throws, the new value stays in memory while
// the file keeps its old content.
void TExtIniFile::Save() const {
  if (FInMemory) return;
  std::string text;
  for (const std::string& line : FLines) {
    text += line;
    text += "\r\n";
  }
  qor::WriteFileAtomic(FFileName, gbk::fromUtf8(text));
}
