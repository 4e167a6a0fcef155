// TExtIniFile: the program's own ini reader and writer (qor.ini, user.dat, projects,
// filter sets, plug-in lists). Files rely on its rules: section names without regard to
// case, keys with regard to case, an empty line ends a section, only the first of two
// same-named sections counts, Booleans are written "1 " and "0", every write saves.
// On disk the file is GBK with CR LF; in memory the lines are UTF-8.
#pragma once
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class TExtIniFile {
 public:
  // Loads the file's lines when the file exists, else starts empty.
  explicit TExtIniFile(std::string fileName);
  // An object that keeps its lines in memory only: writes never touch a disk.
  static TExtIniFile InMemory();
  // Whether a key written reads back as itself: not empty, no "=" or line break, not opening
  // like a section, and nothing the GBK file cannot hold.
  static bool IsStorableKey(std::string_view key);

  TExtIniFile(const TExtIniFile&) = delete;
  TExtIniFile& operator=(const TExtIniFile&) = delete;
  TExtIniFile(TExtIniFile&& other) noexcept;

  const std::string& FileName() const { return FFileName; }
  bool IsInMemory() const { return FInMemory; }

  std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
  int ReadInteger(const std::string& section, const std::string& key, int def) const;
  bool ReadBool(const std::string& section, const std::string& key, bool def) const;
  // Appends the section's key names to the list; nothing unless the file exists on disk.
  void ReadSection(const std::string& section, std::vector<std::string>& list) const;

  // Each write saves the whole file; a failed save throws std::runtime_error.
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, int value);
  void WriteBool(const std::string& section, const std::string& key, bool value);
  void EraseSection(const std::string& section);

  // The lines as held in memory (UTF-8).
  const std::vector<std::string>& Lines() const { return FLines; }

 private:
  TExtIniFile() = default;
  // Index of the first header line of the section, or -1.
  int FindSection(const std::string& section) const;
  void Save() const;

  std::string FFileName;
  bool FInMemory = false;
  std::vector<std::string> FLines;
  std::mutex FLock;
};
