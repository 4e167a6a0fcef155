#include "unt_PluginLib.h"

#include <utility>

namespace qorplugin {

std::string TLibraryTexts::Gbk(const char* utf8) noexcept {
  try {
    return utf8 ? gbk::fromUtf8(utf8) : std::string();
  } catch (...) {
    return {};
  }
}

const char* TBoundaryText::Gbk(const std::string& utf8) {
  if (!FMade || FUtf8 != utf8) {
    FGbk = gbk::fromUtf8(utf8);
    FUtf8 = utf8;
    FMade = true;
  }
  return FGbk.c_str();
}

const std::string& TTextCache::Utf8(std::string_view gbk) {
  auto it = FTexts.find(gbk);
  if (it != FTexts.end()) return it->second;
  if (FTexts.size() >= MaxTexts) FTexts.clear();
  return FTexts.emplace(std::string(gbk), gbk::toUtf8(gbk)).first->second;
}

void TParsedForms::Exchange(TLibSupFilter& filter, TForm& form) {
  std::swap(filter.ErrOn, form.ErrOn);
  std::swap(filter.ErrMin, form.ErrMin);
  std::swap(filter.ErrMax, form.ErrMax);
  std::swap(filter.Lines, form.Lines);
  std::swap(filter.LineSupOn, form.LineSupOn);
  std::swap(filter.LineSupMin, form.LineSupMin);
  std::swap(filter.LineSupMax, form.LineSupMax);
  std::swap(filter.Parsed, form.Parsed);
}

namespace {
constexpr size_t PreparedBits = size_t{1} << 20;  // 128 KiB per library
}

bool TParsedForms::WasPrepared(std::string_view key) const {
  if (FPreparedBits.empty()) return false;
  const size_t bit = TTextHash()(key) & (PreparedBits - 1);
  return (FPreparedBits[bit / 64] >> (bit % 64)) & 1u;
}

void TParsedForms::MarkPrepared(std::string_view key) {
  if (FPreparedBits.empty()) FPreparedBits.assign(PreparedBits / 64, 0);
  const size_t bit = TTextHash()(key) & (PreparedBits - 1);
  FPreparedBits[bit / 64] |= uint64_t{1} << (bit % 64);
}

void TParsedForms::Park(TForm&& form) {
  form.Used = ++FTick;
  FParked.insert_or_assign(FCurrent, std::move(form));
}

void TParsedForms::Trim() {
  while (Count() > MaxForms && !FParked.empty()) {
    auto oldest = FParked.begin();
    for (auto it = FParked.begin(); it != FParked.end(); ++it)
      if (it->second.Used < oldest->second.Used) oldest = it;
    FParked.erase(oldest);
  }
}

void TParsedForms::Switch(TLibSupFilter& filter, std::string_view key) {
  if (FHasCurrent && FCurrent == key) return;
  auto it = FParked.find(key);
  if (it == FParked.end()) {
    // A form dropped to keep memory bounded: its text is parsed again.
    if (WasPrepared(key)) Prepare(filter, key);
    return;
  }
  // The node of the next form takes the current one, so taking turns allocates nothing.
  auto node = FParked.extract(it);
  Exchange(filter, node.mapped());
  if (FHasCurrent) {
    std::swap(node.key(), FCurrent);
    node.mapped().Used = ++FTick;
    FParked.insert(std::move(node));
  } else {
    FCurrent = std::move(node.key());
  }
  FHasCurrent = true;
}

bool TParsedForms::Prepare(TLibSupFilter& filter, std::string_view key) {
  // The form in use waits aside while the text is parsed from a blank state.
  TForm held;
  Exchange(filter, held);
  filter.Parsed = filter.NewParsed();
  bool ok = false;
  try {
    ok = filter.Reset();
  } catch (...) {
    ok = false;
  }
  if (!ok) {
    // Back to the form that was in use: the object never judges with half a parse.
    Exchange(filter, held);
    return false;
  }
  if (FHasCurrent && FCurrent != key) Park(std::move(held));
  if (auto old = FParked.find(key); old != FParked.end()) FParked.erase(old);  // an older form of this text
  FCurrent.assign(key);
  FHasCurrent = true;
  MarkPrepared(key);
  Trim();
  return true;
}

void TParsedForms::Clear() {
  FParked.clear();
  FCurrent.clear();
  FHasCurrent = false;
  FPreparedBits.clear();
  FPreparedBits.shrink_to_fit();
}

}  // namespace qorplugin
