#include "unt_PluginLib.h"

namespace qorplugin {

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

void TParsedForms::Take(TLibSupFilter& filter, TForm& form) {
  form.ErrOn = filter.ErrOn;
  form.ErrMin = filter.ErrMin;
  form.ErrMax = filter.ErrMax;
  form.Lines = std::move(filter.Lines);
  form.LineSupOn = filter.LineSupOn;
  form.LineSupMin = filter.LineSupMin;
  form.LineSupMax = filter.LineSupMax;
  form.Parsed = std::move(filter.Parsed);
}

void TParsedForms::Give(TForm& form, TLibSupFilter& filter) {
  filter.ErrOn = form.ErrOn;
  filter.ErrMin = form.ErrMin;
  filter.ErrMax = form.ErrMax;
  filter.Lines = std::move(form.Lines);
  filter.LineSupOn = form.LineSupOn;
  filter.LineSupMin = form.LineSupMin;
  filter.LineSupMax = form.LineSupMax;
  filter.Parsed = std::move(form.Parsed);
}

void TParsedForms::Switch(TLibSupFilter& filter, std::string_view key) {
  if (FHasCurrent && FCurrent == key) return;
  auto it = FParked.find(key);
  if (it == FParked.end()) return;
  // The node of the next form takes the current one, so taking turns allocates nothing.
  auto node = FParked.extract(it);
  TForm next = std::move(node.mapped());
  if (FHasCurrent) {
    Take(filter, node.mapped());
    std::swap(node.key(), FCurrent);
    FParked.insert(std::move(node));
  } else {
    FCurrent = std::move(node.key());
  }
  Give(next, filter);
  FHasCurrent = true;
}

bool TParsedForms::Prepare(TLibSupFilter& filter, std::string_view key) {
  const bool hadCurrent = FHasCurrent;
  const std::string previous = FCurrent;
  if (FHasCurrent) Take(filter, FParked[FCurrent]);
  FHasCurrent = false;
  filter.Lines.clear();
  filter.LineSupOn = false;
  filter.LineSupMin = 0;
  filter.LineSupMax = 0;
  filter.Parsed = filter.NewParsed();
  bool ok = false;
  try {
    ok = filter.Reset();
  } catch (...) {
    ok = false;
  }
  if (ok) {
    if (auto old = FParked.find(key); old != FParked.end()) FParked.erase(old);  // an older form of this text
    FCurrent.assign(key);
    FHasCurrent = true;
    return true;
  }
  // Back to the form that was in use; the object never judges with a half-parsed text.
  if (hadCurrent) {
    auto it = FParked.find(previous);
    Give(it->second, filter);
    FParked.erase(it);
    FCurrent = previous;
    FHasCurrent = true;
  } else {
    filter.ErrOn = false;
    filter.ErrMin = 0;
    filter.ErrMax = 0;
    filter.Lines.clear();
    filter.Parsed = filter.NewParsed();
  }
  return false;
}

void TParsedForms::Clear() {
  FParked.clear();
  FCurrent.clear();
  FHasCurrent = false;
}

}  // namespace qorplugin
