#include "editor/data/db_befehle.h"

#include "common/db_befehle.h"
#include "common/db_record.h"
#include "editor/app/hauptfenster.h"

namespace pelsamo {

int DB_TabelleFunktionen(int modus, const QString& name, const QString& sql, QObject* ziel,
                         QList<vcl::TSQLConnection::Warning>* warnungen) {
    return common::DB_TabelleFunktionenKern(common::db::Programm::Editor, modus, name, sql, ziel, nullptr, warnungen)
               ? 1
               : 0;
}

int DB_RecordFunktion(int modus, int layout, const QString& tabelle, const QString& schluessel, const QString& daten,
                      QObject* ziel) {
    common::RecordAuftrag a;
    a.programm = common::db::Programm::Editor;
    a.modus = modus;
    a.still = layout;
    a.tabelle = tabelle;
    a.schluessel = schluessel;
    a.daten = daten;
    a.ziel = ziel;
    // Columns are read afresh for every write: a list kept from before a column
    // change would pair the values with the wrong columns.
    QString spalten;
    a.spalten = &spalten;
    const int ergebnis = common::DB_RecordFunktionKern(a);
    if (!spalten.isEmpty()) {
        if (auto* form = dynamic_cast<TForm1*>(common::Main())) {
            form->zRecordTabelle = tabelle;
            form->zRecordFelder = spalten;
        }
    }
    return ergebnis;
}

}  // namespace pelsamo
