#include "orders/config/auswahltext_schreiben.h"

#include "common/db_befehle.h"
#include "common/maincontext.h"
#include "platform/sqltext.h"

namespace kortavel {

AuswahltextSql AuswahltextStatements(const vcl::TSQLConnection* bank, const QString& name, const QString& inhalt) {
    const QString tabelle = vcl::SqlIdent("auswahltexte");
    const QString spName = vcl::SqlIdent("01_Auswahltext");
    const QString spInhalt = vcl::SqlIdent("02_Inhalt");
    const QString n = vcl::SqlValue(bank, name);
    const QString v = vcl::SqlValue(bank, inhalt);
    AuswahltextSql s;
    // names compare without regard to case (the column's collation), texts byte for byte
    s.aendern = "UPDATE " + tabelle + " SET " + spInhalt + " = " + v + " WHERE " + spName + " = " + n +
                " AND " + vcl::SqlUtf8Bytes(spInhalt) + " <> BINARY " + v;
    s.anlegen = "INSERT INTO " + tabelle + " (" + spName + ", " + spInhalt + ") SELECT " + n + ", " + v +
                " FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM " + tabelle + " WHERE " + spName + " = " + n + ")";
    return s;
}

AuswahltextErgebnis AuswahltextSchreiben(const QString& name, const QString& inhalt, QObject* ziel) {
    // the order program stores a backslash as byte 166
    QString text = inhalt;
    text.replace(u'\\', QChar(166));
    const common::MainContext* m = common::Main();
    const AuswahltextSql s = AuswahltextStatements(m ? m->lzBank : nullptr, name, text);
    // Adding first: when another workstation adds the row in the same moment,
    // this waits for it (or loses the deadlock) and finds the row, and the
    // conditional UPDATE below then only writes a text that still differs.
    qint64 betroffen = -1;
    if (common::DB_TabelleFunktionen(1, "auswahltexte", s.anlegen, ziel, &betroffen) && betroffen > 0)
        return AuswahltextErgebnis::Geschrieben;
    if (!common::DB_TabelleFunktionen(1, "auswahltexte", s.aendern, ziel, &betroffen)) return AuswahltextErgebnis::Fehler;
    return betroffen > 0 ? AuswahltextErgebnis::Geschrieben : AuswahltextErgebnis::Unveraendert;
}

}  // namespace kortavel
