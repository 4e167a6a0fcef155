// A text export that waits to be killed: export_killee RESULT TARGET runs the print window's
// text export of the result file into TARGET; once the export's temporary stands beside
// TARGET it prints "writing" on its standard output and waits for a signal, so a test can kill
// it there.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "unt_FileUtil.h"
#include "unt_LotteryVar.h"
#include "unt_QorResult.h"
#include "unt_ResultPrint.h"

namespace {

class TStopWhenWriting : public TNullProgress {
 public:
  explicit TStopWhenWriting(std::filesystem::path folder) : FFolder(std::move(folder)) {}
  void SetProgress(int position, bool autoHide = true) override {
    TNullProgress::SetProgress(position, autoHide);
    std::error_code ec;
    for (std::filesystem::directory_iterator it(FFolder, ec), end; !ec && it != end; it.increment(ec)) {
      if (!qor::IsTempPathName(it->path().filename().string())) continue;
      std::printf("writing\n");
      std::fflush(stdout);
      for (;;) ::pause();
    }
  }

 private:
  std::filesystem::path FFolder;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: export_killee RESULT TARGET\n");
    return 2;
  }
  const std::filesystem::path target = argv[2];
  TStopWhenWriting progress(target.parent_path());
  TQorContext& ctx = QorCtx();
  ctx.Progress = &progress;
  ctx.CurLotteryInfo.BaseCodeCount = 7;
  ctx.CurLotteryInfo.BaseCodeMax = 9;
  TQorResult result(ctx);
  const bool written = rprint::WriteTextExport(result, target.string(), argv[1], rprint::TPrintSettings{});
  std::printf(written ? "written\n" : "cancelled\n");
  return written ? 0 : 1;
}
