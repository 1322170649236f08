// Status matching and status colours.

#include "orders/orders/statustexte.h"

#include <array>
#include <exception>

#include "platform/components_graphics.h"
#include "platform/services.h"

namespace kortavel {

namespace {

// Turns an order's status text into a position or a colour by looking for a key word inside the
// text. StatusTexte picks the answer by mode; its three text modes go through StatusPosition,
// while the fourth indexes the table by code. StatusListe holds the full words with a header in
// front, so its order must match the table's, shifted by one.
struct StatusEintrag {
    const char* schluessel;  // tried in this order; the first contained key wins
    int hintergrund;
    int schrift;
};

// Position = status code - 1. "Teilerle" comes after "Erledigt" on purpose:
// the lower-case "e" of "Teilerledigt" keeps it from matching "Erledigt".
constexpr std::array<StatusEintrag, kStatusAnzahl> kStatusEintraege{{
    {"Erledigt", vcl::clLime, vcl::clBlack},
    {"In Arbei", vcl::clGreen, vcl::clWhite},
    {"Offen", vcl::clRed, vcl::clWhite},
    {"Stornier", vcl::clSilver, vcl::clBlack},
    {"Teilerle", vcl::clYellow, vcl::clBlack},
    {"Wartet", vcl::clFuchsia, vcl::clWhite},
    {"Weiterge", vcl::clAqua, vcl::clBlack},
    {"Gesperrt", vcl::clOlive, vcl::clWhite},
}};

// "In Arbeit" contains "In Arbei" and gives 1, which is code 2. An empty text contains no key and
// gives -1, so callers must test before indexing.
int StatusPosition(const QString& status) {
    for (int i = 0; i < kStatusAnzahl; ++i) {
        if (status.contains(QLatin1String(kStatusEintraege[i].schluessel), Qt::CaseSensitive)) return i;
    }
    return -1;
}

}  // namespace

int StatusTexte(int modus, int index, const QString& status) {
    try {
        switch (modus) {
            case kStatusPosition:
                return StatusPosition(status);
            case kStatusHintergrund: {
                const int pos = StatusPosition(status);
                return pos < 0 ? 0 : kStatusEintraege[pos].hintergrund;
            }
            case kStatusSchriftfarbe: {
                const int pos = StatusPosition(status);
                // Black is colour value 0 and a real text colour here, so "no match" needs -1; no
                // background in the table is black, which leaves 0 free for that above.
                return pos < 0 ? -1 : kStatusEintraege[pos].schrift;
            }
            case kStatusFarbeVonCode:
                // The one mode that reads index and ignores the text: code 5 takes entry 4,
                // yellow, while header code 0 fails the range test.
                return index >= 1 && index <= kStatusAnzahl ? kStatusEintraege[index - 1].hintergrund : 0;
            default:
                return -1;
        }
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromLocal8Bit(e.what()), "Funktion StatusTexte()");
        return -1;
    }
}

QStringList StatusListe() {
    return {"Kopfzeile", "Erledigt", "In Arbeit", "Offen", "Storniert",
            "Teilerledigt", "Wartet", "Weitergeleitet", "Gesperrt"};
}

}  // namespace kortavel
