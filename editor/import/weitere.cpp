// Data files of the password manager (profiles and their entries) and of the
// info center (messages, original messages, alarm assignments).

#include "editor/import/importe.h"
#include "editor/import/verfahren.h"

#include "platform/components.h"
#include "platform/services.h"
#include "common/pipefeld.h"
#include "common/pipefeld_schreiben.h"

namespace pelsamo::import {

namespace {

// The profile list is the file named profile.dat; a name that merely ends so
// (MyProfile.dat) is a profile's entries.
bool profilDatei(const QString& name) { return name.trimmed().compare("profile.dat", Qt::CaseInsensitive) == 0; }

}  // namespace

bool Import_Morvasket(int, int index, const QString& ordner, const QString&, vcl::TListBox* liste,
                      vcl::TRichEdit* log) {
    try {
        Verfahren v;
        v.name = "Import_Morvasket";
        const int typ = EintragLesen(index).typ;
        v.umformen = [typ](Zeilenlage& z) {
            const bool profil = profilDatei(z.name);
            if ((typ == 0 && !profil) || (typ == 1 && profil)) return Schritt::Auslassen;
            return Schritt::Schreiben;
        };
        return Importieren(v, index, ordner, liste, log);
    } catch (const std::exception& ex) {
        vcl::MsgBox(QString::fromLocal8Bit(ex.what()), "FunktionenImportieren::Import_Morvasket()");
        return false;
    }
}

bool Import_QuarvelInfocenter(int, int index, const QString& ordner, const QString&, vcl::TListBox* liste,
                              vcl::TRichEdit* log) {
    try {
        Verfahren v;
        v.name = "Import_QuarvelInfocenter";
        v.umformen = [log](Zeilenlage& z) {
            const QString name = z.name.toLower();
            if (name.contains("  meldungen_quarvel")) {
                const QString f1 = common::FeldGetrimmt(z.zeile, 1);
                const QString datum = DatumIso(f1.mid(0, 10)), zeit = ZeitIso(f1.mid(12, 8));
                // a date that cannot be read is reported and left empty, never "today"
                if (datum.isEmpty() || zeit.isEmpty()) DatumFehler(log, z.k + 1, z.pfad, f1);
                z.zeile = common::FeldErsetzt(common::FeldErsetzt(common::FeldErsetzt(z.zeile, 13, datum), 14, zeit), 15, QString());
            }
            // the line as the file holds it, not the bars the procedure appended
            if (name.endsWith("original.txt")) z.zeile = "|" + QString(z.zeilen->at(z.k)).replace('|', ';') + "|";
            return Schritt::Schreiben;
        };
        return Importieren(v, index, ordner, liste, log);
    } catch (const std::exception& ex) {
        vcl::MsgBox(QString::fromLocal8Bit(ex.what()), "FunktionenImportieren::Import_QuarvelInfocenter()");
        return false;
    }
}

}  // namespace pelsamo::import
