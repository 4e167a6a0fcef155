// The validation view with large reports, offscreen: the report of 13,750 current bets shown in
// the view (time, peak resident size, what stays resident after the view is closed), and a filter
// dialog's opening time before and after such a report, as a ratio within one run.
//
//   build/release/bin/bench_reportview --benchmark_filter=BM_ReportView   (one at a time: the peak
//   build/release/bin/bench_reportview --benchmark_filter=BM_FilterDialog  is the process's own)
//
// The filter set is the common filter (three rows), three kinds and the test plug-in
// bin/testplugins/qortestflt.so, every line explained, about 1.8 KB of page per bet.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "FltValidateForm.h"
#include "PagePrint.h"
#include "ProgressForm.h"
#include "bench_bets.h"
#include "bench_memory.h"
#include "unt_ChipResult.h"
#include "unt_DrawSource.h"
#include "unt_FilterDialogs.h"
#include "unt_Filter_Dll.h"
#include "unt_Filter_Factory.h"
#include "unt_ShareFunc.h"

namespace fs = std::filesystem;

namespace {

using qorbench::PeakKiB;

double Ms(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// A data folder with the current result file of the first `bets` bets from 1000000 on, and the
// filter set of the view.
struct TReportFixture {
  fs::path Dir;
  TMemDrawSource Draws;
  std::unique_ptr<TFilterFactory> Set;

  explicit TReportFixture(int64_t bets) {
    Dir = fs::temp_directory_path() / ("qorbench.report." + std::to_string(::getpid()));
    fs::create_directories(Dir);
    TQorContext& ctx = QorCtx();
    ctx.WorkDir = Dir.string() + "/";
    ctx.SysIni = std::make_unique<TExtIniFile>(TExtIniFile::InMemory());
    ctx.WorkFiles = TWorkFiles{};
    ctx.WorkFiles.PrefixWith(ctx.WorkDir);
    ctx.CurLotteryInfo = TLotteryInfo{};
    ctx.CurLotteryInfo.LotteryID = 1;
    ctx.CurLotteryInfo.BaseCodeCount = 7;
    ctx.CurLotteryInfo.BaseCodeMax = 9;
    ctx.CurLotteryInfo.LotteryName = "七星彩";
    InstallPluginHost(ctx);
    const std::string& space = qorbench::FullSpace7();
    TChipWriter w(ctx.WorkFiles.CurTZ, 7);
    w.WriteBlock(space.data() + 1'000'000 * 7, bets);
    w.Commit();
    Set = std::make_unique<TFilterFactory>(ctx);
    Set->GetFilter("常用过滤")->FilterStr = "奇号个数:2-5;号码和值:10-50;质号个数:2-5;";
    Set->GetFilter("号码个数过滤")->FilterStr = "K|YYYYYYY:奇号个数:1-6\r\nK|YYYYYYY:偶号个数:1-6";
    Set->GetFilter("号码和值过滤")->FilterStr = "K|YYYYYYY:号码和值:10-40";
    Set->GetFilter("冷号过滤")->FilterStr = "089,17,#,#,#,#,#:0-3";
    const std::string lib = TShareFunc::GetAppFile("testplugins/qortestflt.so");
    Set->GetDllFilter("插件测试过滤", lib)->FilterStr = "D|含:9\r\n";
  }
  ~TReportFixture() {
    Set.reset();
    std::error_code ec;
    fs::remove_all(Dir, ec);
  }
};

// Opens the kind's dialog and closes it from within its own event loop, as a user does.
double OpenFilterDialogMs(TFilter& filter) {
  QTimer::singleShot(0, [] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
  });
  const auto t0 = std::chrono::steady_clock::now();
  FilterDialogs().Run(filter.Name, filter);
  return Ms(t0);
}

void BM_ReportView13750(benchmark::State& state) {
  TReportFixture fix(13'750);
  TfrmFltValidate view(nullptr, QorCtx(), &fix.Draws);
  view.SetFilterSet(fix.Set.get());
  const long before = qorbench::ResidentKiB();
  double shownMs = 0;
  uintmax_t pageBytes = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    view.Validate(1);
    view.show();
    QApplication::processEvents();
    shownMs = Ms(t0);
    benchmark::DoNotOptimize(view.web1->document());
    pageBytes = fs::file_size(QorCtx().WorkFiles.FltCheck);
    view.close();
  }
  // What is left resident once the view is closed and the event loop ran a while.
  for (int i = 0; i < 50; ++i) QApplication::processEvents();
  state.counters["shown_s"] = shownMs / 1000.0;
  state.counters["page_MiB"] = static_cast<double>(pageBytes) / (1024.0 * 1024.0);
  state.counters["peak_MiB"] = static_cast<double>(PeakKiB()) / 1024.0;
  state.counters["rss_before_MiB"] = static_cast<double>(before) / 1024.0;
  state.counters["rss_closed_MiB"] = static_cast<double>(qorbench::ResidentKiB()) / 1024.0;
}
BENCHMARK(BM_ReportView13750)->Unit(benchmark::kSecond)->Iterations(1);

// Ten openings of a filter dialog before the report and ten after it (the view shown, then
// closed): the mean of each and their ratio.
void BM_FilterDialogAfterReport(benchmark::State& state) {
  TReportFixture fix(13'750);
  TFilter& kind = *fix.Set->GetFilter("号码个数过滤");
  TfrmFltValidate view(nullptr, QorCtx(), &fix.Draws);
  view.SetFilterSet(fix.Set.get());
  constexpr int Opens = 10;
  double before = 0, after = 0;
  for (auto _ : state) {
    OpenFilterDialogMs(kind);  // the first opening loads what every later one shares
    before = after = 0;
    for (int i = 0; i < Opens; ++i) before += OpenFilterDialogMs(kind);
    view.Validate(1);
    view.show();
    QApplication::processEvents();
    view.close();
    for (int i = 0; i < Opens; ++i) after += OpenFilterDialogMs(kind);
  }
  state.counters["before_ms"] = before / Opens;
  state.counters["after_ms"] = after / Opens;
  state.counters["ratio"] = after / before;
}
BENCHMARK(BM_FilterDialogAfterReport)->Unit(benchmark::kSecond)->Iterations(1);

// The report of the fixture's current bets, as "过滤前校验" writes it.
TReportAnswer WriteReport(TReportFixture& fix) {
  TValidateBets bets;
  bets.File = QorCtx().WorkFiles.CurTZ;
  fix.Set->PrepareAll();
  return BuildFltReport(QorCtx(), *fix.Set, bets, true);
}

// The report of 10^4 bets printed to a PDF file through the print routine (QOR_BENCH_PDF keeps a
// copy of the file).
void BM_PrintReport10000(benchmark::State& state) {
  TReportFixture fix(10'000);
  const TReportAnswer report = WriteReport(fix);
  if (!report.Ok) {
    state.SkipWithError(report.Answer.c_str());
    return;
  }
  const std::string pdf = QorCtx().WorkDir + "report.pdf";
  const long before = PeakKiB();
  qorui::TPagePrint printed;
  for (auto _ : state) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    qorui::UsePageLayout(printer);
    printed = qorui::PrintPage(printer, report.Answer, QorCtx().Progress);
  }
  state.counters["pages"] = printed.Pages;
  state.counters["page_MiB"] = static_cast<double>(fs::file_size(report.Answer)) / (1024.0 * 1024.0);
  state.counters["pdf_MiB"] = static_cast<double>(fs::file_size(pdf)) / (1024.0 * 1024.0);
  state.counters["peak_before_MiB"] = static_cast<double>(before) / 1024.0;
  state.counters["peak_MiB"] = static_cast<double>(PeakKiB()) / 1024.0;
  if (const char* keep = std::getenv("QOR_BENCH_PDF")) fs::copy_file(pdf, keep, fs::copy_options::overwrite_existing);
}
BENCHMARK(BM_PrintReport10000)->Unit(benchmark::kSecond)->Iterations(1);

// The same report in Qt's print preview as "预览" shows it (the first pages only: the preview
// keeps every page it draws).
void BM_PreviewReport10000(benchmark::State& state) {
  TReportFixture fix(10'000);
  const TReportAnswer report = WriteReport(fix);
  const long before = PeakKiB();
  int pages = 0;
  for (auto _ : state) {
    QPrinter printer(QPrinter::HighResolution);
    qorui::UsePageLayout(printer);
    QPrintPreviewWidget preview(&printer);
    QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, [&](QPrinter* p) {
      qorui::PrintPage(*p, report.Answer, QorCtx().Progress, {}, qorui::Previewing(*p) ? qorui::PreviewPageCount : 0);
    });
    preview.updatePreview();
    preview.show();
    QApplication::processEvents();
    pages = preview.pageCount();
  }
  state.counters["pages"] = pages;
  state.counters["peak_before_MiB"] = static_cast<double>(before) / 1024.0;
  state.counters["peak_MiB"] = static_cast<double>(PeakKiB()) / 1024.0;
}
BENCHMARK(BM_PreviewReport10000)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  auto* progress = new TfrmProgress();
  SetFrmProgress(progress);
  QorCtx().Progress = progress;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  SetFrmProgress(nullptr);
  QorCtx().UseNullInterfaces();
  delete progress;
  return 0;
}
