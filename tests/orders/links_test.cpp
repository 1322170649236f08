// Links in the order text: reading and cleaning tags, what opening may start
// (a recording launcher), and inserting addresses with their checks.
#include <QFile>
#include <gtest/gtest.h>

#include <memory>

#include "orders/app/hauptfenster.h"
#include "orders/orders/auftrag_befehle.h"
#include "orders/orders/links.h"
#include "platform/services.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;

TEST(Links, TagsAndCleaning) {
    EXPECT_EQ(LinkLesen("<web=www.firma.de>").art, LinkArt::Web);
    EXPECT_EQ(LinkLesen("<web=www.firma.de>").wert, "www.firma.de");
    // The tag is split at its first equals sign; later ones belong to the value, as file names may
    // contain them.
    EXPECT_EQ(LinkLesen("<file=/tmp/a=b.txt>").wert, "/tmp/a=b.txt");
    // A tag without a key, made of a name and a time stamp, is read as a user entry.
    EXPECT_EQ(LinkLesen("<Anna - 07.03.2009, 14:05:09  (Sa)>").art, LinkArt::Benutzer);

    // Line ends are first brought to a single \r and then counted: two in a row stay, so one blank
    // line survives, while three or more shrink to one. "a\r\n\r\nb" therefore counts as two
    // breaks, not four. Control characters such as backspace and DEL vanish, a tab stays.
    const struct {
        const char* ein;
        const char* aus;
    } faelle[] = {
        {"a|b", "a/b"},                    // never a backslash after storing
        {"O'Neill \\r\\n", "O'Neill \\r\\n"},  // as typed
        {"x\x7f\by", "xy"},
        // a pasted line ends as Windows, Linux or an old Mac wrote it
        {"1\r\n2\n3\r4", "1\r2\r3\r4"},
        {"a\n\nb", "a\r\rb"},
        {"a\r\n\r\nb", "a\r\rb"},
        {"a\n\n\n\nb", "a\rb"},
        {"1\r\r\r\r2\r\r\r3", "1\r2\r3"},
        {"a\tb", "a\tb"},
    };
    for (const auto& f : faelle) EXPECT_EQ(LinkTextBereinigen(QString::fromUtf8(f.ein)), QString::fromUtf8(f.aus)) << f.ein;
}

TEST(Links, OnlyHttpHttpsAndMailtoAddresses) {
    const struct {
        const char* wert;
        const char* url;
    } web[] = {
        {"www.firma.de", "http://www.firma.de"},
        {"https://www.firma.de/a b", ""},
        {"https://www.firma.de/seite?x=1", "https://www.firma.de/seite?x=1"},
        {"javascript:alert(1)", ""},
        {"file:///etc/passwd", ""},
        {"ftp://www.firma.de", ""},
        {"www.firma.de:8080/x", "http://www.firma.de:8080/x"},
        {"", ""},
    };
    for (const auto& w : web) EXPECT_EQ(WebAdresse(w.wert), QString::fromUtf8(w.url)) << w.wert;

    // Subject and body are percent-encoded, so blanks, brackets and line breaks cannot end the
    // address early: " (4.1)" becomes %20%284.1%29.
    EXPECT_EQ(MailAdresse("anna@firma.de", "TK 4", "4.1"),
              "mailto:anna@firma.de?subject=%5BIhre%20Anfrage%5D&body=TK%204%20%284.1%29%0A%0AIhre%20Nachricht%20an%20uns%3A");
    // In turn: added header fields after a question mark, a blank, a domain without a dot, nothing
    // before the @, and two @ signs.
    for (const char* schlecht : {"anna@firma.de?cc=x@y.de", "anna firma@x.de", "anna@de", "@firma.de", "a@b@c.de"})
        EXPECT_EQ(MailAdresse(schlecht, "TK", "1"), "") << schlecht;
}

class LinksOeffnen : public tk::test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        fenster = std::make_unique<TForm1>();
    }
    void TearDown() override {
        // The window goes before the services it was created under, the reverse of SetUp.
        fenster.reset();
        ServicesFixture::TearDown();
    }
    // Opens `tag` as the editors' double click does.
    void oeffnen(const QString& tag) {
        // The tag has to stand in the text as well as in the hint, since a link not found in the
        // order text is refused. Clearing the records last means that svc.last sees what this one
        // double click started.
        fenster->frm1_rtf3_Auftrag->setText("Text\r\n" + tag + "\r\n");
        fenster->frm1_rtf3_Auftrag->setHint(tag);
        fenster->findComponent<vcl::TListBox>("frm1_lb3_Links")->Tag = 1;
        svc.clear();
        frm1_lb3_LinksDblClick(*fenster);
    }
    std::unique_ptr<TForm1> fenster;
};

TEST_F(LinksOeffnen, WhatEachLinkStarts) {
    tk::test::TempFolder ordner;
    // The file must really exist, though it may be empty: the missing fehlt.txt further down is
    // refused.
    const QString datei = ordner.path() + "Plan.pdf";
    QFile d(datei);
    ASSERT_TRUE(d.open(QIODevice::WriteOnly));
    d.close();
    fenster->zProgramm = "TK";
    fenster->zVersion = "4";

    oeffnen("<web=www.firma.de>");
    ASSERT_NE(svc.last("OpenDocument"), nullptr);
    // Caption and text are joined so that the check does not depend on which of the two carries
    // the address.
    EXPECT_EQ(svc.last("OpenDocument")->caption + svc.last("OpenDocument")->text, "http://www.firma.de");

    oeffnen("<file=" + datei + ">");
    ASSERT_NE(svc.last("OpenDocument"), nullptr);
    EXPECT_TRUE((svc.last("OpenDocument")->caption + svc.last("OpenDocument")->text).contains(datei));

    oeffnen("<mail=anna@firma.de>");
    ASSERT_NE(svc.last("OpenDocument"), nullptr);
    EXPECT_TRUE((svc.last("OpenDocument")->caption + svc.last("OpenDocument")->text).startsWith("mailto:anna@firma.de?subject="));

    // an image with the configured program: started with the file as its argument
    fenster->zExportGrf = "gimp";
    oeffnen("<image=" + datei + ">");
    ASSERT_NE(svc.last("StartProgram"), nullptr);
    EXPECT_EQ(svc.last("StartProgram")->caption, "gimp");
    // The path arrives as one single argument, so blanks in it would not split it.
    EXPECT_EQ(svc.last("StartProgram")->args, QStringList{datei});

    // hand-typed tags are checked when opened: nothing is started
    for (const QString& tag : {QString("<web=javascript:alert(1)>"), QString("<file=" + ordner.path() + "fehlt.txt>"),
                               QString("<mail=a@b.de?bcc=alle@firma.de>")}) {
        oeffnen(tag);
        EXPECT_EQ(svc.last("OpenDocument"), nullptr) << qPrintable(tag);
        EXPECT_EQ(svc.last("StartProgram"), nullptr) << qPrintable(tag);
        EXPECT_TRUE(svc.lastMessage().startsWith("Der Link kann nicht geöffnet werden:\r=> ")) << qPrintable(tag);
    }

    // a link no longer in the text: told, the stale list entry removed
    auto* lb = fenster->findComponent<vcl::TListBox>("frm1_lb3_Links");
    // The list holds just the placeholder entry, which does not occur in the order text. The
    // handler is called directly here, because oeffnen would write the tag into the text.
    lb->Clear();
    lb->Add("<keine Links vorhanden>");
    lb->setItemIndex(0);
    svc.clear();
    frm1_lb3_LinksDblClick(*fenster);
    EXPECT_TRUE(svc.lastMessage().startsWith("Link im Auftragstext nicht gefunden!?"));
    EXPECT_EQ(lb->Count(), 0);
}

TEST_F(LinksOeffnen, InsertedAddressesAreCheckedAndLowerCased) {
    fenster->frm1_tabReiter->setActivePage(fenster->frm1_tabText);
    auto* einfuegen = fenster->findComponent<vcl::TMenuItem>("frm1_MenuLinkBenutzer1");
    ASSERT_NE(einfuegen, nullptr);
    const struct {
        int modus;
        const char* eingabe;
        const char* text;     // inserted, "" for none
        const char* meldung;  // start of the refusal
    } faelle[] = {
        {20, "Anna@Firma.DE", "<mail=anna@firma.de>\r\n", nullptr},
        {20, "name@example.org", "", "Die Mailadresse ist nicht korrekt:\r=> name@example.org\r\rVorgabe war: name@example.org"},
        {20, "keine-adresse", "", "Die Mailadresse ist nicht korrekt:\r=> keine-adresse"},
        {21, "WWW.Firma.de", "<web=www.firma.de>\r\n", nullptr},
        {21, "firma.de", "", "Die Internetadresse ist nicht korrekt:\r=> firma.de"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.eingabe);
        // Emptied for each case, otherwise a link inserted by the case before could satisfy or
        // spoil the check.
        fenster->frm1_rtf3_Auftrag->setText("");
        svc.clear();
        // The input is queued before the click, because the handler asks for the address while it
        // runs.
        svc.answerInput(QString::fromUtf8(f.eingabe));
        einfuegen->Tag = f.modus;
        frm1_MenuLinkBenutzer1Click(*fenster);
        const QString text = QString::fromUtf8(f.text).trimmed();
        // An empty expectation is checked separately, since every text contains the empty string
        // and the other check would always pass.
        if (text.isEmpty()) {
            EXPECT_EQ(fenster->frm1_rtf3_Auftrag->Text().trimmed(), "");
        } else {
            EXPECT_TRUE(fenster->frm1_rtf3_Auftrag->Text().contains(text)) << qPrintable(fenster->frm1_rtf3_Auftrag->Text());
        }
        if (f.meldung) {
            EXPECT_TRUE(svc.lastMessage().startsWith(QString::fromUtf8(f.meldung))) << qPrintable(svc.lastMessage());
        }
    }
}

}  // namespace
