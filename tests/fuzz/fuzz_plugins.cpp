// The thirteen plug-in libraries of Com/, called through their C entry points with the
// condition text as the host hands it over (GBK bytes): set, prepared, bets judged and
// explained. The first line names the library.
#include <array>
#include <cstdlib>
#include <string>

#include "Unt_InterfaceCall.h"
#include "Unt_Wrapper.h"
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

// One library's entry points; the older set (tiphits) has the Vask names instead of the Qor ones.
struct TLib {
  void* Handle = nullptr;
  TSetFilterStrFunc SetFilterStr = nullptr;
  TPluginTextFunc GetFilterStr = nullptr;
  TQorPrepareFunc Prepare = nullptr;
  TQorExecuteFunc Execute = nullptr;
  TQorFltDebugFunc FltDebug = nullptr;
  TQorDebugFunc VaskDebug = nullptr;
};

template <class TFunc>
TFunc Entry(void* handle, const char* name) {
  return reinterpret_cast<TFunc>(PluginEntry(handle, name));
}

// Loaded once for the process, as the host keeps a library while its filters live, each
// with a callback object of the host. The forecast and bet list the seeds name is put in
// the data folder first.
const std::array<TLib, LibNames.size()>& Libs() {
  static const std::array<TLib, LibNames.size()> libs = [] {
    World().Put("hits.txt", "1234567\r\n1234560\r\n0000000\r\n1200000\r\n1200000\r\n0000000\r\n1230000\r\n");
    std::array<TLib, LibNames.size()> l;
    for (size_t i = 0; i < LibNames.size(); ++i) {
      TLib& lib = l[i];
      lib.Handle = LoadPluginLibrary(std::string("Com/") + LibNames[i] + ".so");
      if (!lib.Handle) std::abort();
      lib.SetFilterStr = Entry<TSetFilterStrFunc>(lib.Handle, "SetFilterStr");
      lib.GetFilterStr = Entry<TPluginTextFunc>(lib.Handle, "GetFilterStr");
      if (auto setWrapper = Entry<TSetIIWrapperFunc>(lib.Handle, "SetIIWrapper")) {
        setWrapper(TWrapper::CreateOwned(QorCtx()));
        lib.Prepare = Entry<TQorPrepareFunc>(lib.Handle, "QorPrepare");
        lib.Execute = Entry<TQorExecuteFunc>(lib.Handle, "QorExecute");
        lib.FltDebug = Entry<TQorFltDebugFunc>(lib.Handle, "QorFltDebug");
      } else {
        lib.Prepare = Entry<TQorPrepareFunc>(lib.Handle, "VaskPrepare");
        lib.Execute = Entry<TQorExecuteFunc>(lib.Handle, "VaskExecute");
        lib.VaskDebug = Entry<TQorDebugFunc>(lib.Handle, "VaskDebug");
      }
      if (!lib.SetFilterStr || !lib.GetFilterStr || !lib.Prepare || !lib.Execute) std::abort();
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
  // A text crosses the boundary NUL-terminated.
  const std::string text(in.Rest.substr(0, in.Rest.find('\0')));
  // The host sets the text before every call, each bet included.
  lib.SetFilterStr(text.c_str());
  if (!LowByteBool(lib.Prepare())) return;
  for (const char* bet : Bets) {
    lib.SetFilterStr(text.c_str());
    lib.Execute(bet);
  }
  lib.SetFilterStr(text.c_str());
  if (lib.FltDebug) {
    TDebugResult result;
    lib.FltDebug(&result, Bets[0], 1);
  } else if (lib.VaskDebug) {
    Copy(lib.VaskDebug(Bets[0], 1));
  }
  Copy(lib.GetFilterStr());
}

}  // namespace qorfuzz
