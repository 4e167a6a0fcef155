// A hand-written test library of the current names without the SDK, to drive the host's
// reading of results: bin/testplugins/qortestraw.so. It has no QorExecute and no
// QorFltDebug. Its condition text sets what it answers: "open=<n>;prepare=<n>" (decimal,
// defaults 0). SetIIWrapper throws while QORTESTRAW_THROW is set in the environment.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "Unt_InterfaceCall.h"
#include "unt_Gbk.h"

namespace {

std::string Text;
std::string Explained;

int32_t Value(const char* key) {
  const size_t at = Text.find(key);
  if (at == std::string::npos) return 0;
  return static_cast<int32_t>(std::strtol(Text.c_str() + at + std::char_traits<char>::length(key), nullptr, 10));
}

}  // namespace

#define RAW_EXPORT extern "C" __attribute__((visibility("default")))

RAW_EXPORT void SetFilterStr(const char* text) {
  Text = text ? text : "";
}
RAW_EXPORT const char* GetFilterStr() {
  static const std::string changed = gbk::fromUtf8("已改条件");
  return changed.c_str();
}
RAW_EXPORT int32_t QorOpen(intptr_t) {
  return Value("open=");
}
RAW_EXPORT int32_t QorPrepare() {
  return Value("prepare=");
}
RAW_EXPORT const char* QorDebug(const char* chip, int32_t allLines) {
  Explained = gbk::fromUtf8("说明:") + chip + (allLines ? "+" : "-");
  return Explained.c_str();
}
RAW_EXPORT void SetIIWrapper(ICallWrapper*) {
  if (std::getenv("QORTESTRAW_THROW")) throw std::runtime_error("entry failed");
}
