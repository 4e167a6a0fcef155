// What every fuzz entry shares: one data folder and one database for the whole process, a
// prompt that answers without a window, and the small helpers the entries use.
#pragma once
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "LotteryDM.h"
#include "unt_Interfaces.h"

namespace qorfuzz {

// Messages are what a refusing reader does; nobody reads them here.
class TQuietPrompt : public IUserPrompt {
 public:
  void ShowInfo(const std::string&) override {}
  TMsgDlgBtn ShowWarning(const std::string&) override { return mbOK; }
  TMsgDlgBtn ShowQuestion(const std::string&, TMsgDlgButtons, TMsgDlgBtn) override { return mbNo; }
};

// The data folder (in memory when the machine has a memory file system, so that the
// writers' syncs cost nothing) and its database, set as the program's context; removed at
// exit.
struct TWorld {
  std::filesystem::path Dir;
  TdmLottery Dm;
  TQuietPrompt Prompt;

  TWorld();
  ~TWorld();
  TWorld(const TWorld&) = delete;
  TWorld& operator=(const TWorld&) = delete;
  // The bytes as a file of the data folder; answers its path.
  std::string Put(const std::string& name, std::string_view bytes) const;
};

TWorld& World();

// The data folder as the working folder while it lives, so that the relative names a list
// or a condition holds are looked up there.
class TInWorldDir {
 public:
  TInWorldDir();
  ~TInWorldDir();
  TInWorldDir(const TInWorldDir&) = delete;
  TInWorldDir& operator=(const TInWorldDir&) = delete;

 private:
  std::filesystem::path FOld;
};

// A reader may refuse with an exception of its own (a damaged file, a database error); what
// it must not do is crash.
template <class F>
void Refusing(F&& f) {
  try {
    f();
  } catch (const std::exception&) {
  }
}

// The text up to the first line break and the rest after it: the entries that serve several
// kinds (filter kinds, plug-in libraries) read the kind from the first line.
struct TFirstLine {
  std::string_view Head;
  std::string_view Rest;
};
TFirstLine SplitFirstLine(std::string_view bytes);
// The index of name in names, or else one picked by the bytes of name, so that every input
// reaches some kind.
template <class TNames>
size_t PickByName(const TNames& names, std::string_view name) {
  unsigned sum = 0;
  for (size_t i = 0; i < std::size(names); ++i)
    if (std::string_view(names[i]) == name) return i;
  for (char c : name) sum += static_cast<unsigned char>(c);
  return sum % std::size(names);
}

}  // namespace qorfuzz
