// TUnDoList: the ring of copies of the current result file that "过滤恢复" restores.
//
// The slots are "~undo1.int" .. "~undo<depth>.int" in the data folder. The ring keeps
// depth - 1 copies (one at depth 1): Push copies the current result into the slot at the
// write position, Undo copies the slot at the read position back and steps backwards.
//
// A slot counts only when this list wrote it: slot files left by an earlier run are deleted
// when the list is created, a change of depth empties the ring, and a push that finds no
// current result empties its slot. So an undo never restores bets of another session.
#pragma once
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "unt_LotteryVar.h"

namespace qor {
// Copies source over target through a temporary file beside it (the target is untouched
// when the copy fails). Throws std::runtime_error naming the target.
void CopyFileReplacing(const std::filesystem::path& source, const std::filesystem::path& target);
}  // namespace qor

class TUnDoList {
 public:
  // Create: depth 1, empty. The slots live in ctx.WorkDir; the current result file is
  // ctx.WorkFiles.CurTZ at the time of each call.
  explicit TUnDoList(TQorContext& ctx = QorCtx());
  // Deletes the slot files this list wrote.
  ~TUnDoList();
  TUnDoList(const TUnDoList&) = delete;
  TUnDoList& operator=(const TUnDoList&) = delete;

  // Copies the current result file into the next slot; answers whether that file existed.
  bool Push();
  // Restores the slot at the read position and steps back; answers whether a further
  // undo can restore a copy. Throws std::runtime_error when the copy fails.
  bool Undo();
  // Depth n (at least 1). A new depth empties the ring; the same depth changes nothing.
  void SetDepth(int32_t n);
  // The slot files for the current depth in the data folder.
  void BuildNames();

  // Whether an undo now would restore a copy this list wrote.
  bool CanUndo() const;
  // Copies the ring keeps: depth - 1, or 1 at depth 1.
  int32_t Capacity() const { return Depth > 1 ? Depth - 1 : 1; }
  const std::vector<std::string>& Names() const { return FNames; }

  int32_t Depth = 1;
  int32_t WritePos = 0;
  int32_t ReadPos = 0;
  bool Wrapped = false;
  int32_t UndoCount = 0;

 private:
  // Forgets every copy and deletes the slot files written.
  void Reset();
  bool Written(int32_t slot) const { return FWritten.count(slot) != 0; }

  TQorContext& FCtx;
  std::vector<std::string> FNames;
  std::set<int32_t> FWritten;  // slots holding a copy made by this list
};
