// The thirteen plug-in libraries of Com/, called through their C entry points with the
// condition text as the host hands it over (GBK bytes): set, prepared, bets judged and
// explained. The first line names the library.
#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "Unt_InterfaceCall.h"
#include "fuzz_entries.h"
#include "fuzz_world.h"
#include "unt_Filter_Dll.h"

namespace qorfuzz {
namespace {

constexpr std::array<const char*, 13> LibNames = {
    "remnant",    "needresidue", "placeremain", "hitshare", "hitrun",      "statband", "gapset",
    "digitclass", "pairscore",   "oddspoints",  "totalset", "patternkind", "tiphits",
};

// Bets of the shapes the libraries read: seven digits, three, five, and two-digit numbers.
const char* const Bets[] = {"1234567", "0000000", "9999999", "1200000", "123", "12345", "01 02 03 04 05 06 07"};

// One library bound as the host binds it (entry points by name, a callback object of the
// host handed over); the older set (tiphits) is called by its Vask names besides.
struct TLib {
  std::unique_ptr<TDllFilter> Host;
  TQorPrepareFunc VaskPrepare = nullptr;
  TQorExecuteFunc VaskExecute = nullptr;
  TQorDebugFunc VaskDebug = nullptr;

  int32_t Prepare() const { return Host->QorPrepare ? Host->QorPrepare() : VaskPrepare(); }
  int32_t Execute(const char* bet) const { return Host->QorExecute ? Host->QorExecute(bet) : VaskExecute(bet); }
};

// Loaded once for the process, as the host keeps a library while its filters live. The
// forecast and bet list the seeds name is put in the data folder first.
const std::array<TLib, LibNames.size()>& Libs() {
  static const std::array<TLib, LibNames.size()> libs = [] {
    World().Put("hits.txt", "1234567\r\n1234560\r\n0000000\r\n1200000\r\n1200000\r\n0000000\r\n1230000\r\n");
    std::array<TLib, LibNames.size()> l;
    for (size_t i = 0; i < LibNames.size(); ++i) {
      TLib& lib = l[i];
      lib.Host = std::make_unique<TDllFilter>("", std::string("Com/") + LibNames[i] + ".so");
      TDllFilter& h = *lib.Host;
      if (!h.LibHandle || !h.SetFilterStr || !h.GetFilterStr) std::abort();
      if (!h.QorExecute) {
        lib.VaskPrepare = reinterpret_cast<TQorPrepareFunc>(PluginEntry(h.LibHandle, "VaskPrepare"));
        lib.VaskExecute = reinterpret_cast<TQorExecuteFunc>(PluginEntry(h.LibHandle, "VaskExecute"));
        lib.VaskDebug = reinterpret_cast<TQorDebugFunc>(PluginEntry(h.LibHandle, "VaskDebug"));
        if (!lib.VaskPrepare || !lib.VaskExecute || !lib.VaskDebug) std::abort();
      } else if (!h.QorPrepare || !h.QorFltDebug) {
        std::abort();
      }
    }
    return l;
  }();
  return libs;
}

// The host copies a text a library answers at once.
void Copy(const char* text) {
  const std::string copy(text ? text : "");
}

}  // namespace

void PluginCondition(std::string_view bytes) {
  const auto& libs = Libs();
  // Files a condition line names are looked up in the data folder.
  const TInWorldDir inDir;
  const TFirstLine in = SplitFirstLine(bytes);
  const TLib& lib = libs[PickByName(LibNames, in.Head)];
  TDllFilter& host = *lib.Host;
  // A text crosses the boundary NUL-terminated.
  const std::string text(in.Rest.substr(0, in.Rest.find('\0')));
  // The host sets the text before every call, each bet included.
  host.SetFilterStr(text.c_str());
  if (!LowByteBool(lib.Prepare())) return;
  for (const char* bet : Bets) {
    host.SetFilterStr(text.c_str());
    lib.Execute(bet);
  }
  host.SetFilterStr(text.c_str());
  if (host.QorFltDebug) {
    TDebugResult result;
    host.QorFltDebug(&result, Bets[0], 1);
  } else {
    Copy(lib.VaskDebug(Bets[0], 1));
  }
  Copy(host.GetFilterStr());
}

}  // namespace qorfuzz
