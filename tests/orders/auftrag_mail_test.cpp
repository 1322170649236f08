// The order e-mail: dialog and silent mails through the services seam, the
// recipient commands, the order document as attachment, and a real delivery
// over SMTP with the settings of kunde.ini.
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>

#include <memory>
#include <vector>

#include "common/dateipipe.h"
#include "orders/app/hauptfenster.h"
#include "orders/reports/auftrag_mail.h"
#include "platform/rtf_vorlage.h"
#include "platform/smtp.h"
#include "tests/orders/auftragsfenster.h"
#include "tests/support/smtp_testserver.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;
using tk::test::ServicesFixture;
using tk::test::TempFolder;

QString MailRecord(const QString& nummer, const QString& titel, const QString& mails) {
    QString r = QStringLiteral("|");
    for (int i = 0; i < 35; ++i) r += u'|';
    r = common::DateiPipe(common::kPipeErsetzen, 1, r, nummer);
    r = common::DateiPipe(common::kPipeErsetzen, 2, r, titel);
    r = common::DateiPipe(common::kPipeErsetzen, 3, r, QStringLiteral("13.12.2026, 09:00:00  (So)"));
    return common::DateiPipe(common::kPipeErsetzen, 23, r, mails);
}

class AuftragMail : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        ASSERT_TRUE(ordner.ok());
        form = tk::test::Auftragsfenster();
        form->zProgramm = QStringLiteral("Tavrin_Kortavel_4");
        form->zKundePfad = ordner.kunde();
        form->zVorlagenPfad = ordner.kunde() + "Vorlagen/";
        form->zIniDatei = ordner.kunde() + "kunde.ini";
        // no "Dokumente" folder: the order document's folder is made when it is first needed
        vcl::SmtpAccount konto;
        konto.server = "127.0.0.1";
        konto.sender = "leitstelle@technik.example.org";
        MailKontoSchreiben(form->zIniDatei, konto);
        ordner.write("Kunde/Vorlagen/Vorlage_Auftragsversand_per_Email.rtf",
                     "{\\rtf1\\ansi Auftrag <AUFNR>: <AUFTI>}");
        form->frm1_grdAuftrag->setCell(1, 0, MailRecord("2512130001", QString::fromUtf8("Tür klemmt"),
                                                    "a@example.org, ohne-at, b@example.org"));
        // silent mails are recorded and answered here, never sent
        vcl::setMailStillVersand([this](const vcl::MailMessage& m, const vcl::SmtpAccount& k, QString* e) {
            still.push_back(m);
            return antwort ? antwort(m, k, e) : true;
        });
        svc.clear();
    }
    void TearDown() override {
        vcl::MailsAbwarten(5000);
        vcl::setMailStillVersand({});
        form.reset();
        ServicesFixture::TearDown();
    }
    void klick(const char* name) {
        auto* item = form->findComponent<vcl::TMenuItem>(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        EXPECT_TRUE(item->isEnabled()) << name;
        item->Click();
        // a silent mail is sent on a thread of its own; its outcome comes back when it has ended
        ASSERT_TRUE(vcl::MailsAbwarten(5000));
    }

    TempFolder ordner;
    std::unique_ptr<TForm1> form;
    std::vector<vcl::MailMessage> still;
    vcl::MailStillVersand antwort;
};

// The menu command opens the mail program's dialog with no recipient; the body
// lists the fields line by line with letter pairs for umlauts.
TEST_F(AuftragMail, MenuOpensTheDialogWithoutRecipient) {
    form->oEmailRTF = false;
    form->oEmailFile = false;  // the settings' default attaches the order document
    klick("frm1_MenuExtern_AuftragMail");
    ASSERT_EQ(svc.count("SendMail"), 1);
    EXPECT_TRUE(still.empty());
    const auto* m = svc.last("SendMail");
    EXPECT_TRUE(m->args.isEmpty());  // no recipient, no attachment
    EXPECT_EQ(m->caption, QStringLiteral("Tavrin_Kortavel_4 - Auftrag Nr. 2512130001"));
    EXPECT_TRUE(m->text.startsWith("\r\n2512130001\r\nTuer klemmt\r\n")) << m->text.toStdString();
}

// Names the program stored in their form (the sender, a stamp in the order text)
// reach the body as typed.
TEST_F(AuftragMail, NamesInTheirFormReachTheBodyAsTyped) {
    form->oEmailRTF = false;
    form->oEmailFile = false;
    QString r = MailRecord("2512130001", "Drucker", "a@example.org");
    r = common::DateiPipe(common::kPipeErsetzen, 14, r, "pc-a => &#321;ukasz  (x)");
    r = common::DateiPipe(common::kPipeErsetzen, 20, r, "<&#321;ukasz - 17.12.2026, 11:00:00  (Do)> &#321;");
    form->frm1_grdAuftrag->setCell(1, 0, r);
    klick("frm1_MenuExtern_AuftragMail");
    const auto* m = svc.last("SendMail");
    ASSERT_NE(m, nullptr);
    // angle brackets as the body writes them; a typed "&#321;" stays text
    EXPECT_TRUE(m->text.contains(QString::fromUtf8("\r\npc-a =» \u0141ukasz  (x)\r\n"))) << m->text.toStdString();
    EXPECT_TRUE(m->text.contains(QString::fromUtf8("\r\n«\u0141ukasz - 17.12.2026, 11:00:00  (Do)» &#321;\r\n")))
        << m->text.toStdString();
}

// The field command sends silently to the addresses of field 23 that hold an "@";
// a refused mail is reported (warning and red status line), never claimed as sent.
TEST_F(AuftragMail, FieldRecipientsGoOutSilentlyAndRefusalIsReported) {
    klick("frm1_MenuExtern_AuftragMailF");
    ASSERT_EQ(still.size(), 1u);
    EXPECT_EQ(svc.count("SendMail"), 0);
    EXPECT_EQ(still.back().recipients, (QStringList{"a@example.org", "b@example.org"}));
    EXPECT_EQ(form->frm1_edMails->text(), QStringLiteral("|a@example.org|b@example.org|"));
    EXPECT_TRUE(svc.messages().isEmpty());
    EXPECT_TRUE(form->frm1_rtf1_Status->Text().contains("E-Mail versendet an a@example.org, b@example.org"));

    svc.clear();
    antwort = [](const vcl::MailMessage&, const vcl::SmtpAccount&, QString* e) {
        *e = QStringLiteral("550 mailbox unavailable");
        return false;
    };
    klick("frm1_MenuExtern_AuftragMailF");
    ASSERT_EQ(svc.messages().size(), 1);
    EXPECT_TRUE(svc.lastMessage().startsWith("Fehler beim Versenden der E-Mail aufgetreten!"));
    EXPECT_TRUE(svc.lastMessage().contains("550 mailbox unavailable"));
    EXPECT_TRUE(form->frm1_rtf1_Status->Text().contains("E-Mail nicht versendet"));
}

// Without an address the field command tells so and sends nothing.
TEST_F(AuftragMail, NoAddressNoMail) {
    form->frm1_grdAuftrag->setCell(1, 0, MailRecord("2512130002", "x", "keine Adresse"));
    klick("frm1_MenuExtern_AuftragMailF");
    EXPECT_TRUE(still.empty());
    EXPECT_EQ(svc.count("SendMail"), 0);
    EXPECT_TRUE(svc.lastMessage().startsWith("Es konnten aus dem Auftrag bzw. aus den zugeordneten"));
}

// With the document option the filled template is attached under a safe file
// name (three blanks behind the stamp) and the body is the cover text; without
// the template the mail stops with a message instead of another order's text.
TEST_F(AuftragMail, OrderDocumentAttachedAndMissingTemplateStops) {
    form->oEmailFile = true;
    form->frm1_grdAuftrag->setCell(1, 0, MailRecord("25/12:13..01", QString::fromUtf8("Tür"), "a@example.org"));
    klick("frm1_MenuExtern_AuftragMail");
    const auto* dialog = svc.last("SendMail");
    ASSERT_NE(dialog, nullptr);
    vcl::MailMessage m;
    m.body = dialog->text;
    m.attachments = dialog->args;
    ASSERT_EQ(m.attachments.size(), 1);
    const QFileInfo anhang(m.attachments[0]);
    EXPECT_EQ(anhang.absolutePath() + "/", QDir(ordner.kunde() + "Dokumente").absolutePath() + "/");
    EXPECT_TRUE(anhang.fileName().endsWith("   25_12_13..01 Emailattachement_TK.rtf")) << anhang.fileName().toStdString();
    QFile f(m.attachments[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(vcl::RtfText(f.readAll()).trimmed(), QString::fromUtf8("Auftrag 25/12:13..01: Tür"));
    EXPECT_TRUE(m.body.startsWith("Sie finden im Anhang ein Dokument der Software Tavrin_Kortavel_4.\r\n"));
    EXPECT_TRUE(m.body.contains("Auftragsnummer: 25/12:13..01\r\n"));

    QFile::remove(form->zVorlagenPfad + "Vorlage_Auftragsversand_per_Email.rtf");
    svc.clear();
    klick("frm1_MenuExtern_AuftragMail");
    EXPECT_EQ(svc.count("SendMail"), 0);
    EXPECT_TRUE(svc.lastMessage().startsWith("Die Vorlage für den Mailversand wurde nicht gefunden"));
}

// A title holding a line break, typed or stored as bytes 144/143, is one line with a
// blank in every body and in the attached document: the field list, the filled
// template and the cover text. Nothing reads a mail back, so no invisible U+008F.
TEST_F(AuftragMail, ALineBreakInAValueIsABlankInTheMail) {
    const QString abgelegt = QStringLiteral("Raum A") + QChar(0x90) + QChar(0x8F) + QStringLiteral("Raum B");
    const struct {
        bool rtf, datei;
        QString zeile;
    } faelle[] = {
        {false, false, "\r\nRaum A Raum B\r\n"},
        {true, false, "Auftrag 2512130003: Raum A Raum B"},
        {false, true, "Auftragstext  : Raum A Raum B\r\n"},
    };
    for (const QString& titel : {QStringLiteral("Raum A\r\nRaum B"), abgelegt}) {
        form->frm1_grdAuftrag->setCell(1, 0, MailRecord("2512130003", titel, "a@example.org"));
        for (const auto& f : faelle) {
            SCOPED_TRACE(testing::Message() << f.rtf << f.datei << " " << titel.toStdString());
            form->oEmailRTF = f.rtf;
            form->oEmailFile = f.datei;
            svc.clear();
            klick("frm1_MenuExtern_AuftragMail");
            const auto* m = svc.last("SendMail");
            ASSERT_NE(m, nullptr);
            EXPECT_TRUE(m->text.contains(f.zeile)) << m->text.toStdString();
            EXPECT_FALSE(m->text.contains(QChar(0x8F)) || m->text.contains(QChar(0x90)) || m->text.contains("A\r"))
                << m->text.toStdString();
            if (f.datei) {
                ASSERT_EQ(m->args.size(), 1);
                QFile d(m->args[0]);
                ASSERT_TRUE(d.open(QIODevice::ReadOnly));
                EXPECT_EQ(vcl::RtfText(d.readAll()).trimmed(), "Auftrag 2512130003: Raum A Raum B");
            }
        }
    }
}

// The silent mail reaches a real SMTP server with the settings of kunde.ini, the
// template text as body and the order document attached; without settings it
// is reported as not set up.
TEST_F(AuftragMail, SilentMailDeliveredOverSmtp) {
    tk::test::SmtpTestServer server;
    if (!server.running()) GTEST_SKIP() << "no SMTP test server: " << server.error().toStdString();
    antwort = [](const vcl::MailMessage& m, const vcl::SmtpAccount& k, QString* e) { return vcl::SmtpSenden(m, k, e); };

    // without mail settings the user is told so, and nothing is tried
    QFile::remove(form->zIniDatei);
    klick("frm1_MenuExtern_AuftragMailF");
    EXPECT_TRUE(svc.lastMessage().startsWith("Der Mailversand ist nicht eingerichtet.")) << svc.lastMessage().toStdString();
    EXPECT_TRUE(still.empty());
    EXPECT_TRUE(server.messages().empty());

    vcl::SmtpAccount konto;
    konto.server = "127.0.0.1";
    konto.port = server.port();
    konto.tls = "keine";
    konto.sender = "leitstelle@technik.example.org";
    MailKontoSchreiben(form->zIniDatei, konto);
    EXPECT_EQ(QFileInfo(form->zIniDatei).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    form->oEmailRTF = true;
    form->oEmailFile = true;
    svc.clear();
    klick("frm1_MenuExtern_AuftragMailF");
    EXPECT_TRUE(svc.messages().isEmpty()) << svc.lastMessage().toStdString();

    const auto mails = server.messages();
    ASSERT_EQ(mails.size(), 1u);
    QStringList rcpt;
    for (const auto& v : mails[0]["rcpt_tos"].toArray()) rcpt << v.toString();
    EXPECT_EQ(rcpt, (QStringList{"a@example.org", "b@example.org"}));
    EXPECT_EQ(mails[0]["subject"].toString(), QStringLiteral("Tavrin_Kortavel_4 - Auftrag Nr. 2512130001"));
    const QJsonArray atts = mails[0]["attachments"].toArray();
    ASSERT_EQ(atts.size(), 1);
    const QByteArray rtf = QByteArray::fromBase64(atts[0].toObject()["data"].toString().toLatin1());
    EXPECT_EQ(vcl::RtfText(rtf).trimmed(), QString::fromUtf8("Auftrag 2512130001: Tür klemmt"));
}

// An order holding characters Windows-1252 lacks reaches the SMTP server whole: the text
// part in UTF-8, the attached document with each character as its RTF Unicode escape,
// from an RTF template and from a plain-text one in Windows-1252 alike.
TEST_F(AuftragMail, EveryCharacterReachesTheServer) {
    tk::test::SmtpTestServer server;
    if (!server.running()) GTEST_SKIP() << "no SMTP test server: " << server.error().toStdString();
    antwort = [](const vcl::MailMessage& m, const vcl::SmtpAccount& k, QString* e) { return vcl::SmtpSenden(m, k, e); };
    vcl::SmtpAccount konto;
    konto.server = "127.0.0.1";
    konto.port = server.port();
    konto.tls = "keine";
    konto.sender = "leitstelle@technik.example.org";
    MailKontoSchreiben(form->zIniDatei, konto);
    const QString titel = QString::fromUtf8("Łódź 🙂 αβγ");
    form->frm1_grdAuftrag->setCell(1, 0, MailRecord("2512130007", titel, "a@example.org"));
    const struct {
        QByteArray vorlage;
        bool rtf, datei;
        QString body;
    } faelle[] = {
        {"{\\rtf1\\ansi Auftrag <AUFNR>: <AUFTI>}", true, false, "Auftrag 2512130007: " + titel},
        {"{\\rtf1\\ansi Auftrag <AUFNR>: <AUFTI>}", false, true, "Auftragstext  : " + titel + "\r\n"},
        {"Auftrag <AUFNR>: <AUFTI> \xFC", true, true, "Auftragstext  : " + titel + "\r\n"},
        {"Auftrag <AUFNR>: <AUFTI> \xFC", true, false, "Auftrag 2512130007: " + titel + QString::fromUtf8(" ü")},
    };
    size_t n = 0;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.vorlage.toStdString() + (f.rtf ? " rtf" : "") + (f.datei ? " datei" : ""));
        ordner.write("Kunde/Vorlagen/Vorlage_Auftragsversand_per_Email.rtf", f.vorlage);
        form->oEmailRTF = f.rtf;
        form->oEmailFile = f.datei;
        svc.clear();
        klick("frm1_MenuExtern_AuftragMailF");
        EXPECT_TRUE(svc.messages().isEmpty()) << svc.lastMessage().toStdString();
        const auto mails = server.messages();
        ASSERT_EQ(mails.size(), ++n);
        const QString body = mails.back()["body"].toString();
        EXPECT_TRUE(body.contains(f.body)) << body.toStdString();
        EXPECT_FALSE(body.contains(u'?')) << body.toStdString();
        const QJsonArray atts = mails.back()["attachments"].toArray();
        ASSERT_EQ(atts.size(), f.datei ? 1 : 0);
        if (!f.datei) continue;
        const QByteArray rtf = QByteArray::fromBase64(atts[0].toObject()["data"].toString().toLatin1());
        EXPECT_TRUE(rtf.contains("\\u321?\\'f3d\\u378? \\u-10179?\\u-8638? \\u945?\\u946?\\u947?")) << rtf.toStdString();
        EXPECT_TRUE(vcl::RtfText(rtf).contains("Auftrag 2512130007: " + titel)) << vcl::RtfText(rtf).toStdString();
    }
}

}  // namespace
