// The view of the history holds one entry per line; an entry ends with the
// order as it was before that store, after "==> ", with "×" for "|". Lines are
// searched around the caret, so a click beside an entry still finds it.

#include "orders/orders/historie_vorlage.h"

#include <QStyle>
#include <QRegularExpression>
#include <QTextBlock>

#include <exception>

#include "common/dateipipe.h"
#include "orders/app/bausteine.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/klickbild.h"
#include "orders/background/auftragsvorlage.h"
#include "orders/config/mitarbeiterdialog.h"
#include "platform/services.h"

namespace kortavel {

namespace {

const QString kMarke = QStringLiteral("==> ");

}  // namespace

QString HistorieEintragRecord(const QStringList& zeilen, int zeile, QString* gesucht) {
    const int c = int(zeilen.size());
    auto linie = [&zeilen, c](int k) { return k >= 1 && k <= c ? zeilen[k - 1] : QString(); };
    // two lines joined with a line break: the entry is cut there, the next one never joins it
    auto paar = [&linie](int k) { return (linie(k) + u'\n' + linie(k + 1)).trimmed(); };
    int k = zeile;
    QString p;
    qsizetype pos = -1;
    for (int versuch = 0; versuch < 2 && pos < 0; ++versuch) {
        p = paar(k);
        pos = p.indexOf(kMarke);
        if (pos < 0 && k < c) {
            p = paar(k + 1);
            pos = p.indexOf(kMarke);
        }
        if (pos < 0 && k >= 2) k -= 2;
        else if (pos < 0) break;
    }
    if (gesucht) *gesucht = p;
    if (pos < 0) return QString();
    QString e = p.mid(pos + kMarke.size() - 1).trimmed();
    const qsizetype umbruch = e.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (umbruch >= 0) e.truncate(umbruch);
    e.replace(QChar(0xD7), u'|');
    e = e.trimmed();
    // "[Auftrag neu angelegt]" and other text is no order
    if (!e.startsWith(u'|')) return QString();
    return e;
}

vcl::TImage* HistorieVorlageAnlegen(TForm1& f) {
    auto* bild = KlickBild(f.frm1_tabHistorie, "frm1_img6_Vorlage", QStringLiteral("RTF Dokument erstellen (Vorlage)"),
                           QStyle::SP_FileDialogContentsView, 18);
    bild->OnClick = [&f](QObject* s) { frm1_img6_VorlageClick(f, s); };
    f.frm1_mem6_Historie->OnDblClick = [&f](QObject* s) { frm1_img6_VorlageClick(f, s); };
    return bild;
}

void frm1_img6_VorlageClick(TForm1& f, QObject*) {
    try {
        vcl::TMemo* view = f.frm1_mem6_Historie;
        const int k = view->textCursor().blockNumber() + 1;
        QString gesucht;
        const QString record = HistorieEintragRecord(view->Lines(), k, &gesucht);
        if (record.isEmpty()) {
            vcl::MsgBox(QStringLiteral("Aktuelle Zeile ist kein gültiger Eintrag.\r\rText:\r") + gesucht, QString());
            return;
        }
        if (f.oDebug) vcl::MsgBox(QStringLiteral("Auftragsdaten zAuf: ") + record, QString());
        AuftragsdatenVorlage(f, record, AuftragsdatenVorlageDatei(f));
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_img6_VorlageClick()"));
    }
}

void frm1_img4_MitarbeiterClick(TForm1& f, QObject*) {
    try {
        if (!Form10) return;
        vcl::TStringGrid* grid = f.frm1_grd4_Zuordnung;
        const int r = grid->Row();
        const QString zeile = r >= 1 && r < grid->RowCount() ? grid->Cells(0, r) : QString();
        const QString name = common::DateiPipe(common::kPipeLesen, 2, zeile).trimmed();
        Form10->Oeffnen(8, name);
        if (f.frm1_tlbSymbole) f.frm1_tlbSymbole->update();
        f.frm1_stbStatus->update();
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_img4_MitarbeiterClick()"));
    }
}

}  // namespace kortavel
