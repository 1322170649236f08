#include "platform/abgleich.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace vcl {

namespace {

using Stelle = std::ptrdiff_t;

// One pass gives up beyond these: its comparisons, and its edits (it keeps a trace
// of their square).
constexpr Stelle kHoechstAufwand = 40'000'000;
constexpr Stelle kHoechstSchritte = 1500;

// A shortest edit script between a[0..n) and b[0..m): `paar(i, j)` for each element
// that stays (from the end backwards); false, and no pair told, when it costs too much.
template <class T, class Paar>
bool KuerzesterWeg(const T* a, Stelle n, const T* b, Stelle m, Paar paar) {
    const Stelle grenze = std::min(n + m, kHoechstSchritte);
    const Stelle mitte = grenze + 1;
    std::vector<Stelle> v(2 * grenze + 3, 0);
    std::vector<std::vector<Stelle>> spur;
    Stelle aufwand = 0, schritte = -1;
    for (Stelle d = 0; d <= grenze && schritte < 0; ++d) {
        for (Stelle k = -d; k <= d; k += 2) {
            Stelle x = k == -d || (k != d && v[mitte + k - 1] < v[mitte + k + 1]) ? v[mitte + k + 1]
                                                                                 : v[mitte + k - 1] + 1;
            Stelle y = x - k;
            const Stelle von = x;
            while (x < n && y < m && a[x] == b[y]) ++x, ++y;
            aufwand += 1 + x - von;
            v[mitte + k] = x;
            if (x >= n && y >= m) {
                schritte = d;
                break;
            }
        }
        spur.emplace_back(v.begin() + (mitte - d), v.begin() + (mitte + d + 1));
        if (aufwand > kHoechstAufwand) return false;
    }
    if (schritte < 0) return false;
    Stelle x = n, y = m;
    for (Stelle d = schritte; d > 0; --d) {
        const std::vector<Stelle>& vorher = spur[d - 1];
        const auto bei = [&](Stelle k) { return vorher[k + d - 1]; };
        const Stelle k = x - y;
        const bool runter = k == -d || (k != d && bei(k - 1) < bei(k + 1));
        const Stelle vk = runter ? k + 1 : k - 1;
        const Stelle vx = bei(vk);
        const Stelle ab = runter ? vx : vx + 1;  // where this edit's run of equal elements begins
        while (x > ab) --x, --y, paar(x, y);
        x = vx;
        y = vx - vk;
    }
    while (x > 0) --x, --y, paar(x, y);
    return true;
}

// Matches a[aVon..aBis) with b[bVon..bBis) into `zuAlt`; `zeilen`: whole lines may
// be matched first where one pass costs too much.
void Abgleichen(const char32_t* a, Stelle aVon, Stelle aBis, const char32_t* b, Stelle bVon, Stelle bBis,
                std::vector<Stelle>& zuAlt, bool zeilen) {
    while (aVon < aBis && bVon < bBis && a[aVon] == b[bVon]) zuAlt[bVon++] = aVon++;
    while (aVon < aBis && bVon < bBis && a[aBis - 1] == b[bBis - 1]) zuAlt[--bBis] = --aBis;
    if (aVon == aBis || bVon == bBis) return;
    if (KuerzesterWeg(a + aVon, aBis - aVon, b + bVon, bBis - bVon,
                      [&](Stelle i, Stelle j) { zuAlt[bVon + j] = aVon + i; }))
        return;
    if (!zeilen) return;

    // each line as a number, equal lines the same
    std::unordered_map<std::u32string_view, int> nummern;
    const auto zeilenVon = [&](const char32_t* s, Stelle von, Stelle bis, std::vector<Stelle>& anfaenge) {
        std::vector<int> folge;
        for (Stelle i = von; i < bis;) {
            Stelle ende = i;
            while (ende < bis && s[ende] != kAbgleichZeilenende) ++ende;
            if (ende < bis) ++ende;
            anfaenge.push_back(i);
            folge.push_back(nummern.emplace(std::u32string_view(s + i, size_t(ende - i)), int(nummern.size()))
                                .first->second);
            i = ende;
        }
        anfaenge.push_back(bis);
        return folge;
    };
    std::vector<Stelle> aZeilen, bZeilen;
    const std::vector<int> za = zeilenVon(a, aVon, aBis, aZeilen), zb = zeilenVon(b, bVon, bBis, bZeilen);
    std::vector<std::pair<Stelle, Stelle>> gleich;
    if (!KuerzesterWeg(za.data(), Stelle(za.size()), zb.data(), Stelle(zb.size()),
                       [&](Stelle i, Stelle j) { gleich.emplace_back(i, j); }))
        return;
    std::reverse(gleich.begin(), gleich.end());
    Stelle ai = 0, bi = 0;  // lines taken so far
    for (const auto& [i, j] : gleich) {
        Abgleichen(a, aZeilen[ai], aZeilen[i], b, bZeilen[bi], bZeilen[j], zuAlt, false);
        for (Stelle n = 0; n < aZeilen[i + 1] - aZeilen[i]; ++n) zuAlt[bZeilen[j] + n] = aZeilen[i] + n;
        ai = i + 1;
        bi = j + 1;
    }
    Abgleichen(a, aZeilen[ai], aZeilen.back(), b, bZeilen[bi], bZeilen.back(), zuAlt, false);
}

}  // namespace

std::vector<std::ptrdiff_t> Abgleich(const std::vector<char32_t>& alt, const std::vector<char32_t>& neu) {
    std::vector<Stelle> zuAlt(neu.size(), -1);
    Abgleichen(alt.data(), 0, Stelle(alt.size()), neu.data(), 0, Stelle(neu.size()), zuAlt, true);
    return zuAlt;
}

}  // namespace vcl
