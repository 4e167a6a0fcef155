// The batch lists: the bytes as a list of plans (*.vaskb) and as a list of lists (*.zbb),
// loaded, prepared and run over a small current result the way the batch windows run them.
#include <string>
#include <vector>

#include "fuzz_entries.h"
#include "fuzz_world.h"
#include "unt_BatchFltFactory.h"
#include "unt_BatchFltRun.h"
#include "unt_Filter_Factory.h"
#include "unt_QorResult.h"
#include "unt_ShareFunc.h"

namespace qorfuzz {
namespace {

const char* const Bets[] = {"0000000", "1234567", "1299999", "3000000", "9999999", "0918273"};

// The files the seeds name (by relative names, looked up in the data folder): two plans,
// two lists of them, and the current result the runs start from.
struct TBatchFiles {
  std::string CurTZ;  // the bytes of ~CurTZ.qor

  TBatchFiles() {
    TWorld& w = World();
    const std::string dir = w.Dir.string() + "/";
    {
      TFilterFactory a;
      a.GetFilter("号码和值过滤")->FilterStr = "K|YYYYYYY:号码和值:10-50";
      a.SaveToFile(dir + "a.flt");
    }
    {
      TFilterFactory b;
      b.GetFilter("定位过滤")->FilterStr = "12*****\r\n3******";
      b.GetFilter("奇偶过滤")->FilterStr = "D|号码和值:1";
      b.SaveToFile(dir + "b.flt");
    }
    SavePlanList(dir + "l.vaskb", {true, 0, 1, {{"a.flt", 1}, {"b.flt", 0}}});
    SavePlanList(dir + "m.vaskb", {false, 0, 0, {{"b.flt", 1}}});
    TQorResult r;
    r.SaveChips(QorCtx().WorkFiles.CurTZ, TChipResult::TList(std::begin(Bets), std::end(Bets)), 2);
    CurTZ = TShareFunc::LoadFileToStr(QorCtx().WorkFiles.CurTZ);
  }
};

const TBatchFiles& Files() {
  static const TBatchFiles files;
  return files;
}

}  // namespace

void BatchList(std::string_view bytes) {
  TWorld& w = World();
  const TBatchFiles& files = Files();
  TQorContext& ctx = QorCtx();
  const TInWorldDir inDir;
  const std::string vaskb = w.Put("fuzz.vaskb", bytes);
  const std::string zbb = w.Put("fuzz.zbb", bytes);

  // One batch as the filter set of the batch run holds it.
  Refusing([&] {
    TBatchFltFactory batch(ctx);
    if (batch.LoadFromFile(vaskb) && batch.Prepare())
      for (const char* bet : Bets) batch.Execute(bet);
  });
  // The list as the batch window loads it, then its run over the current result.
  Refusing([&] {
    TPlanList list;
    if (!LoadPlanList(vaskb, list)) return;
    w.Put("~CurTZ.qor", files.CurTZ);
    RunBatch(ctx, list.Items, list.CanErr, list.CanErrMin, list.CanErrMax, 1);
  });
  // The same bytes as a list of lists, checked and run as the list-of-lists window does.
  Refusing([&] {
    TPlanList list;
    if (!LoadPlanList(zbb, list)) return;
    w.Put("~CurTZ.qor", files.CurTZ);
    TArrFltProject lists;
    if (!CheckBatchInput(ctx, list.Items, lists).empty()) return;
    BatBatRun(ctx, lists, list.CanErr, list.CanErr ? list.CanErrMin : 0, list.CanErr ? list.CanErrMax : 0, 1);
  });
}

}  // namespace qorfuzz
