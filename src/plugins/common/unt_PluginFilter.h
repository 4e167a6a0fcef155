// The library build of the filter base: what a plug-in's filter class derives from.
//
//     struct TMyTables { std::vector<TItem> Items; };       // what Prepare builds
//     class TMyFilter : public TLibParsedFilter<TMyTables> {
//       TMyFilter() { Name = "我的过滤"; }
//       bool Prepare() override;  // ParseFilterStr, then fills Tables()
//       int32_t GetValue(std::string_view chip) override;   // reads Tables() only
//     };
//
// One library holds one filter object, shared by every host filter made from the library
// file. So the library keeps the parsed form of each condition text it prepared (the
// tables, the condition lines and the tolerance fields) and switches to it when the host
// sets that text again; a class keeps everything Prepare builds in its tables for that.
#pragma once
#include <memory>
#include <vector>

#include "Unt_InterfaceCall.h"
#include "unt_Filter_Base.h"

// A counted reference to the host's callback interface.
class TCallWrapperRef {
 public:
  TCallWrapperRef() = default;
  ~TCallWrapperRef() { Assign(nullptr); }
  TCallWrapperRef(const TCallWrapperRef&) = delete;
  TCallWrapperRef& operator=(const TCallWrapperRef&) = delete;

  // Takes a reference to wrapper and releases the one held before.
  void Assign(ICallWrapper* wrapper) {
    if (wrapper) wrapper->AddRef();
    if (FWrapper) FWrapper->Release();
    FWrapper = wrapper;
  }
  ICallWrapper* Get() const { return FWrapper; }
  ICallWrapper* operator->() const { return FWrapper; }
  explicit operator bool() const { return FWrapper != nullptr; }

 private:
  ICallWrapper* FWrapper = nullptr;
};

// The tables a class builds in Prepare, as one object the library can set aside.
struct TParsedBase {
  virtual ~TParsedBase() = default;
};

// The library build of TSupFilter: the host's callback interface follows the fields of
// TSupFilter. Uses of Wrapper are skipped while it is null.
class TLibSupFilter : public TSupFilter {
 public:
  TCallWrapperRef Wrapper;

  // The current text's tables (null for a class that builds none).
  std::unique_ptr<TParsedBase> Parsed;
  // Fresh, empty tables, given to the object before it prepares a new text.
  virtual std::unique_ptr<TParsedBase> NewParsed() { return nullptr; }

 protected:
  // ParseFilterStr, then one record per condition line by parse(line, rec); false when either
  // fails.
  template <class TRec, class TParse>
  bool PrepareRecs(std::vector<TRec>& recs, TParse parse) {
    recs.clear();
    if (!ParseFilterStr()) return false;
    recs.resize(Lines.size());
    for (size_t i = 0; i < Lines.size(); ++i)
      if (!parse(Lines[i], recs[i])) return false;
    return true;
  }
};

// A library filter whose Prepare builds tables of type TTables.
template <class TTables>
class TLibParsedFilter : public TLibSupFilter {
 public:
  TLibParsedFilter() { Parsed = NewParsed(); }
  std::unique_ptr<TParsedBase> NewParsed() override { return std::make_unique<THolder>(); }
  TTables& Tables() { return static_cast<THolder&>(*Parsed).Tables; }
  const TTables& Tables() const { return static_cast<const THolder&>(*Parsed).Tables; }

 private:
  struct THolder final : TParsedBase {
    TTables Tables{};
  };
};
