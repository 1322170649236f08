/*
 * Works out which program announces incoming orders, starts it and notes success or failure in the
 * Journal. EingangsmeldungStarten stores the text in the menu item's hint and then runs the item's
 * own click handler, so the merge and the debug menu share one path. The handler reads the hint
 * back and lets EingangsmeldungAufruf turn it into a program and an argument list, which needs no
 * window. The hint is the one piece of state that outlasts a call.
 */
#include "orders/background/eingang_meldung.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <exception>

#include "common/textrtf.h"
#include "common/zeitstempel.h"
#include "orders/app/ausnahme_meldung.h"
#include "orders/app/hauptfenster.h"
#include "platform/inifile.h"
#include "platform/services.h"

namespace kortavel {

namespace {

constexpr int kMeldungFuchsia = 0xFF00FF;  // RGB 255, 0, 255

vcl::TMenuItem* MeldungsMenue(TForm1& f) {
    return f.findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuDebug_PseudoMeldEinzeln"));
}

// A plain name is looked for beside the program first, where its own notice program would be installed.
QString MeldungsProgrammFinden(const QString& eingestellt, const QString& programmPfad) {
    // A slash marks a path, which is taken as it stands; whether the file exists is not checked
    // here.
    if (eingestellt.contains(u'/')) return eingestellt;
    if (!programmPfad.isEmpty()) {
        // The two parts are joined without a separator, so `programmPfad` has to end with a slash:
        // "/opt/x/" and "melder" give "/opt/x/melder".
        const QFileInfo daneben(programmPfad + eingestellt);
        if (daneben.isFile() && daneben.isExecutable()) return daneben.filePath();
    }
    const QString gefunden = QStandardPaths::findExecutable(eingestellt);
    // A name found nowhere is returned unchanged, so the Journal line can still show what was
    // configured.
    return gefunden.isEmpty() ? eingestellt : gefunden;
}

}  // namespace

QString MeldungsAufruf::Befehlszeile() const {
    // For display only: the arguments are not quoted, so the line cannot be split back into them,
    // as in "melder" -debug Info: Anzahl: 3.
    return u'"' + programm + QStringLiteral("\" ") + argumente.join(u' ');
}

MeldungsAufruf EingangsmeldungAufruf(const QString& iniDatei, const QString& programmPfad, bool debug,
                                     const QString& text) {
    const QString meldung = QStringLiteral("Info: ") + text;
    QString eingestellt;
    // A missing file, a missing key and a value of blanks all leave `eingestellt` empty, which
    // leads to the desktop notification.
    if (!iniDatei.isEmpty() && QFileInfo::exists(iniDatei))
        eingestellt = vcl::TIniFile(iniDatei)
                          .ReadString(QStringLiteral("Allgemein"), QStringLiteral("Eingangsmeldung"), QString())
                          .trimmed();
    MeldungsAufruf a;
    if (!eingestellt.isEmpty()) {
        a.programm = MeldungsProgrammFinden(eingestellt, programmPfad);
        if (debug) a.argumente << QStringLiteral("-debug");
        a.argumente << meldung;
        return a;
    }
    // the notification reads its text as markup: an order's "<...>" stays text
    a.programm = QStringLiteral("notify-send");
    a.argumente << QStringLiteral("--app-name=Tavrin_Kortavel_4") << QStringLiteral("Auftragseingang")
                << meldung.toHtmlEscaped();
    return a;
}

void frm1_MenuDebug_PseudoMeldEinzelnClick(TForm1& f, QObject* Sender) {
    (void)Sender;
    try {
        vcl::TMenuItem* item = MeldungsMenue(f);
        const QString hinweis = item ? item->Hint() : QString();
        const MeldungsAufruf a = EingangsmeldungAufruf(f.zIniDatei, f.zProgrammPfad, f.oDebug, hinweis);
        const bool gestartet = vcl::services().StartProgram(a.programm, a.argumente, f.zProgrammPfad);
        // a notice that did not start is said so in the Journal, never as started
        const QString was = gestartet ? QStringLiteral("\tExterne Eingangsmeldung gestartet: ")
                                      : QStringLiteral("\tExterne Eingangsmeldung konnte nicht gestartet werden: ");
        common::TextRTF(0, kMeldungFuchsia, 8, QStringLiteral("Arial"), -1, f.frm1_rtf9_Journal,
                        common::ZeitStempel(12) + was + a.Befehlszeile());
    } catch (const std::exception& e) {
        HauptfensterFehler(e, "frm1_MenuDebug_PseudoMeldEinzelnClick");
    }
}

void EingangsmeldungStarten(TForm1& f, const QString& text) {
    // The text stays in the hint, so a later click on the menu item repeats the last notice.
    if (vcl::TMenuItem* item = MeldungsMenue(f)) item->setHint(text);
    frm1_MenuDebug_PseudoMeldEinzelnClick(f, nullptr);
}

void EingangsmeldungAnbinden(TForm1& f) {
    vcl::TMenuItem* item = MeldungsMenue(f);
    if (!item) return;
    // The handler keeps a reference to the window, so the window must outlive the item's use of
    // it.
    item->OnClick = [&f](QObject* s) { frm1_MenuDebug_PseudoMeldEinzelnClick(f, s); };
    item->setEnabled(true);
}

}  // namespace kortavel
