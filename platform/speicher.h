#pragma once
// How the process keeps the memory of its large lists.

#include <cstddef>
#include <future>

namespace vcl {

// The large blocks a long list is read into: below the heap's limit for blocks
// of their own (SpeicherFuerListenHalten), so freed ones stay mapped.
inline constexpr std::size_t kListenBlock = std::size_t(8) << 20;

// A reload frees a list of many rows right after it has built the same number
// of rows again: the freed memory stays in the process for the next load
// instead of going back to the system and being faulted in page by page again.
// Called once at start, before the first large allocation.
void SpeicherFuerListenHalten();

// Maps every page of [p, p + n) for writing on a thread of its own and
// returns at once; the bytes are left undefined. Memory new to the process
// costs far more on its first write than on later ones (many times more on a
// virtual machine): a large list hands the blocks it is about to fill to this
// beforehand, so the pages are mapped on other cores while it reads. Huge
// pages are asked for where the range covers them whole, and the kernel maps
// the range in one call where it can: far fewer first writes to pay for than
// one on every small page. The memory must not be used before the returned
// future is ready.
std::future<void> SeitenVorausBelegen(char* p, std::size_t n);

// Prepares `bytes` of heap memory for a large list that is about to be read,
// in the background: the memory is taken from the heap on the calling thread
// (the thread that will read the list), written once on the other cores and
// given back to the heap, where it stays mapped (in huge pages where the
// system has them). A list read afterwards on this thread then finds its
// memory mapped instead of paying the first write of every page while the user
// waits. Returns at once; a large list read before the work is done waits for
// it (SpeicherVorbereitet) rather than mapping memory of its own beside it.
void SpeicherVorbereiten(std::size_t bytes);

// Waits until the work of SpeicherVorbereiten is done (for the end of the
// process and for tests).
void SpeicherVorbereitet();

}  // namespace vcl
