// The configuration dialog's status line: one bar under all pages, so it shows
// the line of the page that is open, not the line of whichever page loaded last.

#include <QTabWidget>

#include "common/benutzerseite.h"

namespace common {

namespace {

// What each page's line says before the stamp of its last load.
struct KonfigSeitenVorsatz {
    const char* seite;
    const char* vorsatz;
};
const KonfigSeitenVorsatz kKonfigSeitenVorsaetze[] = {
    {"frm3_tabK_Optionen", "Optionen:  Aktualisierung = "},
    {"frm3_tabK_Benutzer", "Benutzer:  Aktualisierung = "},
    {"frm3_tabK_Adressen", " Aktualisierung Adressen = "},
    {"frm3_tabK_Tabellen", "Tabellen:  Aktualisierung = "},
    {"frm3_tabK_Standort", "Standorte:  Aktualisierung = "},
};

QString KonfigSeitenName(const vcl::TTabSheet* seite) { return vcl::stripAccelerator(seite->Caption()); }

}  // namespace

void BenutzerSeite::SeiteAktualisiert(const vcl::TTabSheet* seite) {
    if (!seite) return;
    QString vorsatz = KonfigSeitenName(seite) + ":  Aktualisierung = ";
    for (const KonfigSeitenVorsatz& v : kKonfigSeitenVorsaetze)
        if (seite->objectName() == QLatin1String(v.seite)) vorsatz = QString::fromUtf8(v.vorsatz);
    const QString text = vorsatz + Stempel();
    m_seitenStatus.insert(seite, text);
    // a load behind the open page leaves that page's line alone; a hidden dialog
    // sets the line of the open page again when it shows
    if (isVisible() && frm3_tabK_Konfig->currentWidget() != seite) return;
    frm3_stbStatus->Panels(0).setText(text);
    frm3_stbStatus->update();
}

QString BenutzerSeite::SeitenStatusText(const vcl::TTabSheet* seite) const {
    if (!seite) return QString();
    return m_seitenStatus.value(seite, KonfigSeitenName(seite) + ":");
}

void BenutzerSeite::SeitenStatusZeigen() {
    auto* seite = qobject_cast<const vcl::TTabSheet*>(frm3_tabK_Konfig->currentWidget());
    if (!seite) return;
    frm3_stbStatus->Panels(0).setText(SeitenStatusText(seite));
    frm3_stbStatus->update();
}

void BenutzerSeite::showEvent(QShowEvent* e) {
    vcl::TForm::showEvent(e);
    // after FormShow chose the page
    SeitenStatusZeigen();
}

}  // namespace common
