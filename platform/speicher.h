#pragma once
// How the process keeps the memory of its large lists.

namespace vcl {

// A reload frees a list of many rows right after it has built the same number
// of rows again: the freed memory stays in the process for the next load
// instead of going back to the system and being faulted in page by page again.
// Called once at start, before the first large allocation.
void SpeicherFuerListenHalten();

}  // namespace vcl
