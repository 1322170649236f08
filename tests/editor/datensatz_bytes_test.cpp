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
    // commits as the user does: H start, E end, > right, [ Shift+Right, # Delete,
    // ~ Backspace, { undo, } redo, any other character typed.
    static void bearbeiten(pelsamo::TForm2* d, const QString& tasten) {
        oeffnen(d, 2);
        const bool zeile = d->frm2_cbP_Eingabe->isEnabled();
        // the keys go where the window system sends them: to the box, which hands them to its line edit
        QWidget* w = zeile ? static_cast<QWidget*>(d->frm2_cbP_Eingabe) : d->frm2_rtfP_Edit;
        for (const QChar t : tasten) {
            switch (t.unicode()) {
                case 'H': QTest::keyClick(w, Qt::Key_Home, Qt::ControlModifier); break;
                case 'E': QTest::keyClick(w, Qt::Key_End, Qt::ControlModifier); break;
                case '>': QTest::keyClick(w, Qt::Key_Right); break;
                case '#': QTest::keyClick(w, Qt::Key_Delete); break;
                case '~': QTest::keyClick(w, Qt::Key_Backspace); break;
                case '[': QTest::keyClick(w, Qt::Key_Right, Qt::ShiftModifier); break;
                case '{': QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier); break;
                case '}': QTest::keyClick(w, Qt::Key_Y, Qt::ControlModifier); break;
                default: tk::test::tasten(w, QString(t));
            }
        }
        QTest::keyClick(w, Qt::Key_Return, zeile ? Qt::NoModifier : Qt::ControlModifier);
    }
    // Row by row of `tabelle` in the record dialog, written at once: the keys of each
    // case, then its stored bytes as `nachher` says.
    void faelleSchreiben(const QString& tabelle, const QStringList& vorher, const QStringList& tastenListe,
                         const QStringList& nachher) {
        const int faelle = int(tastenListe.size());
        imDialog(tabelle, 1, [&](pelsamo::TForm2* d) {
            d->oAutoSicherDatensatz = true;
            for (int f = 0; f < faelle; ++f) {
                SCOPED_TRACE((vorher[f] + " " + tastenListe[f]).toStdString());
                ASSERT_EQ(d->frm2_lblIndex->Caption(), QStringLiteral("Index: %1 von %2").arg(f + 1).arg(faelle));
                bearbeiten(d, tastenListe[f]);
                EXPECT_EQ(hex(tabelle, f + 1), nachher[f].toStdString())
                    << d->frm2_stbStatus->Panels(0).Text().toStdString() << svc.messages().join("\n#").toStdString();
                QTest::mouseClick(d->frm2_imgDBVor, Qt::LeftButton);
            }
        });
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
        // after an undo, a Delete elsewhere takes its own character, not the one undone
        {"Delete, undo, Backspace at the end", "big5", kBig5, "H>#{E~", "41A15AA1C3A1C5A1FEA240"},
        {"Delete, undo, Delete at the next", "sjis", "5C815F41", "H#{>#", "5C41"},
        {"Delete, undo, Backspace at the end of duplicates", "cp932", "4181E0879081E0", "H>#{E~", "4181E08790"},
        {"several lines, Delete, undo, Backspace", "big5", "410AA15AA1C3A1C5", "H>>#{E~", "410AA15AA1C3"},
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
        faelleSchreiben(t, vorher, tastenListe, nachher);
    }
}

// Random sequences of keys over values of characters shown alike, in the one-line
// and the several-line input: typing, Delete, Backspace, a selection typed over or
// deleted, undo and redo. The bytes written are the stored ones with exactly the
// user's net edits. The model applies the same edits to the stored characters and
// keeps one step per edit for undo and redo; edits that both inputs would join to
// the step before (the same kind next to where it ended) are not made.
TEST_F(DatensatzBytes, UndoAndRedoAmongCharactersAlikeWriteTheNetEdits) {
    struct Satz {
        const char* satz;
        QStringList zeichen;  // stored characters, hex
        QStringList getippt;  // typed characters with their bytes: "x78" (a typed backslash takes the server's form)
    };
    const std::vector<Satz> saetze = {
        {"big5", {"41", "A15A", "A1C3", "A1C5", "A1FE", "A240", "A2CC"}, {"x78"}},
        {"sjis", {"41", "5C", "815F"}, {"x78", "\\815F"}},
        {"cp932", {"41", "81E0", "8790"}, {"x78"}},
    };
    // what a character shows: a value that shows as stored is left as stored
    const QHash<QString, QChar> gezeigt = {{"41", u'A'}, {"0A", u'\n'}, {"78", u'x'}, {"5C", u'\\'},
                                           {"815F", u'\\'}, {"81E0", u'\u2252'}, {"8790", u'\u2252'}};
    const auto anzeige = [&](const QStringList& zeichen) {
        QString text;
        for (const QString& z : zeichen) text += gezeigt.value(z, QChar(0xFFFD));
        return text;
    };
    // a state of the model: the characters (hex), and how the edit that made it ended
    struct Stand {
        QStringList zeichen;
        int art = 0;  // 0 none, 1 typed, 2 taken, 3 a selection taken
        qsizetype ende = 0;
    };
    constexpr int kFaelle = 6;
    std::mt19937 zufall(20261218);
    const auto wahl = [&](qsizetype n) { return qsizetype(std::uniform_int_distribution<qsizetype>(0, n - 1)(zufall)); };
    for (const Satz& s : saetze) {
        SCOPED_TRACE(s.satz);
        QStringList vorher, nachher, tastenListe;
        for (int f = 0; f < kFaelle; ++f) {
            Stand jetzt;
            for (qsizetype n = 3 + wahl(6); n > 0; --n) jetzt.zeichen << s.zeichen[wahl(s.zeichen.size())];
            // every other value holds a line break: it opens in several lines
            if (f % 2) jetzt.zeichen.insert(wahl(jetzt.zeichen.size() + 1), "0A");
            const QStringList geladen = jetzt.zeichen;
            vorher << geladen.join("");
            QList<Stand> zurueck, vor;
            QString tasten;
            for (int schritte = 10; schritte > 0;) {
                const qsizetype wurf = wahl(20);
                if (wurf < 3) {
                    tasten += '{';
                    if (!zurueck.isEmpty()) vor << std::exchange(jetzt, zurueck.takeLast());
                    --schritte;
                    continue;
                }
                if (wurf < 5) {
                    tasten += '}';
                    if (!vor.isEmpty()) zurueck << std::exchange(jetzt, vor.takeLast());
                    --schritte;
                    continue;
                }
                const qsizetype n = jetzt.zeichen.size(), p = wahl(n + 1);
                const qsizetype auswahl = p < n && wahl(3) == 0 ? 1 + wahl(qMin<qsizetype>(3, n - p)) : 0;
                const int was = int(wahl(3));  // 0 type, 1 Delete, 2 Backspace
                if ((was == 1 && !auswahl && p == n) || (was == 2 && !auswahl && p == 0)) continue;
                QStringList neu;  // typed: over a selection one character, which the inputs keep as one step
                QString getippt;
                for (qsizetype k = was == 0 ? (auswahl ? 1 : 1 + wahl(2)) : 0; k > 0; --k) {
                    const QString t = s.getippt[wahl(s.getippt.size())];
                    getippt += t[0];
                    neu << t.mid(1);
                }
                const int art = was == 0 ? 1 : auswahl ? 3 : 2;
                // the line edit joins any key to a selection taken just before, where the cursor stayed
                if (!auswahl && ((art == jetzt.art && qAbs(p - jetzt.ende) <= 2) || (jetzt.art == 3 && p == jetzt.ende)))
                    continue;
                Stand danach = jetzt;
                qsizetype von = p, bis = p + auswahl;
                if (!auswahl && was == 1) bis = p + 1;
                if (!auswahl && was == 2) von = p - 1;
                danach.zeichen.remove(von, bis - von);
                for (qsizetype k = 0; k < neu.size(); ++k) danach.zeichen.insert(von + k, neu[k]);
                danach.art = art;
                danach.ende = von + neu.size();
                tasten += "H" + QString(p, u'>') + QString(auswahl, u'[') +
                          (was == 0 ? getippt : was == 1 ? QStringLiteral("#") : QStringLiteral("~"));
                zurueck << std::exchange(jetzt, danach);
                vor.clear();
                --schritte;
            }
            nachher << (anzeige(jetzt.zeichen) == anzeige(geladen) ? geladen : jetzt.zeichen).join("");
            tastenListe << tasten;
        }
        const QString t = QStringLiteral("u_") + s.satz;
        ASSERT_NO_FATAL_FAILURE(tabelle(t, QStringLiteral("VARCHAR(60) CHARACTER SET ") + s.satz, vorher));
        faelleSchreiben(t, vorher, tastenListe, nachher);
    }
}

}  // namespace
