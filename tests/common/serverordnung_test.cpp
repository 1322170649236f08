// The order of rows judged while they are added: a list that came in its
// order, or in the reverse of it, is put in order without a sort, and must
// end exactly where the sort would have put it.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "common/serverordnung.h"

namespace {

using common::ServerOrdnung;

// Rows of two keys each ("" with null = NULL).
struct Schluessel {
    const char* erster;
    const char* zweiter;
};

ServerOrdnung Ordnung(const std::vector<Schluessel>& zeilen) {
    ServerOrdnung o(2);
    for (const Schluessel& z : zeilen) {
        o.hinzu(QByteArrayView(z.erster ? z.erster : ""), z.erster == nullptr);
        o.hinzu(QByteArrayView(z.zweiter), false);
    }
    return o;
}

// The rows in the order the shortcut gives, or the sort where there is none.
std::vector<int> Folge(const ServerOrdnung& o, bool absteigend) {
    std::vector<int> f(o.zeilen());
    std::iota(f.begin(), f.end(), 0);
    switch (o.ankunft(absteigend)) {
        case ServerOrdnung::Ankunft::Geordnet: return f;
        case ServerOrdnung::Ankunft::Umgekehrt: std::reverse(f.begin(), f.end()); return f;
        case ServerOrdnung::Ankunft::Ungeordnet: return o.folge(absteigend);
    }
    return f;
}

TEST(ServerOrdnungTest, RowsInOrderOrReversedNeedNoSortAndEndWhereTheSortPutsThem) {
    using L = ServerOrdnung::Ankunft;
    const struct {
        const char* fall;
        std::vector<Schluessel> zeilen;
        L aufsteigend, absteigend;
    } faelle[] = {
        {"ascending", {{"1", "a"}, {"2", "a"}, {"3", "a"}}, L::Geordnet, L::Umgekehrt},
        {"descending", {{"3", "a"}, {"2", "a"}, {"1", "a"}}, L::Umgekehrt, L::Geordnet},
        {"unordered", {{"2", "a"}, {"1", "a"}, {"3", "a"}}, L::Ungeordnet, L::Ungeordnet},
        // equal first keys: the second key ascends in both directions
        {"ties by the second key", {{"1", "a"}, {"1", "b"}, {"2", "a"}}, L::Geordnet, L::Ungeordnet},
        {"ties reversed", {{"2", "b"}, {"1", "b"}, {"1", "a"}}, L::Umgekehrt, L::Ungeordnet},
        // rows equal in every key keep their order: never reversed
        {"equal rows", {{"1", "a"}, {"1", "a"}, {"2", "a"}}, L::Geordnet, L::Ungeordnet},
        {"equal rows descending", {{"2", "a"}, {"1", "a"}, {"1", "a"}}, L::Ungeordnet, L::Geordnet},
        // NULL before every value; trailing blanks weigh nothing
        {"null first", {{nullptr, "a"}, {"", "a"}, {"1", "a"}}, L::Geordnet, L::Umgekehrt},
        {"padded", {{"1 ", "a"}, {"1", "b"}, {"1  ", "c"}}, L::Geordnet, L::Geordnet},
        {"one row", {{"1", "a"}}, L::Geordnet, L::Geordnet},
        {"no rows", {}, L::Geordnet, L::Geordnet},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        const ServerOrdnung o = Ordnung(f.zeilen);
        EXPECT_EQ(o.ankunft(false), f.aufsteigend);
        EXPECT_EQ(o.ankunft(true), f.absteigend);
        EXPECT_EQ(Folge(o, false), o.folge(false));
        EXPECT_EQ(Folge(o, true), o.folge(true));
    }
}

}  // namespace
