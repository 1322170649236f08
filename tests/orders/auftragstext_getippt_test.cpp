// Only what the user typed into an order text is cleaned and mapped: a save keeps
// every stored byte of the text around the places typed ("\", "|", byte 166, "…",
// a backspace, line breaks as stored, a stamp's "&#N;" name also where the edit
// broke the stamp), on a latin1 table and on one converted to utf8mb4.
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

#include "common/namensform.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftrag_befehle.h"
#include "tests/support/auftrag_records.h"
#include "tests/support/auftragsfenster_verbunden.h"

namespace {

using namespace kortavel;

class AuftragstextGetippt : public tk::test::EingabeAuftragsfenster<AuftragstextGetippt> {
public:
    static constexpr const char* kDatenbank = "auftragstext_getippt";

protected:
    // The text stored as another program writes it: Windows-1252 bytes, converted into the column.
    void speichern(const QByteArray& bytes) {
        ASSERT_TRUE(db->exec("UPDATE auftraege SET `20_Auftragstext` = CONVERT(UNHEX('" +
                             QString::fromLatin1(bytes.toHex()) + "') USING latin1)"));
    }
    QByteArray gespeichert() {
        return QByteArray::fromHex(
            db->value("SELECT HEX(CONVERT(`20_Auftragstext` USING latin1)) FROM auftraege").toLatin1());
    }
    static std::string hex(const QByteArray& bytes) { return bytes.toHex(' ').toStdString(); }
    // The order loaded and its text on the page "Auftrag", the cursor at `stelle`.
    vcl::TRichEdit* laden(int stelle = -1) {
        form->frm1_tmrWechsel->Fire();
        form->frm1_MenuBearbeiten_ReiterEingabeClick(nullptr);
        auto* rtf = form->frm1_rtf3_Auftrag;
        QTextCursor c = rtf->textCursor();
        c.setPosition(0);
        if (stelle < 0) c.movePosition(QTextCursor::End);
        else c.setPosition(stelle);
        rtf->setTextCursor(c);
        return rtf;
    }
};

// "\", "|" and byte 166 stored by another program keep their bytes when a line is
// typed at the end, and the text reads as before.
TEST_F(AuftragstextGetippt, StoredBackslashesAndBarsKeepTheirBytes) {
    neuerAuftrag();
    form->oLinkAuto = false;
    const QByteArray texte[] = {
        "<Admin - 01.12.2026 10:00> \x90\x8FPfad C:\\Daten\\x | y\x90\x8F" "Ende",
        "\\\\srv\\ablage|neu",
        "a\xA6" "b\\c|d\xA6",
        "|",
        "Ende mit \\",
    };
    for (const bool utf8 : {false, true}) {
        SCOPED_TRACE(utf8 ? "utf8mb4" : "latin1");
        if (utf8) {
            ASSERT_TRUE(db->exec("ALTER TABLE auftraege CONVERT TO CHARACTER SET utf8mb4"));
        }
        for (const QByteArray& text : texte) {
            SCOPED_TRACE(text.toHex().toStdString());
            speichern(text);
            const QString vorher = laden()->Text();
            QTest::keyClicks(form->frm1_rtf3_Auftrag, " Q");
            ASSERT_TRUE(ohneBoxEintragen());
            EXPECT_EQ(hex(gespeichert()), hex(text + " Q"));
            EXPECT_EQ(laden()->Text(), vorher + " Q");
        }
    }
}

// A copy typed into takes the original's text with its bytes and the keys typed.
TEST_F(AuftragstextGetippt, ACopyTypedIntoKeepsTheOriginalsBytes) {
    neuerAuftrag();
    form->oLinkAuto = false;
    const QByteArray text = "C:\\Daten | \xA6\x85\x08" "Ende";
    speichern(text);
    laden();
    svc.setNow(svc.defaultNow().addSecs(60));
    svc.answer(vcl::idYes);
    frm1_MenuAuftrag_KopierenClick(*form);
    ASSERT_TRUE(form->frm1_lblEintragen->Visible());
    form->frm1_MenuBearbeiten_ReiterEingabeClick(nullptr);
    QTest::keyClick(form->frm1_rtf3_Auftrag, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(form->frm1_rtf3_Auftrag, " Q");
    ASSERT_TRUE(ohneBoxEintragen());
    ASSERT_EQ(db->value("SELECT COUNT(*) FROM auftraege"), "2");
    EXPECT_EQ(db->value("SELECT HEX(CONVERT(`20_Auftragstext` USING latin1)) FROM auftraege ORDER BY FELD_ID DESC LIMIT 1"),
              QString::fromLatin1((text + " Q").toHex().toUpper()));
}

// A text of 1 MB with 25 backslashes: a word typed at its end changes nothing else.
TEST_F(AuftragstextGetippt, ALongTextKeepsItsBackslashes) {
    neuerAuftrag();
    form->oLinkAuto = false;
    ASSERT_TRUE(db->exec("ALTER TABLE auftraege MODIFY `20_Auftragstext` MEDIUMTEXT"));
    QByteArray text;
    for (int i = 0; text.size() < 1'000'000; ++i)
        text += i % 2500 == 7 && i < 2500 * 25 ? QByteArray("Pfad C:\\Daten | alt\x90\x8F") : QByteArray("Zeile mit Text\x90\x8F");
    ASSERT_EQ(text.count('\\'), 25);
    speichern(text);
    laden();
    QTest::keyClicks(form->frm1_rtf3_Auftrag, " Q");
    ASSERT_TRUE(ohneBoxEintragen());
    EXPECT_EQ(db->value("SELECT MD5(CONVERT(`20_Auftragstext` USING latin1)) FROM auftraege"),
              QString::fromLatin1(QCryptographicHash::hash(text + " Q", QCryptographicHash::Md5).toHex()));
}

// Keys next to a stored "…" (in a stamp's name, across a line break) leave it the
// stored byte; only the characters typed are cleaned.
TEST_F(AuftragstextGetippt, AnEllipsisNobodyTypedStays) {
    neuerAuftrag();
    form->oLinkAuto = true;
    const QByteArray stempel = "<Anna\x85 - 01.02.2026, 10:11:12  (Do)>";
    speichern(stempel);
    QTest::keyClicks(laden(5), "x");
    ASSERT_TRUE(ohneBoxEintragen());
    EXPECT_TRUE(gespeichert().endsWith("<Annax\x85 - 01.02.2026, 10:11:12  (Do)>")) << gespeichert().toStdString();

    // Return before the "…", then the line break after it deleted
    form->oLinkAuto = false;
    speichern("Text\x85\x8F" "Ende");
    auto* rtf = laden(4);
    QTest::keyClick(rtf, Qt::Key_Return);
    QTest::keyClick(rtf, Qt::Key_Right);
    QTest::keyClick(rtf, Qt::Key_Delete);
    ASSERT_TRUE(ohneBoxEintragen());
    EXPECT_EQ(hex(gespeichert()), hex("Text\x90\x8F\x85" "Ende"));
}

// A stamp of a name Windows-1252 lacks, broken by an edit (a line break in its name,
// a digit in its time, its " - " deleted): the name keeps its stored form, and the
// save goes through on a latin1 table.
TEST_F(AuftragstextGetippt, AStampBrokenByAnEditKeepsItsStoredName) {
    neuerAuftrag();
    form->oLinkAuto = true;
    const QByteArray text = "Zeile eins\x90\x8F<&#321;ukasz - 17.12.2026, 06:17:47  (Do)>\x90\x8F" "Ende";
    const struct {
        const char* was;
        int stelle;  // in the shown text: "Zeile eins", a line break, the stamp from 11 on
        QList<Qt::Key> tasten;
        QByteArray danach;
    } faelle[] = {
        {"a line break in its name", 11 + 3, {Qt::Key_Return}, "<&#321;u\x90\x8Fkasz - 17.12.2026, 06:17:47  (Do)>"},
        {"a digit in its time", 11 + 24, {Qt::Key_9}, "<&#321;ukasz - 17.12.2026, 069:17:47  (Do)>"},
        {"its dash deleted", 11 + 7, {Qt::Key_X, Qt::Key_Delete, Qt::Key_Delete, Qt::Key_Delete},
         "<&#321;ukaszx17.12.2026, 06:17:47  (Do)>"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        speichern(text);
        auto* rtf = laden(f.stelle);
        for (const Qt::Key taste : f.tasten) QTest::keyClick(rtf, taste);
        ASSERT_TRUE(ohneBoxEintragen());
        const QByteArray neu = gespeichert();
        EXPECT_TRUE(neu.startsWith("Zeile eins\x90\x8F")) << neu.toStdString();
        EXPECT_TRUE(neu.endsWith(f.danach + "\x90\x8F" "Ende")) << neu.toStdString();
    }
}

// Line breaks typed and deleted next to a stored "|", "\" or "…": the stored byte
// stays, also where a comparison of the texts could pair the line breaks with the
// stored ones and call the untouched character typed (the new stamp in front, part
// of its name replaced, too).
TEST_F(AuftragstextGetippt, LineBreaksNextToStoredMarksLeaveThemAlone) {
    neuerAuftrag();
    const QByteArray z = "\x90\x8F";
    for (const QByteArray& marke : {QByteArray("|"), QByteArray("\\"), QByteArray("\x85")}) {
        SCOPED_TRACE(hex(marke));
        const QByteArray text = "Pfad" + z + z + marke + "x";
        // two line breaks replaced by a letter, two typed after the mark
        form->oLinkAuto = false;
        speichern(text);
        auto* rtf = laden(3);
        for (int n = 0; n < 3; ++n) QTest::keyClick(rtf, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClicks(rtf, "D");
        QTest::keyClick(rtf, Qt::Key_Right);
        QTest::keyClick(rtf, Qt::Key_Return);
        QTest::keyClick(rtf, Qt::Key_Return);
        ASSERT_TRUE(ohneBoxEintragen());
        EXPECT_EQ(hex(gespeichert()), hex("PfaD" + marke + z + z + "x"));

        // the new stamp in front, then part of its name replaced
        form->oLinkAuto = true;
        speichern(text);
        rtf = laden(0);
        QTest::keyClicks(rtf, "Z");
        QTest::keyClick(rtf, Qt::Key_Home, Qt::ControlModifier);
        for (int n = 0; n < 3; ++n) QTest::keyClick(rtf, Qt::Key_Right);
        for (int n = 0; n < 3; ++n) QTest::keyClick(rtf, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClicks(rtf, "D");
        ASSERT_TRUE(ohneBoxEintragen());
        const QByteArray neu = gespeichert();
        EXPECT_TRUE(neu.startsWith(z + z + "<Da - ")) << hex(neu);
        EXPECT_TRUE(neu.endsWith(">" + z + "Z" + text)) << hex(neu);
    }
}

// Two line breaks stored differently, shown alike: one deleted and taken back by
// undo, then the other deleted (the text equals the one undone), or that undone and
// redone too. The save writes the stored bytes but the line break deleted last.
TEST_F(AuftragstextGetippt, UndoAndRedoKeepWhichLineBreakWasDeleted) {
    neuerAuftrag();
    form->oLinkAuto = false;
    // keys, each at a position (-1: where the cursor stands)
    struct Taste {
        int stelle;
        Qt::Key taste;
        Qt::KeyboardModifiers mod;
    };
    const Taste z{-1, Qt::Key_Z, Qt::ControlModifier}, y{-1, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier};
    const Taste erster{1, Qt::Key_Delete, {}}, zweiter{2, Qt::Key_Delete, {}};
    const QList<Taste> faelle[] = {{erster, z, zweiter}, {erster, z, zweiter, z, y}};
    for (const QList<Taste>& tasten : faelle) {
        SCOPED_TRACE(tasten.size());
        speichern("A\x90\x8F\x90" "B");
        // a letter typed opens the edit
        auto* rtf = laden();
        QTest::keyClicks(rtf, "V");
        for (const Taste& t : tasten) {
            if (t.stelle >= 0) {
                QTextCursor c = rtf->textCursor();
                c.setPosition(t.stelle);
                rtf->setTextCursor(c);
            }
            QTest::keyClick(rtf, t.taste, t.mod);
        }
        ASSERT_EQ(rtf->Text(), "A\nBV");
        ASSERT_TRUE(ohneBoxEintragen());
        EXPECT_EQ(hex(gespeichert()), hex("A\x90\x8F" "BV"));
    }
}

// A stored stamp of a name Windows-1252 lacks, broken by a key while a new stamp goes
// in front of it (its blank before "-" deleted; a digit typed into the first of two
// equal stamps; the keys of its own user): the save goes through on a latin1 table,
// and the broken stamp keeps its stored name.
TEST_F(AuftragstextGetippt, AStampBrokenWhileTheNewOneGoesInFrontKeepsItsName) {
    neuerAuftrag();
    form->oLinkAuto = true;
    const QByteArray z = "\x90\x8F", datum = " - 17.12.2026, 06:17:47  (Do)>";
    const QByteArray al = "<A &#321;" + datum, lukasz = "<&#321;ukasz" + datum;
    const struct {
        const char* was;
        bool alsLukasz;
        QByteArray text;
        int stelle;
        QList<std::pair<Qt::Key, Qt::KeyboardModifiers>> tasten;
        QByteArray danach;  // the end of the stored text
    } faelle[] = {
        {"the blank before the dash", false, al, 5, {{Qt::Key_Backspace, {}}}, "<A &#321;- 17.12.2026, 06:17:47  (Do)>"},
        {"a digit in the first of two", false, al + z + al, 21, {{Qt::Key_9, {}}},
         "<A &#321; - 17.12.2026, 069:17:47  (Do)>" + z + al},
        {"its opening deleted", true, lukasz, 1, {{Qt::Key_Backspace, {}}}, "&#321;ukasz" + datum},
        {"its close replaced", true, lukasz, 36, {{Qt::Key_X, {}}, {Qt::Key_Delete, {}}},
         "<&#321;ukasz" + datum.chopped(1) + "x"},
        {"a line break in its name", true, lukasz, 3, {{Qt::Key_Return, {}}}, "<&#321;u" + z + "kasz" + datum},
        {"its dash replaced", true, lukasz, 8, {{Qt::Key_X, {}}, {Qt::Key_Delete, {}}},
         "<&#321;ukasz x 17.12.2026, 06:17:47  (Do)>"},
        {"a letter after its name", true, lukasz, 7, {{Qt::Key_Q, {}}}, "<&#321;ukaszq" + datum},
        {"its date cut", true, lukasz, 11, {{Qt::Key_Backspace, {}}, {Qt::Key_Backspace, {}}},
         "<&#321;ukasz -7.12.2026, 06:17:47  (Do)>"},
    };
    const QString benutzer = form->zBenutzerAktuell;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        form->zBenutzerAktuell = f.alsLukasz ? tk::test::MitFeld(benutzer, 1, QString::fromUtf8("Łukasz")) : benutzer;
        speichern(f.text);
        auto* rtf = laden(f.stelle);
        for (const auto& [taste, mod] : f.tasten) QTest::keyClick(rtf, taste, mod);
        ASSERT_TRUE(ohneBoxEintragen());
        const QByteArray neu = gespeichert();
        EXPECT_TRUE(neu.endsWith(z + f.danach)) << hex(neu);
        EXPECT_EQ(neu.count("&#321;"), f.alsLukasz ? 2 : f.text.count("&#321;")) << hex(neu);
    }
    form->zBenutzerAktuell = benutzer;
}

// Random stored texts (every stored mark, stamps with "&#N;" names, plain "&#N;" text)
// edited at one to three places (keys typed anywhere, stamps included; stretches
// deleted): the saved text is the stored bytes around the places and the keys typed.
TEST_F(AuftragstextGetippt, BytesAroundTheEditsStay) {
    neuerAuftrag();
    // no stamp put in, no edges taken off the text (an option of its own)
    form->oLinkAuto = form->oTxtBlank = false;
    // the stored text as units the editor shows one position each; `anker`: a letter
    // the text holds once, where a deleted stretch may begin and end
    struct Einheit {
        QByteArray roh;
        bool anker = false;
    };
    const QList<QByteArray> marken = {
        "\\", "|", "\xA6", "\x85", "\x08", "\x90\x8F", "\x8F", "\x90", " ", "&#65;", "&#321;",
    };
    const QList<QByteArray> stempel = {
        "<&#321;ukasz - 17.12.2026, 06:17:47  (Do)>",
        "<Anna\x85\\|b - 01.02.2026, 10:11:12  (Do)>",
        "<&#937;&#38;B - 01.02.2026, 10:11:12  (Mo)>",
    };
    // how the editor shows a unit: a line break, byte 166 as "\\", a stamp's "&#N;" as one character
    const auto gezeigt = [](const QByteArray& roh) -> QString {
        if (roh == "\x90\x8F" || roh == "\x90" || roh == "\x8F") return "\n";
        if (roh == "\xA6") return "\\";
        return common::NameAusForm(QString::fromLatin1(roh));
    };
    const QByteArray getippt = "VWXY";  // letters no stored text holds: every key is what it types
    QRandomGenerator zufall(4711);
    for (const bool utf8 : {false, true}) {
        if (utf8) {
            ASSERT_TRUE(db->exec("ALTER TABLE auftraege CONVERT TO CHARACTER SET utf8mb4"));
        }
        for (int runde = 0; runde < 40; ++runde) {
            SCOPED_TRACE(testing::Message() << (utf8 ? "utf8mb4 " : "latin1 ") << runde);
            QList<Einheit> einheiten;
            QList<int> anker;
            QByteArray buchstaben;
            for (int b = 0xC0; b <= 0xFF; ++b)
                if (b != 0xD7 && b != 0xF7) buchstaben += char(b);
            QList<QByteArray> stempelFrei = stempel;
            const int teile = 2 + zufall.bounded(20);
            for (int t = 0; t < teile; ++t) {
                anker << int(einheiten.size());
                einheiten.append({buchstaben.mid(zufall.bounded(int(buchstaben.size())), 1), true});
                buchstaben.remove(buchstaben.indexOf(einheiten.last().roh), 1);
                // each stamp once: of two equal stamps, which one the user typed into is nobody's to tell
                const bool istStempel = zufall.bounded(5) == 0 && !stempelFrei.isEmpty();
                const QByteArray teil = istStempel ? stempelFrei.takeAt(zufall.bounded(int(stempelFrei.size())))
                                                   : marken[zufall.bounded(int(marken.size()))];
                if (teil == "\x90\x8F" || (!istStempel && !teil.startsWith("&"))) {
                    einheiten.append({teil});
                    continue;
                }
                // a stamp's "&#N;" names one character, any other byte is one
                for (int i = 0; i < teil.size();) {
                    const int ende = teil.indexOf(';', i);
                    const int laenge = istStempel && teil[i] == '&' && ende > 0 ? ende - i + 1 : 1;
                    einheiten.append({teil.mid(i, laenge)});
                    i += laenge;
                }
            }
            QByteArray vorher;
            for (const Einheit& e : einheiten) vorher += e.roh;
            speichern(vorher);

            // places from the end on: keys typed before a unit, or keys typed and a
            // stretch from one letter to another after them deleted
            QList<Einheit> erwartet = einheiten;
            const int orte = 1 + zufall.bounded(3);
            int grenze = int(einheiten.size());
            QList<std::tuple<int, int, QByteArray>> aenderungen;  // position, deleted, typed
            for (int o = 0; o < orte && grenze > 0; ++o) {
                QByteArray tippen;
                for (int n = zufall.bounded(4); n >= 0; --n) tippen += getippt[zufall.bounded(int(getippt.size()))];
                int stelle = zufall.bounded(grenze), weg = 0;
                // a stretch whose neighbours show as none of its units: which of two equal
                // units the user deleted is nobody's to tell
                const auto eindeutig = [&](int von, int bis) {
                    for (int i = von; i < bis; ++i)
                        for (const int n : {von - 1, bis})
                            if (n >= 0 && n < einheiten.size() && gezeigt(einheiten[n].roh) == gezeigt(einheiten[i].roh))
                                return false;
                    return true;
                };
                QList<int> moeglich;
                for (const int a : anker)
                    if (a < grenze) moeglich << a;
                const int von = moeglich[zufall.bounded(int(moeglich.size()))];
                QList<int> bis;
                for (const int a : moeglich)
                    if (a >= von && eindeutig(von, a + 1)) bis << a;
                if (!bis.isEmpty() && zufall.bounded(2) == 0) {
                    stelle = von;
                    weg = bis[zufall.bounded(int(bis.size()))] + 1 - von;
                    // the first key that changes the text types (a deletion alone opens no edit)
                    if (o > 0 && zufall.bounded(2) == 0) tippen.clear();
                }
                aenderungen.append({stelle, weg, tippen});
                erwartet.remove(stelle, weg);
                for (int n = int(tippen.size()) - 1; n >= 0; --n) erwartet.insert(stelle, {tippen.mid(n, 1)});
                grenze = stelle;
            }
            QByteArray nachher;
            for (const Einheit& e : erwartet) {
                // a CR alone that a deletion brought next to an LF alone keeps its own line break
                if (nachher.endsWith('\x90') && e.roh.startsWith('\x8F')) nachher += '\x8F';
                nachher += e.roh;
            }

            auto* rtf = laden(0);
            for (const auto& [stelle, weg, tippen] : aenderungen) {
                QTextCursor c = rtf->textCursor();
                c.setPosition(stelle);
                rtf->setTextCursor(c);
                QTest::keyClicks(rtf, QString::fromLatin1(tippen));
                for (int n = 0; n < weg; ++n) QTest::keyClick(rtf, Qt::Key_Delete);
            }
            ASSERT_TRUE(ohneBoxEintragen()) << hex(vorher);
            EXPECT_EQ(hex(gespeichert()), hex(nachher)) << hex(vorher);
        }
    }
}

// Random stored texts of marks ("|", "\", byte 166, "…") and stamps between stored
// line breaks of every kind, edited at one to three places, each a selection of up to
// three units replaced by keys (letters, "\", Return) or deleted, some after a unit
// beside them was deleted and the deletion undone (and redone and undone again): the
// saved text is the stored bytes of every unit no key touched and the keys typed, a
// typed "\" byte 166 beside a stored one and a Return a CR LF beside stored ones.
TEST_F(AuftragstextGetippt, LineBreaksTypedAndDeletedBesideStoredMarks) {
    neuerAuftrag();
    form->oLinkAuto = form->oTxtBlank = false;
    // units the editor shows one position each: a stamp's "&#N;" is one character
    const auto einheitenVon = [](const QByteArray& teil) {
        QList<QByteArray> e;
        const bool stempel = teil.startsWith('<');
        for (int i = 0; i < teil.size();) {
            const int ende = teil.indexOf(';', i);
            const int laenge = stempel && teil[i] == '&' && ende > 0 ? ende - i + 1 : 1;
            e << teil.mid(i, laenge);
            i += laenge;
        }
        return e;
    };
    const QList<QByteArray> umbrueche = {"\x90\x8F", "\x90", "\x8F"};
    // the character a unit shows as, where a key can type it
    const auto zeigt = [&](const QByteArray& einheit) {
        return umbrueche.contains(einheit) ? QChar(u'\n') : einheit == "\xA6" ? QChar(u'\\') : QChar(einheit[0]);
    };
    const QList<QByteArray> teile = {
        "|", "\\", "\xA6", "\x85", "a", "<&#321;ukasz - 17.12.2026, 06:17:47  (Do)>", "<A|\\\x85 - 01.02.2026, 10:11:12  (Mo)>",
    };
    const struct {
        const char* taste;  // as typed
        QByteArray roh;     // as stored
    } tasten[] = {{"V", "V"}, {"\\", "\xA6"}, {"\n", "\x90\x8F"}};
    QRandomGenerator zufall(815);
    for (const bool utf8 : {false, true}) {
        if (utf8) {
            ASSERT_TRUE(db->exec("ALTER TABLE auftraege CONVERT TO CHARACTER SET utf8mb4"));
        }
        for (int runde = 0; runde < 40; ++runde) {
            SCOPED_TRACE(testing::Message() << (utf8 ? "utf8mb4 " : "latin1 ") << runde);
            QList<QByteArray> einheiten;
            for (int t = 1 + zufall.bounded(6); t > 0; --t) {
                if (zufall.bounded(3) > 0) einheiten << umbrueche[zufall.bounded(int(umbrueche.size()))];
                einheiten << einheitenVon(teile[zufall.bounded(int(teile.size()))]);
            }
            if (zufall.bounded(2) == 0) einheiten << umbrueche[zufall.bounded(int(umbrueche.size()))];
            speichern(einheiten.join());

            // places from the end on, the first one edited typing (a deletion alone opens no edit)
            QList<QByteArray> erwartet = einheiten;
            // position, selected, typed, a unit deleted and undone before (-1: none)
            QList<std::tuple<int, int, QString, int>> aenderungen;
            int grenze = int(einheiten.size());
            for (int o = 1 + zufall.bounded(3); o > 0 && grenze >= 0; --o) {
                const int stelle = zufall.bounded(grenze + 1), weg = std::min(zufall.bounded(4), grenze - stelle);
                QString tippen;
                QList<QByteArray> roh;
                for (int n = zufall.bounded(aenderungen.isEmpty() ? 1 : 0, 4); n > 0; --n) {
                    const auto& t = tasten[zufall.bounded(3)];
                    tippen += QString::fromLatin1(t.taste);
                    roh << t.roh;
                }
                if (tippen.isEmpty() && weg == 0) continue;
                // after keys that typed (a deletion after a deletion joins its undo step)
                int irrtum = -1;
                if (!aenderungen.isEmpty() && !std::get<2>(aenderungen.last()).isEmpty() && zufall.bounded(2) == 0)
                    irrtum = stelle - 1 + zufall.bounded(weg + 2);
                // a first key showing as the last unit it types over leaves that unit standing
                // (the text is as it was there: nobody can tell that character typed)
                if (weg > 0 && !tippen.isEmpty() && zeigt(einheiten[stelle + weg - 1]) == tippen[0])
                    roh[0] = einheiten[stelle + weg - 1];
                aenderungen.append({stelle, weg, tippen, irrtum});
                erwartet.remove(stelle, weg);
                for (int n = int(roh.size()) - 1; n >= 0; --n) erwartet.insert(stelle, roh[n]);
                grenze = stelle - 1;
            }
            QByteArray nachher;
            for (const QByteArray& e : erwartet) {
                // a CR alone that a deletion brought next to an LF alone keeps its own line break
                if (nachher.endsWith('\x90') && e.startsWith('\x8F')) nachher += '\x8F';
                nachher += e;
            }

            auto* rtf = laden(0);
            const auto hin = [rtf](int stelle) {
                QTextCursor c = rtf->textCursor();
                c.setPosition(stelle);
                rtf->setTextCursor(c);
            };
            for (const auto& [stelle, weg, tippen, irrtum] : aenderungen) {
                if (irrtum >= 0) {
                    const QString vorher = rtf->Text();
                    hin(irrtum);
                    QTest::keyClick(rtf, Qt::Key_Delete);
                    QTest::keyClick(rtf, Qt::Key_Z, Qt::ControlModifier);
                    if (irrtum % 2 == 0) {
                        QTest::keyClick(rtf, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
                        QTest::keyClick(rtf, Qt::Key_Z, Qt::ControlModifier);
                    }
                    ASSERT_EQ(rtf->Text(), vorher);
                }
                hin(stelle);
                for (int n = 0; n < weg; ++n) QTest::keyClick(rtf, Qt::Key_Right, Qt::ShiftModifier);
                if (tippen.isEmpty()) QTest::keyClick(rtf, Qt::Key_Delete);
                for (const QChar t : tippen)
                    if (t == u'\n') QTest::keyClick(rtf, Qt::Key_Return);
                    else QTest::keyClicks(rtf, QString(t));
            }
            ASSERT_TRUE(ohneBoxEintragen()) << hex(einheiten.join());
            EXPECT_EQ(hex(gespeichert()), hex(nachher)) << hex(einheiten.join());
        }
    }
}

}  // namespace
