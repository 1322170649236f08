// A value edited in the record dialog's input is written back with every stored
// character the user left keeping its bytes, at any number of edited places, also
// among characters shown alike (the replacement mark of each big5 sequence without
// a character, sjis '\' from 5C and 815F); only what was typed is converted.

#include "tests/editor/datensatz_dialog_fixture.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <random>

using namespace tk::test;

namespace {

class DatensatzBytes : public DatensatzDialogFixture<DatensatzBytes> {
public:
    static constexpr const char* kDatenbank = "datensatz_bytes";

protected:
    // The table `tabelle` (key nr, value wert of `typ`) holding `werte` (hex) as rows 1, 2, ...
    void tabelle(const QString& tabelle, const QString& typ, const QStringList& werte) {
        ASSERT_TRUE(db->exec("DROP TABLE IF EXISTS " + tabelle));
        ASSERT_TRUE(db->exec("CREATE TABLE " + tabelle + " (nr INT PRIMARY KEY, wert " + typ + ")"));
        for (int i = 0; i < werte.size(); ++i)
            ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO %1 VALUES (%2, X'%3')").arg(tabelle).arg(i + 1).arg(werte[i])));
    }
    // Opens the value of the shown row, plays `tasten` on the input it opens in, and
    // commits as the user does: H start, E end, > right, # Delete, ~ Backspace, any
    // other character typed.
    static void bearbeiten(pelsamo::TForm2* d, const QString& tasten) {
        oeffnen(d, 2);
        const bool zeile = d->frm2_cbP_Eingabe->isEnabled();
        QWidget* w = zeile ? static_cast<QWidget*>(d->frm2_cbP_Eingabe->lineEdit()) : d->frm2_rtfP_Edit;
        for (const QChar t : tasten) {
            switch (t.unicode()) {
                case 'H': QTest::keyClick(w, Qt::Key_Home, Qt::ControlModifier); break;
                case 'E': QTest::keyClick(w, Qt::Key_End, Qt::ControlModifier); break;
                case '>': QTest::keyClick(w, Qt::Key_Right); break;
                case '#': QTest::keyClick(w, Qt::Key_Delete); break;
                case '~': QTest::keyClick(w, Qt::Key_Backspace); break;
                default: tk::test::tasten(w, QString(t));
            }
        }
        QTest::keyClick(w, Qt::Key_Return, zeile ? Qt::NoModifier : Qt::ControlModifier);
    }
    std::string hex(const QString& tabelle, int nr) {
        return db->value(QStringLiteral("SELECT HEX(wert) FROM %1 WHERE nr = %2").arg(tabelle).arg(nr)).toStdString();
    }
};

const QString kBig5 = QStringLiteral("41A15AA1C3A1C5A1FEA240A2CC");  // "A" and six marks alike

TEST_F(DatensatzBytes, EachCharacterLeftAloneKeepsItsBytes) {
    struct Fall {
        const char* name;
        const char* satz;
        QString bytes;
        QString tasten;
        QString danach;  // empty: refused, nothing written
        QString meldung = {};
    };
    const std::vector<Fall> faelle = {
        {"Delete at the 2nd caret", "big5", kBig5, "H>#", "41A1C3A1C5A1FEA240A2CC"},
        {"Delete at the 3rd caret", "big5", kBig5, "H>>#", "41A15AA1C5A1FEA240A2CC"},
        {"Delete at the 4th caret", "big5", kBig5, "H>>>#", "41A15AA1C3A1FEA240A2CC"},
        {"Delete at the 5th caret", "big5", kBig5, "H>>>>#", "41A15AA1C3A1C5A240A2CC"},
        {"Delete at the 6th caret", "big5", kBig5, "H>>>>>#", "41A15AA1C3A1C5A1FEA2CC"},
        {"Delete at the 7th caret", "big5", kBig5, "H>>>>>>#", "41A15AA1C3A1C5A1FEA240"},
        {"Backspace between marks", "big5", kBig5, "H>>>~", "41A15AA1C5A1FEA240A2CC"},
        {"two marks taken, one between", "big5", kBig5, "H>>#>#", "41A15AA1C5A240A2CC"},
        {"several lines", "big5", "410AA15AA1C3A1C5", "H>>>#", "410AA15AA1C5"},
        {"typed at both ends", "sjis", "5C41815F", "HxEy", "785C41815F79"},
        {"typed between two forms alike", "sjis", "5C815F", "H>z", "5C7A815F"},
        {"typed at both ends of duplicates", "cp932", "879081E0", "HxEy", "78879081E079"},
        {"a typed character the set lacks", "big5", kBig5, QStringLiteral(u"E\u00E9"), "",
         "kann diese Zeichen nicht speichern: \u00E9 (U+00E9)"},
    };
    QStringList werte;
    for (const Fall& f : faelle) {
        const QString t = QStringLiteral("b_%1").arg(werte.size() + 1);
        ASSERT_NO_FATAL_FAILURE(tabelle(t, QStringLiteral("VARCHAR(40) CHARACTER SET ") + f.satz, {f.bytes}));
        werte << t;
    }
    for (size_t i = 0; i < faelle.size(); ++i) {
        const Fall& f = faelle[i];
        SCOPED_TRACE(f.name);
        imDialog(werte[int(i)], 1, [&](pelsamo::TForm2* d) {
            d->oAutoSicherDatensatz = true;
            d->oMitAbfrageDatensatz = true;  // asked only for a write that can go
            svc.answer(vcl::idYes);
            bearbeiten(d, f.tasten);
            if (f.danach.isEmpty()) {
                ASSERT_EQ(svc.messages().size(), 1) << svc.messages().join("\n#").toStdString();
                EXPECT_TRUE(svc.lastMessage().contains(f.meldung)) << svc.lastMessage().toStdString();
            } else {
                EXPECT_TRUE(d->frm2_stbStatus->Panels(0).Text().endsWith("erfolgreich."))
                    << svc.messages().join("\n#").toStdString();
            }
        });
        EXPECT_EQ(hex(werte[int(i)], 1), (f.danach.isEmpty() ? f.bytes : f.danach).toStdString());
    }
}

// Random stored values of characters in several sets, among them characters shown
// alike, edited at one to three places by keys: every character outside the edits
// keeps its bytes, every typed one is the set's.
TEST_F(DatensatzBytes, RandomEditsKeepEveryByteOutsideThem) {
    struct Satz {
        const char* typ;
        QStringList zeichen;  // stored characters, hex
        bool bytes = false;   // shown as 0x and two hex digits per byte
    };
    const std::vector<Satz> saetze = {
        {"VARCHAR(60) CHARACTER SET big5", {"41", "5C", "A15A", "A1C3", "A1C5", "A1FE", "A240", "A2CC", "A440"}},
        {"VARCHAR(60) CHARACTER SET sjis", {"41", "5C", "815F", "82A0", "7E"}},
        {"VARCHAR(60) CHARACTER SET latin1", {"41", "5C", "E4", "80", "81", "8D", "9D"}},
        {"VARCHAR(60) CHARACTER SET utf8mb4", {"41", "5C", "C3A4", "E282AC", "F09F9880"}},
        {"VARCHAR(60) CHARACTER SET ucs2", {"0041", "005C", "00E4", "20AC", "4E00"}},
        {"VARBINARY(60)", {"00", "41", "5C", "7C", "A1", "FF"}, true},
    };
    constexpr int kFaelle = 8;
    std::mt19937 zufall(20261217);
    for (const Satz& s : saetze) {
        SCOPED_TRACE(s.typ);
        const auto wahl = [&](qsizetype n) { return qsizetype(std::uniform_int_distribution<qsizetype>(0, n - 1)(zufall)); };
        QStringList vorher, nachher, tastenListe;
        for (int f = 0; f < kFaelle; ++f) {
            QStringList zeichen;
            for (qsizetype n = 3 + wahl(8); n > 0; --n) zeichen << s.zeichen[wahl(s.zeichen.size())];
            vorher << zeichen.join("");
            QString tasten;
            for (qsizetype orte = 1 + wahl(3); orte > 0; --orte) {
                const qsizetype stelle = wahl(zeichen.size() + 1);
                tasten += "H" + QString(s.bytes ? 2 + 2 * stelle : stelle, u'>');
                if (stelle < zeichen.size() && wahl(2)) {
                    tasten += s.bytes ? "##" : "#";
                    zeichen.removeAt(stelle);
                } else {
                    const char getippt = char('a' + wahl(6));
                    tasten += s.bytes ? QString(2, QChar(getippt)) : QString(QChar(getippt));
                    const QString b = QString::number(s.bytes ? (getippt - 'a' + 10) * 17 : getippt, 16).toUpper();
                    zeichen.insert(stelle, QString(s.typ).contains("ucs2") ? "00" + b : b);
                }
            }
            nachher << zeichen.join("");
            tastenListe << tasten;
        }
        const QString t = "z_" + QString(s.typ).section(' ', -1).section('(', 0, 0).toLower();
        ASSERT_NO_FATAL_FAILURE(tabelle(t, s.typ, vorher));
        imDialog(t, 1, [&](pelsamo::TForm2* d) {
            d->oAutoSicherDatensatz = true;
            for (int f = 0; f < kFaelle; ++f) {
                SCOPED_TRACE((vorher[f] + " " + tastenListe[f]).toStdString());
                ASSERT_EQ(d->frm2_lblIndex->Caption(), QStringLiteral("Index: %1 von %2").arg(f + 1).arg(kFaelle));
                bearbeiten(d, tastenListe[f]);
                EXPECT_EQ(hex(t, f + 1), nachher[f].toStdString()) << d->frm2_stbStatus->Panels(0).Text().toStdString();
                QTest::mouseClick(d->frm2_imgDBVor, Qt::LeftButton);
            }
        });
    }
}

}  // namespace
