// The evaluation commands of the main window with the real dialogs: presets,
// the run through the dialog, its outputs and the traffic statistics after it.
#include "common/dateipipe.h"
#include "common/vorlagen.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/statustexte.h"
#include "orders/reports/auswertung_ausgabe.h"
#include "orders/reports/berichtfunktionen.h"
#include "orders/reports/auswertungsdialog.h"
#include "orders/reports/verkehrsdialog.h"
#include "orders/reports/haeufigkeitsstatistik.h"
#include "orders/search/suchdialog.h"
#include "platform/components.h"
#include "platform/inifile.h"
#include "platform/textfile.h"
#include "tests/orders/benutzer_fixture.h"
#include "tests/support/auftrag_records.h"
#include "tests/support/datei_bytes.h"
#include "tests/support/dateigrenze.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>

#include <map>
#include <optional>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace kortavel;
using tk::test::AuftragMit;

class AuswertungDialog : public tk::test::BenutzerFenster {
protected:
    void SetUp() override {
        BenutzerFenster::SetUp();
        haupt->zBenutzerAktuell = "|Anna|x|1|";  // administrator
        haupt->lzStatus = StatusListe();
        haupt->zTAuftrag = "|Nr.|Auftrag|Datum|Status||";
        if (haupt->zIniDatei.isEmpty()) haupt->zIniDatei = haupt->zKundePfad + "kunde.ini";
        svc.setNow(QDateTime(QDate(2026, 3, 15), QTime(9, 0)));
        Form12 = new TForm12(haupt.get());
        Form18 = new TForm18(haupt.get());
        Form21 = new TForm21(haupt.get());
        Form6 = new TForm6(haupt.get());
        const std::vector<QString> orders = {
            AuftragMit({{feld::Auftragnummer, "10"}, {feld::DatumZeit, "02.02.2026, 08:00:00"}, {feld::Status, "Offen"},
                     {feld::Betrifft, "Drucker"}, {feld::Kategorie, "Hardware"}, {feld::Zeitaufwand, "0T 01:30"}}),
            AuftragMit({{feld::Auftragnummer, "11"}, {feld::DatumZeit, "28.02.2026, 23:59:30"}, {feld::Status, "Erledigt"},
                     {feld::Betrifft, "Netz; Haus A"}, {feld::Kategorie, "Netzwerk"}, {feld::Auftragsende, "01.03.2026"}}),
            AuftragMit({{feld::Auftragnummer, "12"}, {feld::DatumZeit, "01.03.2026, 00:00:00"}, {feld::Status, "Offen"},
                     {feld::Kategorie, "Hardware"}}),
        };
        vcl::TStringGrid* liste = haupt->frm1_grd1_Liste;
        liste->setRowCount(int(orders.size()) + 1);
        for (size_t i = 0; i < orders.size(); ++i) liste->setCell(0, int(i) + 1, orders[i]);
    }
    void TearDown() override {
        delete Form12;
        delete Form18;
        delete Form21;
        delete Form6;
        Form6 = nullptr;
        Form12 = nullptr;
        Form18 = nullptr;
        Form21 = nullptr;
        BenutzerFenster::TearDown();
    }
    void klick(const char* name) { haupt->findComponent<vcl::TMenuItem>(name)->Click(); }
    // Item i of a list as its open list draws it.
    static QImage eintrag(vcl::TComboBox* box, int i, bool markiert) {
        QImage bild(240, 20, QImage::Format_RGB32);
        bild.fill(Qt::black);
        QPainter p(&bild);
        QStyleOptionViewItem o;
        o.rect = bild.rect();
        o.font = box->font();
        if (markiert) o.state |= QStyle::State_Selected;
        box->view()->itemDelegate()->paint(&p, o, box->model()->index(i, 0));
        return bild;
    }
    QStringList datei(const QString& name) {
        QStringList zeilen;
        vcl::ReadLines(haupt->zTempPfad + name, zeilen);
        return zeilen;
    }
};

TEST_F(AuswertungDialog, LastMonthFromTheMenuRunsAndWritesTheFiles) {
    int gezeigt = 0;
    svc.onShowModal = [&](QWidget* form) {
        if (form != Form12) return int(vcl::idCancel);
        ++gezeigt;
        // the preset wrote the settings, the dialog read them with the whole-day clocks
        EXPECT_EQ(Form12->frm12_kalKalender->locale().language(), QLocale::German);  // month names
        EXPECT_EQ(Form12->frm12_edDatum1->Text(), "01.02.2026");
        EXPECT_EQ(Form12->frm12_edDatum2->Text(), "28.02.2026");
        EXPECT_EQ(Form12->frm12_cbUhr1->Text(), "00:00");
        EXPECT_EQ(Form12->frm12_cbUhr2->Text(), "23:59");
        EXPECT_EQ(Form12->frm12_cbUhr1->ItemCount(), 48);
        Form12->frm12_cbErgebnis->setItemIndex(5);  // CSV
        Form12->frm12_btnStarten->Click();
        return int(vcl::idOK);
    };
    klick("frm1_MenuAuswertungMonatL");
    ASSERT_EQ(gezeigt, 1);
    EXPECT_EQ(vcl::TIniFile(haupt->zIniDatei).ReadString("Auswertung", "DatumVon", ""), "01.02.2026");

    const QStringList txt = datei("Auswertung.txt");
    ASSERT_EQ(txt.size(), 3);  // two orders of February and the sum line
    EXPECT_TRUE(txt[0].startsWith("3 |10|"));
    EXPECT_TRUE(txt[1].startsWith("1 |11|"));
    EXPECT_TRUE(txt[2].startsWith("-1|Summen:|"));
    EXPECT_EQ(common::DateiPipe(common::kPipeLesen, feld::Zeitaufwand, txt[0]), "90");
    EXPECT_EQ(datei("Auswertung_mit_Titel.txt"), QStringList{""} + txt);
    EXPECT_TRUE(datei("Auswertung.csv").value(1).startsWith("1 ;11;;28.02.2026, 23:59:30;Erledigt;;;;;\"Netz; Haus A\";"))
        << datei("Auswertung.csv").value(1).toStdString();
    EXPECT_EQ(datei("Auswertung.csv").value(1).split(';').size(), 38);  // 37 and the ';' inside the quoted field
    ASSERT_NE(svc.last("OpenDocument"), nullptr);
    EXPECT_EQ(svc.last("OpenDocument")->text, haupt->zTempPfad + "Auswertung.csv");
    EXPECT_EQ(Form12->frm12_lblAuswertung->Caption(), " Auswertezeitraum: 01.02.2026, 00:00:00 - 28.02.2026, 23:59:59");
}

// The rows of an evaluation's HTML page: each a record of every field, one cell each.
QList<QByteArray> HtmlZeilen(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QList<QByteArray> zeilen;
    for (const QByteArray& z : f.readAll().split('\n'))
        if (z.startsWith("<tr>")) zeilen << z.trimmed();
    return zeilen;
}

// "2  HTML Dokument" and the list's HTML page ("3  Liste (neuer Dialog)", then "HTML" in the
// list) show every field of the evaluation, each in its own cell under its title; the
// last evaluation's HTML page too.
TEST_F(AuswertungDialog, HtmlPagesShowEveryFieldInItsOwnCell) {
    const QByteArray auftrag10 = "<tr><td>10</td><td>&#160;</td><td>02.02.2026, 08:00:00</td><td>Offen</td>";
    const QString html = haupt->zTempPfad + "Export.html";
    const struct {
        int ergebnis;
        const char* menue;
    } faelle[] = {{1, "frm1_MenuAuswertungNormal"}, {2, "frm1_MenuAuswertungNormal"}, {-1, "frm1_MenuAuswertungLHtml"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.ergebnis);
        QFile::remove(html);
        svc.onShowModal = [&](QWidget* form) {
            if (form == Form12) {
                Form12->frm12_cbErgebnis->setItemIndex(f.ergebnis);
                Form12->frm12_btnStarten->Click();
            } else if (form == Form6) {
                Form6->frm6_tmrStart->Fire();
                Form6->frm6_imgHTML->OnClick(Form6->frm6_imgHTML);
            }
            return int(vcl::idOK);
        };
        klick(f.menue);
        const QList<QByteArray> zeilen = HtmlZeilen(html);
        ASSERT_EQ(zeilen.size(), 4);  // three orders and the sum line
        // every field of a record; the list shows as many as its grid has columns
        const int spalten = f.ergebnis == 2 ? Form6->frm6_grdDaten->ColCount() : feld::Anzahl;
        for (const QByteArray& z : zeilen) EXPECT_EQ(z.count("<td>"), spalten) << z.toStdString();
        EXPECT_TRUE(zeilen[0].startsWith(auftrag10)) << zeilen[0].toStdString();
        EXPECT_TRUE(zeilen[0].contains("<td>Drucker</td>"));
        EXPECT_TRUE(zeilen[3].startsWith("<tr><td>Summen:</td>")) << zeilen[3].toStdString();
    }
}

// Orders holding characters Windows-1252 lacks: the evaluation's text files hold one '?'
// for each and a box names them with the orders; its HTML page, the list dialog it opens
// and that dialog's RTF and HTML outputs carry every character; the dialog's Export.txt
// names them as the main list's export does.
TEST_F(AuswertungDialog, CharactersTheTextFilesLackAreNamedTheOtherOutputsCarryThem) {
    vcl::TStringGrid* liste = haupt->frm1_grd1_Liste;
    const QString lodz = QString::fromUtf8("Łódź 🙂 αβγ"), zeichen = QString::fromUtf8("Zeichen ł und 😀");
    liste->setCell(0, 1, common::DateiPipe(common::kPipeErsetzen, feld::Betrifft, liste->Cells(0, 1), lodz));
    liste->setCell(0, 2, common::DateiPipe(common::kPipeErsetzen, feld::Betrifft, liste->Cells(0, 2), zeichen));
    const QString genannt = QString::fromUtf8(
        "Die Daten enthalten Zeichen, die Windows-1252 nicht kennt: Ł (U+0141), ź (U+017A), 🙂 (U+1F642), α (U+03B1), "
        "β (U+03B2), γ (U+03B3), ł (U+0142), 😀 (U+1F600) (Aufträge: 10, 11)");
    const auto bytes = [this](const char* name) {
        QFile f(haupt->zTempPfad + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    int ergebnis = 4;  // TXT
    svc.onShowModal = [&](QWidget* form) {
        if (form == Form12) {
            Form12->frm12_cbErgebnis->setItemIndex(ergebnis);
            Form12->frm12_btnStarten->Click();
        } else if (form == Form6) {
            Form6->frm6_tmrStart->Fire();
            Form6->frm6_imgExport->OnClick(Form6->frm6_imgExport);
            Form6->frm6_imgHTML->OnClick(Form6->frm6_imgHTML);
        }
        return int(vcl::idOK);
    };
    klick("frm1_MenuAuswertungNormal");
    for (const char* name : {"Auswertung.txt", "Auswertung_mit_Titel.txt", "Auswertung.csv"}) {
        EXPECT_TRUE(bytes(name).contains("?\xF3" "d? ? ???")) << name;
        EXPECT_TRUE(bytes(name).contains("Zeichen ? und ?")) << name;
        EXPECT_EQ(bytes(name).count('?'), 8) << name;
    }
    ASSERT_EQ(svc.count("MessageBox"), 1) << svc.lastMessage().toStdString();
    EXPECT_TRUE(svc.lastMessage().startsWith(genannt + "\r\rIn Auswertung.txt, Auswertung_mit_Titel.txt und Auswertung.csv"))
        << svc.lastMessage().toStdString();

    // the HTML page: every character, no box; the text files written beside it by
    // themselves are named on the Journal page
    ergebnis = 1;
    svc.clear();
    haupt->frm1_rtf9_Journal->Clear();
    klick("frm1_MenuAuswertungNormal");
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
    const QString journal = haupt->frm1_rtf9_Journal->Text();
    EXPECT_TRUE(journal.contains(genannt + "; in " + haupt->zTempPfad + "Auswertung.txt")) << journal.toStdString();
    EXPECT_TRUE(journal.contains("Export.txt stehen sie als '?'")) << journal.toStdString();
    for (const char* zeichen : {"&#321;\xF3" "d&#378; &#128578; &#945;&#946;&#947;", "Zeichen &#322; und &#128512;"})
        EXPECT_TRUE(bytes("Export.html").contains(zeichen)) << zeichen;

    // the list dialog: its rows whole from the file the run wrote, its outputs
    ergebnis = 2;
    svc.clear();
    klick("frm1_MenuAuswertungNormal");
    EXPECT_EQ(Form6->frm6_grdDaten->Cells(0, 1).count(lodz), 1) << Form6->frm6_grdDaten->Cells(0, 1).toStdString();
    EXPECT_EQ(bytes("Export.txt").count('?'), 8) << bytes("Export.txt").toStdString();
    EXPECT_TRUE(bytes("Export.rtf").contains("\\u321?\\'f3d\\u378? \\u-10179?\\u-8638? \\u945?\\u946?\\u947?"))
        << bytes("Export.rtf").toStdString();
    EXPECT_TRUE(bytes("Export.rtf").contains("Zeichen \\u322? und \\u-10179?\\u-8704?"));
    for (const char* zeichen : {"&#321;\xF3" "d&#378; &#128578; &#945;&#946;&#947;", "Zeichen &#322; und &#128512;"})
        EXPECT_TRUE(bytes("Export.html").contains(zeichen)) << zeichen;
    const QStringList boxen = svc.messages();
    ASSERT_EQ(boxen.size(), 1) << boxen.join("\n").toStdString();
    EXPECT_TRUE(boxen[0].startsWith(genannt + "\r\rIn der Exportdatei stehen sie als '?'")) << boxen[0].toStdString();
}

TEST_F(AuswertungDialog, NothingFoundStillReplacesTheOldResult) {
    ASSERT_TRUE(vcl::WriteLinesAtomic(haupt->zTempPfad + "Auswertung.txt", {"3 |alt|"}));
    svc.onShowModal = [&](QWidget* form) {
        if (form != Form12) return int(vcl::idCancel);
        Form12->frm12_edBetrifft->setText("gibt es nicht");
        Form12->frm12_btnStarten->Click();
        return int(vcl::idOK);
    };
    klick("frm1_MenuAuswertungNormal");
    EXPECT_EQ(svc.lastMessage(), "Es konnte kein Auftrag nach den Vorgaben ermittelt werden.");
    EXPECT_EQ(datei("Auswertung.txt"), QStringList({"-1|Summen:" + QString(12, '|') + "0:00" + QString(9, '|') + "0:00" +
                                                    QString(14, '|')}));
    EXPECT_FALSE(QFileInfo::exists(haupt->zTempPfad + "Auswertung.csv"));
}

// A run that cannot write its result keeps every earlier file, the table too; the
// leftover of a writer killed midway goes at the next run; a run that succeeds
// replaces each file, the table once it is whole.
TEST_F(AuswertungDialog, TheEarlierResultStaysUntilTheNewOneIsWhole) {
    const QString temp = haupt->zTempPfad;
    const std::map<QString, QByteArray> frueher = {{"Auswertung.txt", "3 |alt|\r\n"},
                                                   {"Auswertung_mit_Titel.txt", "\r\n3 |alt|\r\n"},
                                                   {"Auswertung.csv", "3 ;alt;\r\n"},
                                                   {"Auswertung.xlsx", "alte Tabelle"}};
    for (const auto& [name, bytes] : frueher) ASSERT_TRUE(vcl::WriteBytesAtomic(temp + name, bytes));
    // a killed writer's file: its process ran a while ago
    const pid_t kind = ::fork();
    if (kind == 0) ::_exit(0);
    ::waitpid(kind, nullptr, 0);
    const QString rest = temp + ".Auswertung.xlsx." + QString::number(kind) + "-0-k1x.tmp";
    ASSERT_TRUE(vcl::WriteBytesAtomic(rest, "halb"));
    {
        QFile alt(rest);
        ASSERT_TRUE(alt.open(QIODevice::ReadWrite));
        alt.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
    }

    QFile(temp + "Auswertung.csv").setPermissions(QFileDevice::ReadOwner);
    std::optional<rlim_t> grenze;  // a per-file limit while the run writes
    svc.onShowModal = [&](QWidget* form) {
        if (form != Form12) return int(vcl::idCancel);
        Form12->frm12_edDatum1->setText("01.01.2026");
        Form12->frm12_edDatum2->setText("31.03.2026");
        Form12->frm12_cbErgebnis->setItemIndex(0);  // Excel
        std::optional<tk::test::DateiGrenze> aktiv;
        if (grenze) aktiv.emplace(*grenze);
        Form12->frm12_btnStarten->Click();
        return int(vcl::idOK);
    };
    klick("frm1_MenuAuswertungNormal");
    EXPECT_TRUE(svc.lastMessage().contains("schreibgeschützt")) << svc.lastMessage().toStdString();
    for (const auto& [name, bytes] : frueher) EXPECT_EQ(tk::test::DateiBytes(temp + name), bytes) << name.toStdString();
    EXPECT_FALSE(QFileInfo::exists(rest));
    EXPECT_EQ(svc.last("OpenDocument"), nullptr);

    QFile(temp + "Auswertung.csv").setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    klick("frm1_MenuAuswertungNormal");
    for (const auto& [name, bytes] : frueher) EXPECT_NE(tk::test::DateiBytes(temp + name), bytes) << name.toStdString();
    EXPECT_EQ(datei("Auswertung.txt").size(), 4);  // three orders and the sum line
    ASSERT_NE(svc.last("OpenDocument"), nullptr);
    EXPECT_EQ(svc.last("OpenDocument")->text, temp + "Auswertung.xlsx");
    EXPECT_EQ(QDir(temp).entryList({".*"}, QDir::Files | QDir::Hidden), QStringList());

    // a file that fails while another is whole already (a per-file limit lets the same
    // Auswertung.txt through, not the titled file): the run ends with the cause, nobody waits
    grenze = rlim_t(QFileInfo(temp + "Auswertung.txt").size());
    for (const auto& [name, bytes] : frueher) ASSERT_TRUE(vcl::WriteBytesAtomic(temp + name, bytes));
    svc.clear();
    klick("frm1_MenuAuswertungNormal");
    ASSERT_NE(svc.last("MessageBox"), nullptr);
    EXPECT_EQ(svc.last("MessageBox")->caption, "TForm12::frm12_btnStartenClick()");
    EXPECT_TRUE(svc.lastMessage().contains("zu groß")) << svc.lastMessage().toStdString();
    for (const auto& [name, bytes] : frueher) EXPECT_EQ(tk::test::DateiBytes(temp + name), bytes) << name.toStdString();
    EXPECT_EQ(svc.last("OpenDocument"), nullptr);
}

TEST_F(AuswertungDialog, RedInputsBlockTheRun) {
    svc.onShowModal = [&](QWidget* form) {
        if (form != Form12) return int(vcl::idCancel);
        Form12->frm12_edNummer1->setText("500");
        Form12->frm12_edNummer2->setText("100");
        Form12->frm12_btnStarten->Click();
        // a half-hour window on one day passes
        Form12->frm12_edNummer1->setText("0");
        Form12->frm12_edDatum1->setText("02.02.2026");
        Form12->frm12_edDatum2->setText("02.02.2026");
        Form12->frm12_cbUhr1->setItemIndex(Form12->frm12_cbUhr1->IndexOf("08:00"));
        Form12->frm12_cbUhr2->setItemIndex(Form12->frm12_cbUhr2->IndexOf("08:30"));
        Form12->frm12_cbUhr1Change(Form12->frm12_cbUhr2);
        EXPECT_FALSE(Form12->frm12_cbUhr1->property("rot").toBool());
        Form12->frm12_cbUhr2->setItemIndex(Form12->frm12_cbUhr2->IndexOf("07:30"));
        Form12->frm12_cbUhr1Change(Form12->frm12_cbUhr2);
        EXPECT_TRUE(Form12->frm12_cbUhr1->property("rot").toBool());
        return int(vcl::idOK);
    };
    klick("frm1_MenuAuswertungNormal");
    EXPECT_EQ(svc.lastMessage(), "Bitte korrigieren Sie erst die Angaben in den rot markierten Feldern!");
    EXPECT_FALSE(QFileInfo::exists(haupt->zTempPfad + "Auswertung.txt"));
}

TEST_F(AuswertungDialog, TrafficStatisticsAfterTheRunAndFromTheLastEvaluation) {
    svc.onShowModal = [&](QWidget* form) {
        if (form == Form12) {
            EXPECT_EQ(Form12->frm12_cbErgebnis->ItemIndex(), 6);  // preselected by the menu command
            Form12->frm12_btnStarten->Click();
            return int(vcl::idOK);
        }
        if (form == Form18) {
            Form18->frm18_tmrStart->Fire();
            EXPECT_EQ(Form18->lzZeilen.size(), 4);  // three orders and the sum line
            EXPECT_TRUE(Form18->frm18_stbStatus->Panels(0).Text().endsWith("Ermittelte Aufträge: 3"))
                << Form18->frm18_stbStatus->Panels(0).Text().toStdString();
            EXPECT_EQ(Form18->lzTabellen.anzahl[0][1] + Form18->lzTabellen.anzahl[0][9], 2);  // hours 0 and 8
            EXPECT_FALSE(Form18->imgBild.isNull());
            Form18->frm18_imgExportClick(nullptr);
        }
        return int(vcl::idOK);
    };
    klick("frm1_MenuStatistikVerkehr");
    EXPECT_TRUE(Form18->frm18_lblInfo->Caption().startsWith(" Auswertezeitraum: "));
    EXPECT_EQ(svc.count("ShowModal"), 2);
    EXPECT_TRUE(QFileInfo::exists(haupt->zTempPfad + "Grafik_Extern.bmp"));
    // the stored output kind is not the traffic statistics
    EXPECT_NE(vcl::TIniFile(haupt->zIniDatei).ReadInteger("Auswertung", "Ergebnis", 2), 6);

    // the last evaluation's output shows the traffic statistics without running again
    svc.clear();
    klick("frm1_MenuAuswertungLVerkehr");
    EXPECT_EQ(svc.count("ShowModal"), 1);
}

// The graphic handed to an image program that does not start, or to a desktop that cannot open it, is reported.
TEST_F(AuswertungDialog, TrafficGraphicThatCannotBeOpenedIsReported) {
    ASSERT_TRUE(vcl::WriteLinesAtomic(haupt->zTempPfad + "Auswertung.txt", {"3 " + haupt->frm1_grd1_Liste->Cells(0, 1)}));
    const QString programm = haupt->zTempPfad + "malprogramm";
    ASSERT_TRUE(vcl::WriteLinesAtomic(programm, {"#!/bin/sh"}));
    QFile::setPermissions(programm, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QStringList meldungen, titel;
    svc.onShowModal = [&](QWidget* form) {
        if (form != Form18) return int(vcl::idCancel);
        Form18->frm18_tmrStart->Fire();
        svc.startAnswer = false;
        for (const QString& p : {programm, QString()}) {
            haupt->zExtGrafik = p;
            svc.clear();
            Form18->frm18_imgExportClick(nullptr);
            EXPECT_EQ(svc.count("MessageBox"), 1);
            if (const auto* box = svc.last("MessageBox")) titel << box->caption;
            meldungen << svc.lastMessage();
        }
        return int(vcl::idOK);
    };
    klick("frm1_MenuAuswertungLVerkehr");
    ASSERT_EQ(meldungen.size(), 2);
    EXPECT_TRUE(meldungen[0].startsWith("Das Grafikprogramm kann nicht gestartet werden!?\r\r=> " + programm))
        << meldungen[0].toStdString();
    // the desktop's viewer: the written file is named as every written file is
    EXPECT_EQ(meldungen[1], "Für diese Datei ist kein Programm zum Öffnen eingerichtet.\r\r"
                            "Die Datei wurde geschrieben:\r\r=> " + haupt->zTempPfad + "Grafik_Extern.bmp");
    EXPECT_EQ(titel, (QStringList{"TForm18::frm18_imgExportClick()", "Information"}));
}

TEST_F(AuswertungDialog, LastEvaluationWithoutFilesAndAsSpreadsheet) {
    klick("frm1_MenuAuswertungLCsv");
    EXPECT_EQ(svc.lastMessage(), "Funktion nicht möglich, da keine Auswertedatei vorhanden.\r\r=> " + haupt->zTempPfad +
                                     "Auswertung.txt\r\rFühren Sie erst im Menü Auswertung eine neue Auswertung durch.");
    ASSERT_TRUE(vcl::WriteLinesAtomic(haupt->zTempPfad + "Auswertung.txt",
                                      {"3 " + haupt->frm1_grd1_Liste->Cells(0, 1), "-1|Summen:|"}));
    klick("frm1_MenuAuswertungLExport");
    ASSERT_NE(svc.last("OpenDocument"), nullptr);
    EXPECT_EQ(svc.last("OpenDocument")->text, haupt->zTempPfad + "Auswertung.xlsx");
    EXPECT_TRUE(QFileInfo::exists(haupt->zTempPfad + "Auswertung.xlsx"));
    // the table has the result: it does not stay in memory beside the next one
    auto* letzte = haupt->findChild<vcl::TStringGrid*>("frm1_grdAuswertungLetzte");
    ASSERT_NE(letzte, nullptr);
    EXPECT_EQ(letzte->RowCount(), 1);
}

TEST_F(AuswertungDialog, StatisticsDialogBuildsAtOnceAndWritesTheSpreadsheet) {
    svc.onShowModal = [&](QWidget* form) {
        if (form != Form21) return int(vcl::idCancel);
        EXPECT_EQ(Form21->frm21_lblStatistik->Caption(), "Statistikwerte für Kategorien:");
        EXPECT_FALSE(Form21->frm21_btnErstellen->isEnabled());
        EXPECT_EQ(Form21->frm21_grdStatistik->RowCount(), 3);
        EXPECT_EQ(Form21->frm21_grdStatistik->Cells(0, 1), "|Hardware|2|66|");
        EXPECT_EQ(Form21->frm21_grdChart->Tag, 3);
        Form21->frm21_cbChart->setItemIndex(3);  // pie
        Form21->frm21_cbChartChange(Form21->frm21_cbChart);
        Form21->frm21_btnExcel->Click();
        return int(vcl::idOK);
    };
    klick("frm1_MenuStatistikKategorie");
    ASSERT_NE(svc.last("OpenDocument"), nullptr);
    EXPECT_EQ(svc.last("OpenDocument")->text, haupt->zTempPfad + "Statistik.xlsx");
    EXPECT_EQ(Form21->iChart, 5);
}

// Category and site statistics keep every character of a value in the grid and the bar
// label, through Temp/Statistik.txt (the program's own hand-over); the save icon's
// Export.txt stays Windows-1252 and names what it lacks, Export.rtf holds it.
TEST_F(AuswertungDialog, StatisticsKeepEveryCharacterAndTheExportNamesWhatItLacks) {
    vcl::TStringGrid* liste = haupt->frm1_grd1_Liste;
    liste->setCell(0, 1, common::DateiPipe(common::kPipeErsetzen, feld::Kategorie, liste->Cells(0, 1), QString::fromUtf8("Kat ł")));
    liste->setCell(0, 1, common::DateiPipe(common::kPipeErsetzen, feld::Standort, liste->Cells(0, 1), QString::fromUtf8("Standort Ω")));
    const auto bytes = [this](const char* name) {
        QFile f(haupt->zTempPfad + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const struct {
        const char* menue;
        QString wert, zeichen, rtf;
    } faelle[] = {{"frm1_MenuStatistikKategorie", QString::fromUtf8("Kat ł"), QString::fromUtf8("ł (U+0142)"), "Kat \\u322?"},
                  {"frm1_MenuStatistikStandort", QString::fromUtf8("Standort Ω"), QString::fromUtf8("Ω (U+03A9)"),
                   "Standort \\u937?"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.menue);
        svc.clear();
        int zeile = -1;
        svc.onShowModal = [&](QWidget* form) {
            if (form != Form21) return int(vcl::idCancel);
            for (int r = 1; r < Form21->frm21_grdStatistik->RowCount(); ++r)
                if (Form21->frm21_grdStatistik->Cells(0, r).startsWith("|" + f.wert + "|1|")) zeile = r;
            if (zeile > 0) {
                EXPECT_EQ(Form21->frm21_grdChart->Cells(zeile - 1, 1), f.wert);
            }
            Form21->frm21_imgExport->OnClick(Form21->frm21_imgExport);
            return int(vcl::idOK);
        };
        klick(f.menue);
        svc.onShowModal = nullptr;
        EXPECT_GT(zeile, 0);
        // the hand-over is UTF-8 after a mark, as the program's own files are when they need it
        EXPECT_TRUE(bytes("Statistik.txt").startsWith("\xEF\xBB\xBF"));
        EXPECT_TRUE(bytes("Statistik.txt").contains(("|" + f.wert + "|1|").toUtf8())) << bytes("Statistik.txt").toStdString();
        EXPECT_TRUE(bytes("Export.txt").contains("?")) << bytes("Export.txt").toStdString();
        EXPECT_FALSE(bytes("Export.txt").startsWith("\xEF\xBB\xBF"));
        EXPECT_TRUE(bytes("Export.rtf").contains(f.rtf.toLatin1())) << bytes("Export.rtf").toStdString();
        ASSERT_NE(svc.last("MessageBox"), nullptr);
        EXPECT_TRUE(svc.lastMessage().contains(f.zeichen)) << svc.lastMessage().toStdString();
        EXPECT_TRUE(svc.lastMessage().contains("In der Exportdatei stehen sie als '?'")) << svc.lastMessage().toStdString();
    }
}

// Pixels of `bild` within `bereich` that are close to colour `farbe` (0x00BBGGRR).
int Pixel(const QImage& bild, int farbe, const QRect& bereich) {
    const QColor c = vcl::toQColor(farbe);
    int n = 0;
    for (int y = bereich.top(); y <= bereich.bottom(); ++y)
        for (int x = bereich.left(); x <= bereich.right(); ++x) {
            const QColor p = bild.pixelColor(x, y);
            if (qAbs(p.red() - c.red()) < 40 && qAbs(p.green() - c.green()) < 40 && qAbs(p.blue() - c.blue()) < 40) ++n;
        }
    return n;
}

TEST_F(AuswertungDialog, ListsDrawTheirItemsInTheirOwnColours) {
    Form12->frm12_cbMeldeart->setItems({"", "Telefon", "Zuruf"});
    const QRect grund(230, 2, 8, 16), text(0, 0, 240, 20);
    struct Fall {
        const char* name;
        vcl::TComboBox* box;
        int eintrag;
        bool an;
        int hintergrund, schrift;
    };
    const int offen = StatusTexte(kStatusHintergrund, 0, "Offen");
    const Fall faelle[] = {
        {"output kind", Form12->frm12_cbErgebnis, 2, true, 0xEEFFFF, vcl::clBlue},
        {"output kind, disabled list", Form12->frm12_cbErgebnis, 2, false, 0xEEFFFF, vcl::clSilver},
        {"all states", Form12->frm12_cbStatus, 0, true, 0xEEEEEE, vcl::clBlack},
        {"a dark state has white text", Form12->frm12_cbStatus, 3, true, offen, vcl::clWhite},
        {"a light state has black text", Form12->frm12_cbStatus, 1, true, StatusTexte(kStatusHintergrund, 0, "Erledigt"),
         vcl::clBlack},
        {"report kind", Form12->frm12_cbMeldeart, 1, true, 0xEEFFEE, vcl::clGreen},
        {"report kind, disabled list", Form12->frm12_cbMeldeart, 1, false, 0xEEEEEE, vcl::clGray},
    };
    for (const Fall& f : faelle) {
        f.box->setEnabled(f.an);
        const QImage bild = eintrag(f.box, f.eintrag, false);
        EXPECT_EQ(bild.pixelColor(235, 10), vcl::toQColor(f.hintergrund)) << f.name;
        EXPECT_GT(Pixel(bild, f.schrift, text), 3) << f.name;
        f.box->setEnabled(true);
    }
    // the kind's text is blue, its number silver; a disabled list has no blue at all
    Form12->frm12_cbErgebnis->setEnabled(false);
    EXPECT_EQ(Pixel(eintrag(Form12->frm12_cbErgebnis, 2, false), vcl::clBlue, text), 0);
    Form12->frm12_cbErgebnis->setEnabled(true);
    EXPECT_EQ(Pixel(eintrag(Form12->frm12_cbErgebnis, 2, false), vcl::clSilver, QRect(30, 0, 210, 20)), 0);

    // the selected item is framed in red; an unselected one is not
    for (vcl::TComboBox* box : {Form12->frm12_cbErgebnis, Form12->frm12_cbMeldeart}) {
        EXPECT_EQ(eintrag(box, 1, true).pixelColor(0, 10), QColor(Qt::red)) << box->objectName().toStdString();
        EXPECT_NE(eintrag(box, 1, false).pixelColor(0, 10), QColor(Qt::red)) << box->objectName().toStdString();
    }
    // a report kind with a symbol shows it left of the text, one without leaves the place empty
    EXPECT_LT(Pixel(eintrag(Form12->frm12_cbMeldeart, 1, false), 0xEEFFEE, QRect(2, 2, 16, 16)), 16 * 16);
    EXPECT_EQ(Pixel(eintrag(Form12->frm12_cbMeldeart, 2, false), 0xEEFFEE, QRect(2, 2, 16, 16)), 16 * 16);

    // the closed box shows the chosen item the same way
    Form12->frm12_cbStatus->setItemIndex(3);
    Form12->frm12_cbStatus->resize(200, 24);
    const QImage kasten = Form12->frm12_cbStatus->grab().toImage();
    EXPECT_GT(Pixel(kasten, offen, kasten.rect()), 100);
}

// An order whose one-line field holds a stored line break (the editor, an incoming
// order or an old paste wrote it) stays one line in every file of one order per
// line: the evaluation list shows one row per order with the value read back, the
// traffic statistics count each order once, the monthly report file keeps its entry.
TEST_F(AuswertungDialog, AStoredLineBreakKeepsAnOrderOnOneLine) {
    vcl::TStringGrid* liste = haupt->frm1_grd1_Liste;
    const QString barcode = "BC-1\r\nBC-2\nBC-3\rBC-4";
    liste->setCell(0, 1, common::DateiPipe(common::kPipeErsetzen, feld::Barcode, liste->Cells(0, 1), barcode));
    int ermittelt = -1;
    bool alsListe = true;
    svc.onShowModal = [&](QWidget* form) {
        if (form == Form12) {
            if (alsListe) Form12->frm12_cbErgebnis->setItemIndex(2);  // the list
            Form12->frm12_btnStarten->Click();
        } else if (form == Form6) {
            Form6->frm6_tmrStart->Fire();
            ermittelt = Form6->frm6_grdDaten->RowCount() - 1;
        } else if (form == Form18) {
            Form18->frm18_tmrStart->Fire();
            EXPECT_TRUE(Form18->frm18_stbStatus->Panels(0).Text().endsWith("Ermittelte Aufträge: 3"))
                << Form18->frm18_stbStatus->Panels(0).Text().toStdString();
        }
        return int(vcl::idOK);
    };
    klick("frm1_MenuAuswertungNormal");
    const QStringList txt = datei("Auswertung.txt");
    ASSERT_EQ(txt.size(), 4) << txt.join("\n").toStdString();  // three orders and the sum line
    EXPECT_EQ(common::AuftragstextLesbar(common::DateiPipe(common::kPipeLesen, feld::Barcode, txt[0])), barcode);
    EXPECT_EQ(txt[0].count(u'|'), txt[1].count(u'|'));
    EXPECT_EQ(ermittelt, 4);  // three orders and the sum line, as rows of the list
    EXPECT_EQ(common::AuftragstextLesbar(common::DateiPipe(common::kPipeLesen, feld::Barcode,
                                                           Form6->frm6_grdDaten->Cells(0, 1))),
              barcode);
    alsListe = false;
    klick("frm1_MenuStatistikVerkehr");
    EXPECT_EQ(svc.count("ShowModal"), 4);

    // the monthly report file: the save's entry names the whole record in one line
    haupt->zBerichtePfad = haupt->zTempPfad;
    const QString bericht = BerichtDatei(2);
    QFile::remove(bericht);
    ASSERT_TRUE(BerichtFunktionen(3, 2, "Auftrag manuell  eingetragen: 10  (" + liste->Cells(0, 1) + ")"));
    ASSERT_TRUE(BerichtFunktionen(3, 2, "Auftrag Neu Beginn: 13"));
    QStringList zeilen;
    ASSERT_TRUE(vcl::ReadLines(bericht, zeilen));
    ASSERT_EQ(zeilen.size(), 2) << zeilen.join("\n").toStdString();
    EXPECT_TRUE(zeilen[0].endsWith(")"));
    EXPECT_TRUE(common::AuftragstextLesbar(zeilen[0]).contains(barcode));
}

}  // namespace
