#include "editor/data/datensatz_werte.h"

#include "common/db_fehlerlage.h"
#include "common/db_protokoll.h"
#include "common/pipefeld.h"
#include "common/wertweg.h"
#include "platform/db.h"
#include "platform/sqltext.h"

#include <QRegularExpression>
#include <QSet>

namespace pelsamo {

std::optional<QStringList> DatensatzWerte(const QStringList& namen, const QString& record) {
    if (namen.isEmpty()) return QStringList();
    // a record of the page has one field a column; more would leave no value its border
    if (record.count(u'|') - 1 > namen.size()) return std::nullopt;
    QStringList werte;
    for (int r = 1; r <= namen.size(); ++r) werte << common::PipeFeld(record, r).toString();
    return werte;
}

QString DezimalFuerServer(const QString& text) {
    static const QRegularExpression komma(QStringLiteral("^\\s*[+-]?\\d*,\\d+\\s*$"));
    if (!komma.match(text).hasMatch()) return text;
    QString t = text;
    return t.replace(u',', u'.');
}

namespace {

bool IstZeitTyp(vcl::TFieldType t) {
    return t == vcl::TFieldType::Date || t == vcl::TFieldType::DateTime || t == vcl::TFieldType::TimeStamp ||
           t == vcl::TFieldType::Time;
}

bool IstZahlTyp(vcl::TFieldType t) {
    return t == vcl::TFieldType::Smallint || t == vcl::TFieldType::Integer || t == vcl::TFieldType::Word ||
           t == vcl::TFieldType::Float || t == vcl::TFieldType::Bool;
}

QString BytesLiteral(const QString& text, const vcl::TFieldInfo& spalte, const QString& name, QString& fehler) {
    static const QRegularExpression hex(QStringLiteral("^0[xX]((?:[0-9A-Fa-f]{2})*)$"));
    static const QRegularExpression bits(QStringLiteral("^[bB]'([01]*)'$"));
    static const QRegularExpression zahl(QStringLiteral("^\\d+$"));
    const QString t = text.trimmed();
    if (const QRegularExpressionMatch m = hex.match(t); m.hasMatch()) {
        const QString ziffern = m.captured(1);
        if (!common::SpalteBit(spalte) && spalte.Size > 0 && ziffern.size() / 2 > spalte.Size) {
            fehler = QStringLiteral("Der Wert für das Feld >%1< ist zu lang (%2 Bytes, erlaubt sind %3).")
                         .arg(name).arg(ziffern.size() / 2).arg(spalte.Size);
            return {};
        }
        return ziffern.isEmpty() ? QStringLiteral("''") : "X'" + ziffern.toUpper() + u'\'';
    }
    if (common::SpalteBit(spalte)) {
        if (const QRegularExpressionMatch m = bits.match(t); m.hasMatch()) return "b'" + m.captured(1) + u'\'';
        if (zahl.match(t).hasMatch()) return t;
        fehler = "Der Wert >" + text + "< passt nicht in das Bitfeld >" + name +
                 "<: erlaubt sind eine Zahl, 0x mit Hex-Ziffern oder b'…' mit Nullen und Einsen.";
        return {};
    }
    fehler = "Das Feld >" + name + "< enthält Bytes: der Wert >" + text +
             "< muss als 0x mit zwei Hex-Ziffern je Byte eingegeben werden.";
    return {};
}

}  // namespace

bool LeerMoeglich(const vcl::TFieldInfo& spalte, const QString& typ) {
    constexpr int kTypGeometrie = 255;  // the client library's MYSQL_TYPE_GEOMETRY
    constexpr int kTypFest = 254;       // MYSQL_TYPE_STRING: CHAR and BINARY, fixed length
    // the server's own kinds that look like text to the client (UUID, INET4, INET6) take
    // no empty text, and '' into a BINARY(n) is padded to n zero bytes
    static const QRegularExpression ohneLeer(QStringLiteral("^(uuid|inet4|inet6|binary)\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (ohneLeer.match(typ).hasMatch()) return false;
    if (spalte.ServerType == kTypFest && common::SpalteBytes(spalte) && !spalte.EnumOrSet) return false;
    // the empty text is no JSON document
    if (common::SpalteText(spalte)) return typ.compare(kJsonTyp, Qt::CaseInsensitive) != 0;
    if (spalte.EnumOrSet) {
        if (!typ.startsWith(QLatin1String("enum("), Qt::CaseInsensitive)) return true;
        // the members in quotes, a quote inside one doubled
        for (qsizetype i = 5; i < typ.size(); ++i) {
            if (typ[i] != u'\'') continue;
            qsizetype n = 0;
            for (++i; i < typ.size(); ++i, ++n) {
                if (typ[i] != u'\'') continue;
                if (i + 1 < typ.size() && typ[i + 1] == u'\'') {
                    ++i;
                    continue;
                }
                break;
            }
            if (n == 0) return true;
        }
        return false;
    }
    return common::SpalteBytes(spalte) && !common::SpalteBit(spalte) && spalte.ServerType != kTypGeometrie;
}

QString EingabeFuerServer(const vcl::TSQLConnection* c, const QString& text, const vcl::TFieldInfo& spalte,
                          const QString& name, QString& fehler, const QString& typ) {
    fehler.clear();
    // "0x" alone names no byte: emptied as well
    const bool leer = text.trimmed().isEmpty() ||
                      (common::SpalteBytes(spalte) && text.trimmed().compare(QLatin1String("0x"), Qt::CaseInsensitive) == 0);
    // an empty cell where the column holds no empty value is no value: NULL where the column
    // takes it (an emptied self-numbered key of a new row is numbered by the server); any
    // other value in its place ('' becomes 0 in a BIT, NULL the current time in a TIMESTAMP)
    // would store what the user did not type
    if (leer && !LeerMoeglich(spalte, typ)) {
        if (!spalte.Required || spalte.AutoIncrement) return QStringLiteral("NULL");
        fehler = "Das Feld >" + name + "< darf nicht leer sein: es braucht einen Wert.";
        return {};
    }
    if (common::SpalteBytes(spalte)) return leer ? QStringLiteral("''") : BytesLiteral(text, spalte, name, fehler);
    if (IstZeitTyp(spalte.DataType)) return vcl::SqlValue(c, common::db::DatumFuerServer(text));
    if (IstZahlTyp(spalte.DataType)) {
        static const QRegularExpression zahl(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
        const QString wert = spalte.DataType == vcl::TFieldType::Float ? DezimalFuerServer(text) : text;
        if (!leer && !zahl.match(wert).hasMatch()) {
            fehler = "Der Wert >" + text + "< ist für das Zahlenfeld >" + name + "< keine Zahl.";
            return {};
        }
        return vcl::SqlValue(c, wert);
    }
    if (const qsizetype n = ZeichenZahl(text); common::SpalteText(spalte) && spalte.Size > 0 && n > spalte.Size) {
        fehler = QStringLiteral("Der Wert für das Feld >%1< ist zu lang (%2 Zeichen, erlaubt sind %3).")
                     .arg(name).arg(n).arg(spalte.Size);
        return {};
    }
    return vcl::SqlValue(c, text);
}

QString FremdeZeichen(vcl::TSQLConnection* c, const QString& tabelle, const QString& spalte, const QString& text) {
    QStringList zeichen;
    QSet<QString> gesehen;
    for (qsizetype i = 0; i < text.size() && zeichen.size() < 200; ++i) {
        if (text[i].unicode() < 0x80) continue;
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString z = text.mid(i, n);
        i += n - 1;
        if (!gesehen.contains(z)) {
            gesehen.insert(z);
            zeichen << z;
        }
    }
    if (zeichen.isEmpty() || !c) return {};
    vcl::TSQLQuery q(c);
    q.setSQL("SELECT CHARACTER_SET_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
             "AND TABLE_NAME = " + vcl::SqlValue(c, tabelle) + " AND COLUMN_NAME = " + vcl::SqlValue(c, spalte));
    if (!q.Open() || q.Eof()) return {};
    const QString satz = q.Field(0);
    q.Close();
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!name.match(satz).hasMatch() || satz.compare(QLatin1String("utf8mb4"), Qt::CaseInsensitive) == 0) return {};
    QStringList pruefen;
    for (const QString& z : zeichen) {
        const QString w = vcl::SqlValue(c, z);
        pruefen << "CONVERT(CONVERT(" + w + " USING " + satz + ") USING utf8mb4) COLLATE utf8mb4_bin = " + w;
    }
    q.setSQL("SELECT " + pruefen.join(", "));
    if (!q.Open() || q.Eof()) return {};
    QString fremd;
    for (int i = 0; i < zeichen.size(); ++i)
        if (q.Field(i) != QLatin1String("1")) fremd += zeichen[i];
    q.Close();
    return fremd.isEmpty() ? QString() : common::db::ZeichenMitCode(fremd);
}

namespace {

// The check a write broke, in words: a JSON column's value is no JSON; another
// check is named with its condition.
QString PruefregelText(vcl::TSQLConnection* c, const QString& tabelle, const QString& name, const QStringList& spalten) {
    // a column's own check is named "table.column"
    const QString spalte = name.startsWith(tabelle + u'.', Qt::CaseInsensitive) ? name.mid(tabelle.size() + 1) : QString();
    QString bedingung;
    if (c) {
        vcl::TSQLQuery q(c);
        q.setSQL("SELECT CHECK_CLAUSE FROM information_schema.CHECK_CONSTRAINTS WHERE CONSTRAINT_SCHEMA = DATABASE()"
                 " AND TABLE_NAME = " + vcl::SqlValue(c, tabelle) +
                 " AND CONSTRAINT_NAME = " + vcl::SqlValue(c, spalte.isEmpty() ? name : spalte));
        if (q.Open() && !q.Eof()) bedingung = q.Field(0);
        q.Close();
    }
    if (!spalte.isEmpty() && bedingung.startsWith(QLatin1String("json_valid("), Qt::CaseInsensitive))
        return "Der Wert für das Feld >" + spalte + "< ist kein gültiges JSON.";
    const QString wo = bedingung.isEmpty() ? QString() : " (" + bedingung + ")";
    if (!spalte.isEmpty() && (spalten.isEmpty() || spalten.contains(spalte, Qt::CaseInsensitive)))
        return "Der Wert für das Feld >" + spalte + "< erfüllt die Prüfregel des Feldes nicht" + wo + ".";
    return "Der Datensatz erfüllt die Prüfregel >" + name + "< der Tabelle nicht" + wo + ".";
}

}  // namespace

QString SpaltenTyp(vcl::TSQLConnection* c, const QString& tabelle, const QString& spalte) {
    if (!c) return {};
    vcl::TSQLQuery q(c);
    q.setSQL("SELECT COLUMN_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = " +
             vcl::SqlValue(c, tabelle) + " AND COLUMN_NAME = " + vcl::SqlValue(c, spalte));
    QString typ;
    if (q.Open() && !q.Eof()) typ = q.Field(0);
    q.Close();
    if (typ.compare(QLatin1String("longtext"), Qt::CaseInsensitive) != 0) return typ;
    // a MariaDB server keeps JSON as a long text under the column's own check json_valid(`name`)
    q.setSQL("SELECT COUNT(*) FROM information_schema.CHECK_CONSTRAINTS WHERE CONSTRAINT_SCHEMA = DATABASE()"
             " AND TABLE_NAME = " + vcl::SqlValue(c, tabelle) + " AND CONSTRAINT_NAME = " + vcl::SqlValue(c, spalte) +
             " AND CHECK_CLAUSE = " + vcl::SqlValue(c, "json_valid(" + vcl::SqlIdent(spalte) + ")"));
    const bool json = q.Open() && !q.Eof() && q.Field(0) != QLatin1String("0");
    q.Close();
    return json ? kJsonTyp : typ;
}

QString ListenTyp(vcl::TSQLConnection* c, const QString& tabelle, const QString& spalte) {
    const QString typ = SpaltenTyp(c, tabelle, spalte);
    const bool liste = typ.startsWith(QLatin1String("enum("), Qt::CaseInsensitive) ||
                       typ.startsWith(QLatin1String("set("), Qt::CaseInsensitive);
    return liste ? typ : QString();
}

namespace {

// The bytes a binary column's value typed as 0x and hex digits stands for; -1 for other text.
qsizetype HexBytes(const QString& wert) {
    static const QRegularExpression hex(QStringLiteral("^\\s*0[xX]([0-9A-Fa-f]*)\\s*$"));
    const QRegularExpressionMatch m = hex.match(wert);
    return m.hasMatch() ? m.capturedLength(1) / 2 : -1;
}

// A typed value inside a message: a long one shortened, its length as the server
// counts it (characters; bytes of a binary column).
QString WertKurz(const QString& wert, bool bytes) {
    constexpr qsizetype kMax = 80;
    if (wert.size() <= kMax) return wert;
    // never half a character beyond the 16-bit plane
    const qsizetype n = wert[kMax - 1].isHighSurrogate() ? kMax - 1 : kMax;
    const qsizetype b = bytes ? HexBytes(wert) : -1;
    return wert.left(n) + (b >= 0 ? QStringLiteral("… (%1 Bytes)").arg(b)
                                  : QStringLiteral("… (%1 Zeichen)").arg(ZeichenZahl(wert)));
}

// The length of `wert` against the limit of column `spalte` of `tabelle`, both as the
// server counts them: "(7 Zeichen, erlaubt sind 5)"; a long text's limit is in bytes
// of its character set. Empty when the value is not over the limit or it cannot be read.
QString UeberLaenge(vcl::TSQLConnection* c, const QString& tabelle, const QString& spalte, const QString& wert,
                    bool bytes) {
    if (!c) return {};
    vcl::TSQLQuery q(c);
    q.setSQL("SELECT DATA_TYPE, CHARACTER_MAXIMUM_LENGTH, CHARACTER_OCTET_LENGTH, CHARACTER_SET_NAME"
             " FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = " +
             vcl::SqlValue(c, tabelle) + " AND COLUMN_NAME = " + vcl::SqlValue(c, spalte));
    if (!q.Open() || q.Eof()) return {};
    const QString typ = q.Field(0).toLower(), satz = q.Field(3);
    const qint64 maxZeichen = q.Field(1).toLongLong(), maxBytes = q.Field(2).toLongLong();
    q.Close();
    if (bytes) {
        const qint64 n = HexBytes(wert);
        if (n < 0 || maxBytes <= 0 || n <= maxBytes) return {};
        return QStringLiteral("(%1 Bytes, erlaubt sind %2)").arg(n).arg(maxBytes);
    }
    const qint64 zeichen = ZeichenZahl(wert);
    if (typ.endsWith(QLatin1String("text"))) {
        static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9_]+$"));
        if (maxBytes <= 0 || !name.match(satz).hasMatch()) return {};
        q.setSQL("SELECT OCTET_LENGTH(CONVERT(" + vcl::SqlValue(c, wert) + " USING " + satz + "))");
        const qint64 n = q.Open() && !q.Eof() ? q.Field(0).toLongLong() : -1;
        q.Close();
        if (n <= maxBytes) return {};
        return QStringLiteral("(%1 Zeichen, %2 Bytes; das Feld fasst höchstens %3 Bytes)")
            .arg(zeichen)
            .arg(n)
            .arg(maxBytes);
    }
    if (maxZeichen <= 0 || zeichen <= maxZeichen) return {};
    return QStringLiteral("(%1 Zeichen, erlaubt sind %2)").arg(zeichen).arg(maxZeichen);
}

// The written columns of `tabelle` that hold spatial values (GEOMETRY, POINT, ...).
QStringList RaeumlicheSpalten(vcl::TSQLConnection* c, const QString& tabelle, const QStringList& spalten) {
    if (!c || spalten.isEmpty()) return {};
    QStringList namen;
    for (const QString& s : spalten) namen << vcl::SqlValue(c, s);
    vcl::TSQLQuery q(c);
    q.setSQL("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = " +
             vcl::SqlValue(c, tabelle) + " AND COLUMN_NAME IN (" + namen.join(u',') +
             ") AND DATA_TYPE IN ('geometry', 'point', 'linestring', 'polygon', 'multipoint', 'multilinestring',"
             " 'multipolygon', 'geometrycollection') ORDER BY ORDINAL_POSITION");
    QStringList raeumlich;
    if (q.Open())
        for (; !q.Eof(); q.Next()) raeumlich << q.Field(0);
    q.Close();
    return raeumlich;
}

// The kind of value a refusal "Incorrect <kind> value: ..." asks for, in German.
QString WertArt(const QString& meldung) {
    static const QRegularExpression art(QStringLiteral("Incorrect (\\w+) value"));
    const QString a = art.match(meldung).captured(1).toLower();
    if (a == QLatin1String("date")) return QStringLiteral("kein gültiges Datum");
    if (a == QLatin1String("time")) return QStringLiteral("keine gültige Zeit");
    if (a == QLatin1String("datetime") || a == QLatin1String("timestamp"))
        return QStringLiteral("kein gültiger Zeitpunkt (Datum und Zeit)");
    if (a == QLatin1String("integer") || a == QLatin1String("decimal") || a == QLatin1String("double"))
        return QStringLiteral("keine gültige Zahl");
    return QStringLiteral("kein gültiger Wert dieses Feldes");
}

}  // namespace

namespace {

// The index in `spalten` of the column `name` ("column" or "table.column"); the last
// of equal names; -1 when none.
qsizetype SpalteIndex(const QString& tabelle, QString name, const QStringList& spalten) {
    if (name.isEmpty()) return -1;
    if (name.startsWith(tabelle + u'.', Qt::CaseInsensitive)) name = name.mid(tabelle.size() + 1);
    qsizetype i = spalten.size() - 1;
    while (i >= 0 && spalten[i].compare(name, Qt::CaseInsensitive) != 0) --i;
    return i;
}

// The column a refusal names as `db`.`table`.`column`, 'column' or 'table.column'.
QString GenannteSpalte(const QString& meldung) {
    static const QRegularExpression spalteIn(
        QStringLiteral("(?:(?:for|in) column (?:`[^`]*`\\.`[^`]*`\\.)?|^(?:Fehler \\d+: )?(?:Column|Field) )[`']([^`']+)[`']"));
    return spalteIn.match(meldung).captured(1);
}

// 'g' in "The value specified for generated column 'g' in table 't' ..."
const QRegularExpression& GenerierteSpalte() {
    static const QRegularExpression generiert(QStringLiteral("generated column [`']([^`']+)[`']"));
    return generiert;
}

// "CONSTRAINT `t.c` failed for ..." (the check of column c) or "CONSTRAINT `name` failed ..."
const QRegularExpression& Pruefregel() {
    static const QRegularExpression regel(QStringLiteral("CONSTRAINT `([^`]+)` failed"));
    return regel;
}

}  // namespace

qsizetype WriteFehlerSpalte(const QString& tabelle, const QString& meldung, const QStringList& spalten) {
    if (const qsizetype i = SpalteIndex(tabelle, GenannteSpalte(meldung), spalten); i >= 0) return i;
    if (const qsizetype i = SpalteIndex(tabelle, GenerierteSpalte().match(meldung).captured(1), spalten); i >= 0)
        return i;
    // a check of the table's own is no column's
    const QString regel = Pruefregel().match(meldung).captured(1);
    return regel.startsWith(tabelle + u'.', Qt::CaseInsensitive) ? SpalteIndex(tabelle, regel, spalten) : -1;
}

QString WriteFehlerText(vcl::TSQLConnection* c, const QString& tabelle, unsigned nummer, const QString& meldung,
                        const QStringList& spalten, const QStringList& werte, const QList<bool>& bytes) {
    const QString server = "\r\rMeldung des Servers: " + meldung;
    if (const qsizetype i = SpalteIndex(tabelle, GenannteSpalte(meldung), spalten); i >= 0) {
        const QString feld = ">" + spalten[i] + "<";
        const QString wert = ">" + WertKurz(werte.value(i), bytes.value(i)) + "<";
        const auto zuLang = [&](const QString& laenge) {
            return "Der Wert für das Feld " + feld + " ist zu lang" + (laenge.isEmpty() ? QString() : " " + laenge) +
                   "." + server;
        };
        switch (nummer) {
            case 1366: {
                const QString fremd = FremdeZeichen(c, tabelle, spalten[i], werte.value(i));
                if (!fremd.isEmpty()) return "Das Feld " + feld + " kann diese Zeichen nicht speichern: " + fremd;
                // a long text cut inside a character is refused as an incorrect string
                if (meldung.contains(QLatin1String("Incorrect string value")))
                    if (const QString laenge = UeberLaenge(c, tabelle, spalten[i], werte.value(i), bytes.value(i));
                        !laenge.isEmpty())
                        return zuLang(laenge);
                return "Der Wert " + wert + " ist für das Feld " + feld + " " + WertArt(meldung) + "." + server;
            }
            case 1292:
            case 1367:
                return "Der Wert " + wert + " ist für das Feld " + feld + " " + WertArt(meldung) + "." + server;
            case 1406: return zuLang(UeberLaenge(c, tabelle, spalten[i], werte.value(i), bytes.value(i)));
            case 1264:
                return "Der Wert " + wert + " liegt außerhalb des Wertebereichs des Feldes " + feld + "." + server;
            case 1265: {
                const QString liste = ListenTyp(c, tabelle, spalten[i]);
                if (!liste.isEmpty())
                    return "Der Wert " + wert + " für das Feld " + feld + " ist kein Eintrag seiner Liste: " + liste +
                           server;
                return "Der Wert " + wert + " passt nicht in das Feld " + feld +
                       ": der Server würde ihn kürzen oder verändern." + server;
            }
            case 1048: return "Das Feld " + feld + " darf nicht NULL sein: es braucht einen Wert." + server;
            case 1364: return "Das Feld " + feld + " hat keinen Vorgabewert: es braucht einen Wert." + server;
            case 3140: return "Der Wert für das Feld " + feld + " ist kein gültiges JSON." + server;
            case 1143: return common::db::ServerGrundWorte(nummer, meldung) + server;
            default: return "Der Wert für das Feld " + feld + " wurde vom Server abgelehnt." + server;
        }
    }
    // a spatial value the server cannot read names no column: the written spatial columns are named
    if (nummer == 1416) {
        const QStringList raeumlich = RaeumlicheSpalten(c, tabelle, spalten);
        const QString felder = raeumlich.isEmpty() ? QStringLiteral("eines räumlichen Feldes")
                               : raeumlich.size() == 1 ? "für das Feld >" + raeumlich.first() + "<"
                                                       : "für eines der Felder >" + raeumlich.join("<, >") + "<";
        return "Der Wert " + felder +
               " ist kein gültiger räumlicher Wert (Geometrie): erwartet werden seine Bytes im Format des Servers"
               " (0x mit Hex-Ziffern)." + server;
    }
    if (const QRegularExpressionMatch g = GenerierteSpalte().match(meldung); nummer == 1906 && g.hasMatch())
        return "Das Feld >" + g.captured(1) + "< wird vom Server berechnet (generierte Spalte): " +
               "ein eingegebener Wert kann dort nicht gespeichert werden." + server;
    if (const QRegularExpressionMatch r = Pruefregel().match(meldung); nummer == 4025 && r.hasMatch())
        return PruefregelText(c, tabelle, r.captured(1), spalten) + server;
    // "Duplicate entry 'v' for key 'k'"
    static const QRegularExpression doppelt(QStringLiteral("Duplicate entry '(.*)' for key '([^']+)'"));
    if (const QRegularExpressionMatch d = doppelt.match(meldung); nummer == 1062 && d.hasMatch())
        return "Der Wert >" + WertKurz(d.captured(1), false) +
               "< steht schon in einem anderen Datensatz: der Schlüssel >" +
               d.captured(2) + "< der Tabelle lässt ihn nur einmal zu." + server;
    // "... FOREIGN KEY (`c`) REFERENCES `p` (`k`))"
    static const QRegularExpression fremd(QStringLiteral("FOREIGN KEY \\(`([^`]+)`.*\\) REFERENCES `([^`]+)`"));
    if (const QRegularExpressionMatch f = fremd.match(meldung); nummer == 1452 && f.hasMatch())
        return "Der Wert für das Feld >" + f.captured(1) + "< hat keinen passenden Datensatz in der Tabelle >" +
               f.captured(2) + "< (Fremdschlüssel)." + server;
    // a right the user lacks, a row other rows refer to, a trigger's refusal: in German words
    if (const QString worte = common::db::ServerGrundWorte(nummer, meldung); !worte.isEmpty()) return worte + server;
    return "Der Server hat das Schreiben abgelehnt." + server;
}

}  // namespace pelsamo
