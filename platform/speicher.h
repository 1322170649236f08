#pragma once
// How the process keeps the memory of its large lists.

#include <QByteArray>

#include <cstddef>
#include <functional>
#include <future>
#include <utility>
#include <vector>

namespace vcl {

// The large blocks a long list is read into: below the heap's limit for blocks
// of their own (SpeicherFuerListenHalten), so freed ones stay mapped.
inline constexpr std::size_t kListenBlock = std::size_t(8) << 20;

// A reload frees a list of many rows right after it has built the same number
// of rows again: freeing never gives memory back to the system on the spot
// (that would hold up the reload); FreienSpeicherAbgeben does, in the
// background, once the new list is in place. Called once at start, before the
// first large allocation.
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

// Maps the pages of the ranges for writing on a thread of its own and
// returns at once, without writing to them: the caller may use the memory
// meanwhile, the bytes stay as they are. For room a list has reserved and fills
// while the pages are mapped. Where the system cannot map a range in one call,
// nothing is done.
std::future<void> RaumVorausAbbilden(std::vector<std::pair<const void*, std::size_t>> bereiche);

// Prepares `bytes` of memory for a large list that is about to be read, in
// the background: blocks of kListenBlock bytes are taken on the calling
// thread and kept in a store, and their pages are mapped on the other cores
// (in huge pages where the system has them), in the order a list takes them.
// The list read next then finds its memory mapped instead of paying the first
// write of every page while the user waits; it takes each block as soon as
// that block is ready, not only once all are. Returns at once.
void SpeicherVorbereiten(std::size_t bytes);

// The next block of kListenBlock bytes that SpeicherVorbereiten prepared,
// once its pages are mapped; a null array when the store is empty. A large
// list takes these before memory of its own, so it does not map memory beside
// the prepared one.
QByteArray VorbereitetenBlockNehmen();

// Whether blocks wait in the store for the next large list (prepared at the
// start, or the cushion a list left): a list read in order for a grid that
// holds none yet starts in them, as a list read again does.
bool VorbereitetWartet();

// Gives the blocks left in the store back to the system once the work on them
// is done: called by a list that took prepared blocks, when it is read. They
// leave the store at once; their pages go back on the thread of Nacharbeiten,
// so the reader does not wait for threads still mapping them.
void VorbereitetenRestFreigeben();

// Hands work on list memory that nobody needs to wait for (giving pages back,
// waiting for the threads that mapped blocks a list did not take, freeing
// those) to a thread of its own and returns at once: the window shows the list
// meanwhile. The work runs in the order handed over, together with that of
// FreienSpeicherAbgeben; it must not hand over work itself nor wait for the
// window's thread.
void Nacharbeiten(std::function<void()> arbeit);

// Gives the mapped pages that lie whole inside [p, p + n) back to the system
// while the memory stays allocated; they read as zeros when written again.
// For the unused end of a list's last block: its records keep the block.
void SeitenAbgeben(char* p, std::size_t n);

// Waits until the work of SpeicherVorbereiten is done (for the end of the
// process and for tests).
void SpeicherVorbereitet();

// Gives the heap's free memory back to the system, in the background once the
// window's event loop rests (the trim holds the heap's lock, which the window's
// work after a reload would wait for): called once a large list has replaced
// the one before it. The new list is built
// beside the shown one (a failed load keeps the old list), so the old list's
// memory is free once the new one is shown; kept whole for the next load, it
// left the program at more than twice its data for the rest of its life.
// `alteZeilen`, the rows of the list replaced, are freed first, on the thread
// of Nacharbeiten: one by one they cost the window a cache miss each.
// `polster` bytes (the size of the list read, at most kPolsterHoechstens) stay
// mapped for the next list, taken from the freed list's memory on the calling
// thread once the window has shown the new list (or before the next list is
// read or freed, whichever comes first), as blocks of the store
// VorbereitetenBlockNehmen hands out, which waits for them: given back, every
// page of it was mapped again on the next reload, which on a busy machine made
// a small reload about a third slower. The next large list maps the rest ahead
// of the reader on other cores.
void FreienSpeicherAbgeben(std::size_t polster = 0, std::vector<QByteArray> alteZeilen = {});

// At most this much freed list memory stays mapped for the next list. A small
// list finds all of its room kept; a large one maps the rest ahead of its
// reader on other cores, which costs its reload nothing measurable (100,000
// orders reloaded as fast with no cushion as with 64 MB), so more would only
// keep the program's memory above its list's.
inline constexpr std::size_t kPolsterHoechstens = std::size_t(32) << 20;

// Waits until the work of FreienSpeicherAbgeben and Nacharbeiten is done (for
// tests and measurements).
void FreierSpeicherAbgegeben();

}  // namespace vcl
