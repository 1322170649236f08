#pragma once
// Rows put into the order a server's "ORDER BY" would give them, without the
// server sorting them: each row brings the sort keys of its columns as the
// server's collation weighs them (WEIGHT_STRING), and the keys are compared as
// the server compares sort keys: byte by byte, the shorter one padded with
// blanks, NULL before every value.

#include <QByteArray>
#include <QByteArrayView>

#include <utility>
#include <vector>

namespace common {

// At most this many bytes of a key decide, as the server's max_sort_length.
inline constexpr int kSortLaenge = 1024;

class ServerOrdnung {
public:
    // `schluessel` keys per row.
    explicit ServerOrdnung(int schluessel) : schluessel_(schluessel > 0 ? schluessel : 1) {}

    void reserve(size_t zeilen);
    // The room reserve() took, for mapping it ahead.
    std::vector<std::pair<const void*, size_t>> raum() const {
        return {{puffer_.constData(), size_t(puffer_.capacity())}, {lage_.data(), lage_.capacity() * sizeof(Lage)}};
    }
    // The next key of the current row; null: the column was NULL.
    void hinzu(QByteArrayView gewicht, bool null);
    size_t zeilen() const { return lage_.size() / size_t(schluessel_); }

    // The rows (0 ..) in order: by the first key, descending when asked, then
    // by the further keys ascending; rows equal in every key keep their order.
    std::vector<int> folge(bool absteigend) const;

    // How the rows came against that order, judged row by row as they were
    // added: a list read in its order (or in the reverse of it) needs no sort
    // after its last row.
    enum class Ankunft { Geordnet, Umgekehrt, Ungeordnet };
    Ankunft ankunft(bool absteigend) const;

    // -1, 0, 1: key a against key b as the server orders them (NULL first).
    static int Vergleich(QByteArrayView a, bool nullA, QByteArrayView b, bool nullB);

private:
    struct Lage {
        qsizetype von = 0;
        int laenge = -1;  // -1: NULL
    };
    int vergleich(size_t zeileA, size_t zeileB, int k) const;
    void zeileVergleichen();

    int schluessel_;
    // whether every row so far came after (or strictly before) the one before
    // it, in the ascending [0] and descending [1] order
    bool geordnet_[2] = {true, true};
    bool umgekehrt_[2] = {true, true};
    QByteArray puffer_;
    std::vector<Lage> lage_;
};

}  // namespace common
