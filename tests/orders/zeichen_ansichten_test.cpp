// Every view of an order shows each character its table stores: on a table an
// administrator converted to utf8mb4, and on the stock latin1 table, whose every
// byte reads and writes back unchanged.
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "common/pipefeld.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/reports/archiv_dialog.h"
#include "orders/reports/uebergabe_einstellungen.h"
#include "platform/codec.h"
#include "platform/gridzelle.h"
#include "platform/sqltext.h"
#include "tests/support/auftrag_records.h"
#include "tests/support/auftragsfenster_verbunden.h"

namespace {

using namespace kortavel;
using tk::test::MitFeld;

// The connected window with one order typed and stored through it.
template <class Suite>
class MitEinemAuftrag : public tk::test::EingabeAuftragsfenster<Suite> {
protected:
    void SetUp() override {
        tk::test::EingabeAuftragsfenster<Suite>::SetUp();
        if (!this->bereit()) return;
        TForm1& f = *this->form;
        f.zBenutzerAktuell = "|Anna|x|" + QString(100, u'1') + "|";
        f.frm1_MenuAuftrag_NeuClick(nullptr);
        f.frm1_grd2_Auftrag->setCell(1, 0, MitFeld(f.frm1_grd2_Auftrag->Cells(1, 0), feld::Auftrag, "Drucker"));
        f.frm1_rtf2_Auftrag->setText("Text");
        f.frm1_rtf3_Auftrag->setText("Text");
        f.frm1_lblEintragenClick(nullptr);
        ASSERT_FALSE(f.frm1_lblEintragen->Visible());
        nummer = common::FeldRoh(f.frm1_grd2_Auftrag->Cells(1, 0), feld::Auftragnummer).trimmed();
    }

    // The order shown again as a user gets it: the list read, its row clicked.
    void zeigen() {
        TForm1& f = *this->form;
        f.frm1_btn1_AktuellClick(nullptr);
        zeile = -1;
        for (int r = 1; r < f.frm1_grd1_Liste->RowCount(); ++r)
            if (common::FeldRoh(f.frm1_grd1_Liste->Cells(0, r), feld::Auftragnummer).trimmed() == nummer) zeile = r;
        ASSERT_GT(zeile, 0);
        f.frm1_grd1_Liste->setRow(zeile);
        f.frm1_btn2_AktuellClick(nullptr);
        this->svc.clear();
    }

    // An edit of the order shown begun, as F11 begins it.
    void bearbeiten() {
        TForm1& f = *this->form;
        f.frm1_lbl2_AuftragAkt->setCaption(f.frm1_grd2_Auftrag->Cells(1, 0));
        f.frm1_btn2_Eingabe->Tag = 0;
        f.frm1_btn2_EingabeClick(f.frm1_btn2_Eingabe);
        ASSERT_TRUE(f.frm1_lblEintragen->Visible()) << this->svc.lastMessage().toStdString();
    }

    QString nummer;
    int zeile = -1;
};

class ZeichenAnsichten : public MitEinemAuftrag<ZeichenAnsichten> {
public:
    static constexpr const char* kDatenbank = "zeichen_ansichten";
};

class ZeichenBytes : public MitEinemAuftrag<ZeichenBytes> {
public:
    static constexpr const char* kDatenbank = "zeichen_bytes";
};

// Stored by a utf8mb4 client into the converted table: the list, the edit
// header, the save question, the history page (its line-break bytes drawn as
// line breaks), the archive dialog's line and the transfer dialog's status bar
// show the characters; none holds a '?' the stored values do not.
TEST_F(ZeichenAnsichten, EveryViewShowsTheCharactersOfAConvertedTable) {
    const QString betrifft = QString::fromUtf8("Strom & Licht ł und 😀");
    const QString auftrag = QString::fromUtf8("Łódź 🙂 αβγ");
    const QString umbruch = QString(vcl::ansiChar(144)) + vcl::ansiChar(143);
    const QString eintrag = QString::fromUtf8("Eintrag Łódź") + umbruch + QString::fromUtf8("zweite Zeile 😀");
    ASSERT_TRUE(db->exec("ALTER TABLE auftraege CONVERT TO CHARACTER SET utf8mb4"));
    {
        auto client = db->newConnection();
        client->Unicode = true;
        ASSERT_TRUE(client->Open());
        ASSERT_TRUE(client->Execute("UPDATE auftraege SET `09_Betrifft` = " + vcl::SqlValue(client.get(), betrifft) +
                                    ", `02_Auftrag` = " + vcl::SqlValue(client.get(), auftrag) +
                                    ", `29_Historie` = " + vcl::SqlValue(client.get(), u'°' + eintrag + u'°')));
    }
    zeigen();

    // the list's record, of which its columns draw their fields
    const QString record = form->frm1_grd1_Liste->Cells(0, zeile);
    EXPECT_EQ(common::FeldRoh(record, feld::Betrifft), betrifft);
    EXPECT_EQ(common::FeldRoh(record, feld::Auftrag), auftrag);
    EXPECT_EQ(form->frm1_lbl3_Beschreibung->Caption(), " Betrifft: " + betrifft);
    EXPECT_EQ(form->frm1_lbl3_Beschreibung->text(), " Betrifft: " + betrifft);

    // the history page: one line per entry, its line break drawn as one
    vcl::TMemo* historie = form->frm1_mem6_Historie;
    EXPECT_EQ(historie->document()->blockCount(), 1);
    EXPECT_EQ(historie->document()->firstBlock().text(),
              QString(eintrag).replace(umbruch, QString(QChar::LineSeparator)));
    EXPECT_EQ(historie->Lines(), QStringList{eintrag});

    // the edit: its header and the save question (answered No)
    bearbeiten();
    EXPECT_EQ(form->frm1_lbl3_Beschreibung->Caption(), " Betrifft: " + betrifft);
    form->oMitAbfrag = true;
    svc.clear();
    svc.answer(vcl::idNo);
    form->frm1_lblEintragenClick(nullptr);
    ASSERT_GE(svc.count("MessageBox"), 1);
    const QString frage = svc.messages().last();
    EXPECT_TRUE(frage.contains("Betriff\t: " + betrifft + "\rAuftrag\t: " + auftrag)) << frage.toStdString();
    EXPECT_FALSE(frage.mid(frage.indexOf("Nummer")).contains(u'?')) << frage.toStdString();
    form->frm1_lblAbbruchClick(nullptr);
    ASSERT_FALSE(form->frm1_lblEintragen->Visible());

    // the archive dialog's line of the order being examined: its fields, readable
    {
        vcl::TForm fenster;
        ArchivDialog d(*form, fenster);
        d.Vorbereiten();
        QStringList zeilen;
        svc.onProcessMessages = [&] {
            if (d.frm2_edInfo->Text() != zeilen.value(zeilen.size() - 1)) zeilen << d.frm2_edInfo->Text();
        };
        svc.clear();
        svc.messageAnswers = {vcl::idYes, vcl::idOK};
        d.frm2_btnOKClick(nullptr);
        svc.onProcessMessages = nullptr;
        const QString geprueft = zeilen.filter(">" + nummer + "<").value(0);
        EXPECT_TRUE(geprueft.startsWith(QString::fromUtf8("Prüfe >") + nummer + "<  Auftrag: " + auftrag + "  ") &&
                    geprueft.endsWith("  Betrifft: " + betrifft) && !geprueft.contains(u'|'))
            << zeilen.join("\n").toStdString();
    }

    // the transfer dialog's status bar, opened from its menu
    Form14 = new TForm14(form.get());
    QString leiste;
    svc.onShowModal = [&](QWidget*) {
        leiste = Form14->frm14_stbStatus->Panels(0).Text();
        return vcl::idCancel;
    };
    form->findComponent<vcl::TMenuItem>("frm1_MenuDatenEX_Text")->Click();
    svc.onShowModal = nullptr;
    delete Form14;
    Form14 = nullptr;
    EXPECT_EQ(leiste, " Aktueller Auftrag: " + nummer + " (" + auftrag + ")");
}

// The stock latin1 table holding every byte the order records treat apart: the
// list reads each as its character (the 8-bit row form, no second read), and
// after an edit of the title and a save, HEX() of every column the save does
// not write for itself is as it was.
TEST_F(ZeichenBytes, EveryStoredByteOfTheStockTableStaysAfterASave) {
    QByteArray alle80bis9F;
    for (int b = 0x80; b <= 0x9F; ++b) alle80bis9F += char(b);
    const struct {
        const char* spalte;
        int feld;
        QByteArray bytes;
        QString gelesen;  // the field in the record; "" for the bytes as Windows-1252
    } faelle[] = {
        {"09_Betrifft", feld::Betrifft, alle80bis9F, {}},
        // line breaks as stored (bytes 144 143, and alone)
        {"20_Auftragstext", feld::Auftragstext, "Zeile 1\x90\x8FZeile 2\x8FZeile 3\x90", {}},
        // a "|" another program stored reads as a typed one (166), a stored 166 as a backslash
        {"11_Gemeldet_durch", feld::GemeldetDurch, "a|b\xA6" "c",
         QString("a") + QChar(166) + "b\\c"},
        {"24_Inventarnummer", feld::Inventarnummer, "\xC4\xD6\xDC\xDF\x80\xFF", {}},
    };
    QStringList zuweisungen;
    for (const auto& f : faelle)
        zuweisungen << QString("`%1` = UNHEX('%2')").arg(f.spalte, QString::fromLatin1(f.bytes.toHex()));
    ASSERT_TRUE(db->exec("UPDATE auftraege SET " + zuweisungen.join(", ")));
    // every column but those a save writes for itself (title, sender, history, flag, stamps, lock)
    QStringList spalten;
    for (const QString& s : db->value("SELECT GROUP_CONCAT(COLUMN_NAME ORDER BY ORDINAL_POSITION) FROM "
                                      "information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND "
                                      "TABLE_NAME = 'auftraege'")
                                .split(u','))
        if (!QStringList{"02_Auftrag", "14_Absender", "29_Historie", "30_Leseflag", "31_DateAenderung",
                         "32_TimeAenderung", "33_DateErzeugt", "34_TimeErzeugt", "35_SCHUTZ", "FELD_ID"}
                 .contains(s, Qt::CaseInsensitive))
            spalten << "HEX(`" + s + "`)";
    const QString hex = "SELECT CONCAT_WS(',', " + spalten.join(", ") + ") FROM auftraege";
    const QString vorher = db->value(hex);
    zeigen();

    const QByteArrayView zelle = form->frm1_grd1_Liste->model()->cellBytes(0, zeile);
    EXPECT_FALSE(vcl::ZelleBreit(zelle)) << "the row kept in the 8-bit form";
    const QString record = form->frm1_grd1_Liste->Cells(0, zeile);
    for (const auto& f : faelle)
        EXPECT_EQ(common::FeldRoh(record, f.feld), f.gelesen.isEmpty() ? vcl::fromAnsi(f.bytes) : f.gelesen) << f.spalte;

    bearbeiten();
    form->frm1_grd2_Auftrag->setCell(1, 0, MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftrag, "Neuer Titel"));
    svc.clear();
    form->frm1_lblEintragenClick(nullptr);
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
    ASSERT_FALSE(form->frm1_lblEintragen->Visible());
    EXPECT_EQ(db->value("SELECT `02_Auftrag` FROM auftraege"), "Neuer Titel");
    EXPECT_EQ(db->value(hex), vorher);
}

}  // namespace
