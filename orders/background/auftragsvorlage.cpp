/*
 * Chooses the order-data template, finds an order's record in the list by its number and hands
 * record and template to Vorlagen, which fills them into frm1_rtfPseudo.
 */
#include "orders/background/auftragsvorlage.h"

#include <QFileInfo>

#include "common/dateipipe.h"
#include "common/vorlagen.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/hauptfenster_vorlagen.h"

namespace kortavel {

QString AuftragsdatenVorlageDatei(const TForm1& f) {
    const QString lang = common::VorlagenDatei(f.zVorlagenPfad, QString::fromUtf8(common::kVorlageAuftragsdatenLang));
    if (QFileInfo(lang).isFile()) return lang;
    // The short template's path is returned without checking that the file exists.
    return common::VorlagenDatei(f.zVorlagenPfad, QString::fromUtf8(common::kVorlageAuftragsdaten));
}

QString AuftragAusListe(const TForm1& f, const QString& nummer) {
    const QString nr = nummer.trimmed();
    if (nr.isEmpty()) return QString();
    vcl::TStringGrid* liste = f.frm1_grd1_Liste;
    for (int r = 1; r < liste->RowCount(); ++r) {
        const QString record = liste->Cells(0, r);
        // Numbers are compared as trimmed text, so "0012" does not match "12"; the first matching
        // row wins.
        if (common::DateiPipe(common::kPipeLesen, 1, record).trimmed() == nr) return record;
    }
    return QString();
}

bool AuftragsdatenVorlage(TForm1& f, const QString& record, const QString& datei) {
    // an empty record would make the template take the order of the editor
    if (record.trimmed().isEmpty()) return false;
    Vorlagen(3, 1, datei, record, f.frm1_rtfPseudo);
    return true;
}

}  // namespace kortavel
