#pragma once
// Loops over many rows that only read (searching, deciding the status view,
// building sort keys) split across the machine's cores.

#include <functional>

namespace vcl {

// How many consecutive ranges ParallelBereiche cuts `anzahl` items into: one per
// core but at most `hoechstens`, each at least `mindestens` items, never fewer than one.
int ParallelTeile(int anzahl, int mindestens = 8192, int hoechstens = 0);

// Calls teil(von, bis, nr) for the ranges [von, bis) that together cover
// 0 .. anzahl-1, numbered nr = 0 .. ParallelTeile(anzahl)-1 in order, on the
// threads of the shared pool and the caller's, any range on any of them.
// Returns when all are done; an exception thrown in a range is thrown again here.
void ParallelBereiche(int anzahl, const std::function<void(int von, int bis, int nr)>& teil, int mindestens = 8192,
                      int hoechstens = 0);

}  // namespace vcl
