#include "orders/config/spaltenlayout.h"

#include "common/dateipipe.h"

namespace kortavel::spaltenlayout {

QString LayoutName(int layout) {
    switch (layout) {
    case kAdressen: return QStringLiteral("Adressenliste   'Dialog Konfiguration'");
    case kAuftragListe: return QStringLiteral("Aufträge - Reiter 'Liste'             ");
    case kAuftragDaten: return QStringLiteral("Aufträge - Reiter 'Daten'             ");
    default: return QString();
    }
}

QString LayoutEintrag(int layout, const QString& reihenfolge) {
    static const char* const kGitter[] = {"Form1->frm1_grdK_AdrListe     ", "Form1->frm1_grd1_Liste        ",
                                          "Form1->frm1_grd2_Auftrag      "};
    if (layout < kAdressen || layout > kAuftragDaten) return QString();
    return "|" + LayoutName(layout) + "|" + KommaForm(reihenfolge) + "|Reserve|" + QString::fromUtf8(kGitter[layout]) +
           "||";
}

QString KommaForm(const QString& pipe) { return QString(pipe).replace(u'|', u','); }
QString PipeForm(const QString& komma) { return QString(komma).replace(u',', u'|'); }

int FeldAn(const QString& reihenfolge, int k) {
    bool ok = false;
    const int n = common::DateiPipe(common::kPipeLesen, k, reihenfolge).trimmed().toInt(&ok);
    return ok ? n : k;
}

QString SortEintrag(int n, const QString& titel) {
    return QString::asprintf("%3.3d", n) + "  " + (titel.isEmpty() ? QStringLiteral("?") : titel);
}

int SortNummer(const QString& eintrag) {
    bool ok = false;
    const int n = eintrag.left(3).trimmed().toInt(&ok);
    return ok ? n : -1;
}

QStringList SortListe(int layout, const QString& reihenfolge, int anzahl, const QString& titel) {
    QStringList liste;
    for (int b = 1; b <= anzahl; ++b) {
        const int n = FeldAn(reihenfolge, b);
        if (layout == kAuftragDaten && kAusgenommenDaten.contains("|" + QString::number(n) + "|")) continue;
        liste << SortEintrag(n, common::DateiPipe(common::kPipeLesen, n, titel));
    }
    return liste;
}

bool Ablegen(QStringList& eintraege, int von, int nach, bool tauschen, int& iLast1, int& iLast2) {
    if (eintraege.isEmpty() || von < 0 || nach < 0 || von == nach || nach > eintraege.size() - 1 ||
        von > eintraege.size() - 1)
        return false;
    if (tauschen) {
        eintraege.swapItemsAt(von, nach);
        iLast1 = von + 1;
        iLast2 = nach + 1;
    } else {
        eintraege.move(von, nach);
        iLast1 = nach + 1;
        iLast2 = -1;
    }
    return true;
}

QString Reihenfolge(int layout, const QStringList& eintraege) {
    QString r = layout == kAuftragDaten ? kFesteFelderDaten : QStringLiteral(",");
    for (int i = 0; i < eintraege.size(); ++i) {
        const int n = SortNummer(eintraege[i]) < 0 ? i + 1 : SortNummer(eintraege[i]);
        // the fixed fields stand first already; excluded ones are never stored
        if (layout == kAuftragDaten && kAusgenommenDaten.contains("|" + QString::number(n) + "|")) continue;
        r += QString::number(n) + ",";
    }
    return r;
}

QString StandardReihenfolge(int layout, int anzahl) {
    if (layout == kAuftragDaten) return kStandardDaten;
    QString r = ",";
    for (int n = 1; n <= anzahl; ++n) r += QString::number(n) + ",";
    return r;
}

QList<int> Breiten(const QString& zeile, const QString& reihenfolge, const QList<int>& aktuell) {
    QList<int> breiten = aktuell;
    for (int i = 0; i < breiten.size(); ++i) {
        // field 1 of the row is its name
        bool ok = false;
        const int b = common::DateiPipe(common::kPipeLesen, FeldAn(reihenfolge, i + 1) + 1, zeile).trimmed().toInt(&ok);
        if (ok) breiten[i] = b;
    }
    return breiten;
}

}  // namespace kortavel::spaltenlayout
