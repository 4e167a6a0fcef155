/*
 * Keeps copies of the current result file in numbered slot files and brings them back step by
 * step. Push and Undo move separate positions through the same ring: Push sets ReadPos to the slot
 * it just filled, and Undo walks back from there. FWritten records which slots hold a copy of this
 * list, and both Undo and CanUndo rely on it.
 */
#include "unt_UnDoList.h"

#include <regex>
#include <stdexcept>
#include <system_error>

#include "unt_FileUtil.h"

namespace fs = std::filesystem;

namespace qor {
void CopyFileReplacing(const fs::path& source, const fs::path& target) {
  const fs::path tmp = TempPathBeside(target);
  std::error_code ec;
  fs::copy_file(source, tmp, fs::copy_options::overwrite_existing, ec);
  if (!ec) ec = CommitTempFile(tmp, target);
  // Both a failed copy and a failed commit end here; the error of the clean-up is dropped so that
  // the caller hears about the target.
  if (ec) {
    std::error_code ignored;
    fs::remove(tmp, ignored);
    throw std::runtime_error("无法写入文件：" + target.string());
  }
}
}  // namespace qor

namespace {

// Slot files of any depth, as an earlier run may have left them.
void DeleteStaleSlots(const std::string& dir) {
  std::error_code ec;
  if (dir.empty() || !fs::is_directory(dir, ec)) return;
  // The whole name must match: "~undo12.int" is deleted, "~undo.int" and "my~undo1.int" stay.
  static const std::regex slotName("~undo[0-9]+\\.int");
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!std::regex_match(it->path().filename().string(), slotName)) continue;
    std::error_code ignored;
    fs::remove(it->path(), ignored);
  }
}

}  // namespace

TUnDoList::TUnDoList(TQorContext& ctx) : FCtx(ctx) {
  DeleteStaleSlots(FCtx.WorkDir);
  BuildNames();
}

TUnDoList::~TUnDoList() {
  Reset();
}

void TUnDoList::BuildNames() {
  FNames.clear();
  std::string dir = FCtx.WorkDir;
  if (!dir.empty() && dir.back() != '/') dir += '/';
  // Slot numbers count from 0 but file names from 1: slot 0 is "~undo1.int".
  for (int32_t i = 1; i <= Depth; ++i) FNames.push_back(dir + "~undo" + std::to_string(i) + ".int");
}

void TUnDoList::Reset() {
  // Deletes through FNames, so it has to run before BuildNames replaces the names.
  for (int32_t slot : FWritten) {
    std::error_code ignored;
    if (slot < static_cast<int32_t>(FNames.size())) fs::remove(FNames[static_cast<size_t>(slot)], ignored);
  }
  FWritten.clear();
  WritePos = 0;
  ReadPos = 0;
  Wrapped = false;
  UndoCount = 0;
}

void TUnDoList::SetDepth(int32_t n) {
  if (n < 1) n = 1;
  if (n != Depth) {
    // Positions of the old ring mean nothing in the new one.
    Reset();
    Depth = n;
  }
  BuildNames();
}

bool TUnDoList::Push() {
  const std::string& cur = FCtx.WorkFiles.CurTZ;
  std::error_code ec;
  const bool exists = fs::is_regular_file(cur, ec);
  const std::string& slot = FNames[static_cast<size_t>(WritePos)];
  // Forgotten before the copy starts, so that a copy that throws does not leave the slot marked as
  // valid.
  FWritten.erase(WritePos);
  if (exists) {
    qor::CopyFileReplacing(cur, slot);
    FWritten.insert(WritePos);
  } else {
    // An older copy in this slot must not come back as the state before this step.
    fs::remove(slot, ec);
  }
  ReadPos = WritePos;
  if (Depth > 1) ++WritePos;
  // At depth 3 the pushes fill slots 0, 1, 0, 1 and so on. At depth 1 WritePos stays 0 and this
  // test holds at once.
  if (WritePos == Depth - 1) {
    WritePos = 0;
    Wrapped = true;
  }
  UndoCount = 0;
  return exists;
}

bool TUnDoList::Undo() {
  ++UndoCount;
  if (ReadPos >= 0 && Written(ReadPos))
    qor::CopyFileReplacing(FNames[static_cast<size_t>(ReadPos)], FCtx.WorkFiles.CurTZ);
  if (ReadPos >= 0) --ReadPos;
  if (ReadPos < 0) {
    // Before the first wrap there is nothing behind slot 0; afterwards the next older copy sits in
    // the last slot.
    if (!Wrapped) return false;
    ReadPos = Capacity() - 1;
  }
  return CanUndo();
}

bool TUnDoList::CanUndo() const {
  // UndoCount stops the walk after one full round; otherwise it would come back to the newest
  // copy.
  return UndoCount < Capacity() && ReadPos >= 0 && Written(ReadPos);
}
