// The two reductions of a result file by covering rules ("中N保N-k缩水" and "连号缩水"), over
// the bets held as one flat buffer of n records of len bytes. Both answer the indexes of the
// bets to keep, in the order to write, or false when the user cancelled.
//
// The work runs on every core (oneTBB) where it can; only the calling thread talks to the
// progress (it may be a window): it reports every 200 rounds or bets, and at least every
// 30 ms while a long round runs.
#pragma once
#include <cstdint>
#include <vector>

#include "unt_Interfaces.h"

// How the covering reduction finds the bets near a centre: by looking up every bet within k
// of it (digit records of at most 16 positions) or by comparing every bet still in play.
// Auto picks the cheaper one each round; the others exist to test each way alone.
enum class TCoverSearch { Auto, Neighbours, Scan };

struct TReduceOptions {
  int Threads = 0;    // 0: FilterPassThreads(); 1: the calling thread alone
  int64_t Grain = 0;  // bets compared on one thread before the work is split; 0: the default
  TCoverSearch Search = TCoverSearch::Auto;
};

// Keeps centres so that every bet differs in at most k positions (TChipResult::DiffCount,
// the centre as pattern) from a kept one. Each round compares every bet in play with the
// round's centre: those within k are dropped, and the last bet in file order farther than
// level (at first positions) becomes the next centre; a round that finds none lowers level,
// and the rounds end when level falls below k. Kept bets come in file order.
bool CoverKeep(const char* bets, int len, int64_t n, int positions, int k, IProgress& progress,
               std::vector<int64_t>& keep, const TReduceOptions& options = {});

// Keeps bets so that a draw matching a dropped bet on a run of P-a consecutive positions
// matches a kept one on a run of P-b (P: the first positions of a record, at most len).
// Bets are taken in file order; each window of P-a positions of a bet looks for one of its
// pieces of P-b positions, at the same place and as that bet's first occurrence of the
// piece, in a kept bet, in a bet taken for an earlier window, or else in the first later bet
// still in play (taken: kept, out of play). A bet whose every window finds one is dropped;
// else it is kept. Kept bets come in the order they were kept.
bool RunKeep(const char* bets, int len, int64_t n, int positions, int a, int b, IProgress& progress,
             std::vector<int64_t>& keep, const TReduceOptions& options = {});
