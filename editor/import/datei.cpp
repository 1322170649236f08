#include "editor/import/datei.h"

#include "platform/codec.h"

#include <QFile>
#include <QSet>
#include <QStringDecoder>

namespace pelsamo::import {

TextDatei TextLesen(const QString& pfad) {
    TextDatei d;
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return d;
    const QByteArray bytes = f.readAll();
    d.ok = true;
    d.text = vcl::fromAnsiOrUtf8(bytes);
    // the codec says UTF-8 by dropping the BOM or by decoding multibyte sequences:
    // either way the text is shorter than the bytes
    d.utf8 = d.text.size() != bytes.size();
    return d;
}

QStringList Zeilen(const QString& text) {
    QStringList z;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != '\r' && c != '\n') continue;
        z << text.mid(start, i - start);
        if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < n) z << text.mid(start);
    return z;
}

QList<Satz> SaetzeLesen(const QString& text, QChar trenn) {
    QList<Satz> saetze;
    SatzLeser leser(text, trenn);
    Satz s;
    while (leser.Naechster(s)) saetze << s;
    return saetze;
}

bool SatzLeser::Naechster(Satz& s) {
    const QString& text = text_;
    const QChar trenn = trenn_;
    const qsizetype n = text.size();
    qsizetype& i = i_;
    int& zeile = zeile_;
    if (i >= n) return false;
    s = Satz();
    {
        s.zeile = zeile;
        QString feld;
        bool ende = false;
        bool imFeld = false;  // something has been read for the current record
        while (!ende) {
            // one field
            feld.clear();
            // blanks in front of an opening quote do not count
            qsizetype q = i;
            while (q < n && text[q] == ' ') ++q;
            if (q < n && text[q] == '"') i = q;
            if (i < n && text[i] == '"') {
                ++i;
                bool zu = false;
                while (i < n) {
                    const QChar c = text[i];
                    if (c == '"') {
                        if (i + 1 < n && text[i + 1] == '"') {
                            feld += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        zu = true;
                        break;
                    }
                    if (c == '\n' || (c == '\r' && !(i + 1 < n && text[i + 1] == '\n'))) ++zeile;
                    feld += c;
                    ++i;
                }
                if (!zu) s.offen = true;
                // text behind the closing quote up to the separator belongs to the field, blanks alone do not
                const qsizetype a = i;
                while (i < n && text[i] != trenn && text[i] != '\r' && text[i] != '\n') ++i;
                const QString rest = text.mid(a, i - a);
                if (!rest.trimmed().isEmpty()) feld += rest;
                imFeld = true;
            } else {
                const qsizetype a = i;
                while (i < n && text[i] != trenn && text[i] != '\r' && text[i] != '\n') ++i;
                feld = text.mid(a, i - a).trimmed();
                if (i > a) imFeld = true;
            }
            s.felder << feld;
            if (i < n && text[i] == trenn) {
                ++i;
                imFeld = true;
                continue;
            }
            // end of line or of text
            if (i < n && text[i] == '\r') ++i;
            if (i < n && text[i] == '\n') ++i;
            ++zeile;
            ende = true;
        }
        s.leer = !imFeld;
        if (trenn == '|' && s.felder.size() >= 2) {
            if (s.felder.first().isEmpty()) s.felder.removeFirst();
            if (s.felder.size() >= 2 && s.felder.last().isEmpty()) s.felder.removeLast();
        }
    }
    return true;
}

QChar TrennzeichenErkennen(const QString& ersteZeile) {
    for (const QChar c : {QChar('\t'), QChar('|'), QChar(';'), QChar(',')})
        if (ersteZeile.contains(c)) return c;
    return QChar();
}

QString SpaltenName(const QString& titel) {
    static const QList<QPair<QString, QString>> tafel = {
        {" ", "_"},  {"ö", "oe"}, {"ä", "ae"}, {"ü", "ue"}, {"Ö", "OE"}, {"Ä", "AE"},
        {"Ü", "UE"}, {"ß", "ss"}, {"`", ""},   {"´", ""},   {"/", ""},
    };
    QString s = titel.trimmed();
    for (const auto& [alt, neu] : tafel) s.replace(alt, neu);
    return s.trimmed();
}

QStringList SpaltenNamen(const QStringList& titel, int n) {
    QStringList namen;
    for (int k = 1; k <= n; ++k) {
        const QString name = k <= titel.size() ? SpaltenName(titel[k - 1]) : QString();
        namen << (name.isEmpty() ? "Feld_" + QString::number(k) : name);
    }
    return namen;
}

QString DoppelterName(const QStringList& namen) {
    QSet<QString> gesehen;
    for (const QString& n : namen) {
        const QString k = n.toLower();
        if (gesehen.contains(k)) return n;
        gesehen.insert(k);
    }
    return QString();
}

}  // namespace pelsamo::import
