/*
 * Draws the number of a new order from the acceptor's own number range and keeps the counter in a
 * file that the workstations share. The employee's record, found through an installed search
 * function, gives the range; the employee's name gives the key of the counter. The draw happens
 * under a file lock and reports its outcome as a value, which is then turned into a number, a
 * message or an exception. Without a usable range, or once it is used up, a number made from date
 * and time takes its place.
 */
#include "orders/orders/nummernpool.h"

#include <QApplication>

#include <stdexcept>

#include "common/dateipipe.h"
#include "common/zeitstempel.h"
#include "orders/app/hauptfenster.h"
#include "platform/inifile.h"
#include "platform/services.h"
#include "platform/textfile.h"

namespace kortavel {

namespace {

// The function-local static exists from the first call on, so the search can be installed at any
// point of program start.
std::function<QString(const QString&)>& mitarbeiterSuche() {
    static std::function<QString(const QString&)> suche;
    return suche;
}

// Arrow cursor while a box is open, the hourglass again afterwards.
int InfoBox(const QString& text) {
    // Restoring only a cursor that was there matters: otherwise the box would leave behind an
    // hourglass that nobody takes away.
    const bool warten = QApplication::overrideCursor() != nullptr;
    if (warten) QApplication::restoreOverrideCursor();
    int r = vcl::MsgBox(text, QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
    if (warten) QApplication::setOverrideCursor(Qt::WaitCursor);
    return r;
}

}  // namespace

// Text that is no whole number, such as "12a", and a value beyond 32 bits both give 0, like an
// empty field.
qint32 PoolZahl(const QString& text) {
    bool ok = false;
    const qint32 n = text.trimmed().toInt(&ok, 10);
    return ok ? n : 0;
}

PoolBereich PoolBereichAus(const QString& record) {
    PoolBereich b;
    if (record.isEmpty()) return b;
    b.von = PoolZahl(common::DateiPipe(common::kPipeLesen, 23, record));
    b.bis = PoolZahl(common::DateiPipe(common::kPipeLesen, 24, record));
    // The swap has to come before the zero test: with only a start of 500 entered, 500/0 becomes
    // 0/500 and then 1 to 500.
    if (b.bis < b.von) std::swap(b.von, b.bis);
    if (b.von == 0 && b.bis > 0) b.von = 1;
    return b;
}

// "Huber, Eva" becomes "Huber_Eva". Counters are stored under this form, so a changed rule would
// no longer find the existing ones.
QString PoolSchluessel(const QString& name) {
    QString k = name.trimmed();
    k.remove(QLatin1Char(','));
    // what a key line cannot hold: "=" ends the key, "[" and ";" open a section or a
    // comment, line breaks end the line; each becomes "_" like a blank
    for (QChar& c : k)
        if (c == u' ' || c == u'=' || c == u'[' || c == u']' || c == u';' || c.category() == QChar::Other_Control)
            c = u'_';
    return k;
}

QString PoolNummerText(qint64 nummer) {
    return QStringLiteral("%1").arg(nummer, 15, 10, QLatin1Char('0'));
}

// The caller decides what a missing or unreadable counter means by passing `vorgabe`.
qint64 PoolStandLesen(const QString& datei, const QString& schluessel, qint64 vorgabe) {
    vcl::TIniFile ini(datei);
    bool ok = false;
    const qint32 stand = ini.ReadString(kPoolSektion, schluessel, QString()).trimmed().toInt(&ok, 10);
    return ok ? stand : vorgabe;
}

// The counter holds the number issued last. For a range of 100 to 200 without an entry it starts
// at 99 and yields 100; at 200 the next would be 201, so the draw ends as exhausted and the file
// stays as it was.
PoolZug PoolNummerZiehen(const QString& datei, const QString& schluessel, PoolBereich bereich) {
    PoolZug zug;
    // read, increase and write under one lock, so two workstations never draw the same number
    vcl::SharedFileLock sperre(datei, 15000);
    if (!sperre.held()) {
        zug.fehler = sperre.error();
        return zug;
    }
    // no number issued yet: the range start is the first number
    qint64 stand = PoolStandLesen(datei, schluessel, qint64(bereich.von) - 1);
    // Kept as read, before any raising, for the message about an exhausted range.
    zug.stand = stand;
    // a range start raised above the counter takes effect
    if (stand < bereich.von) stand = qint64(bereich.von) - 1;
    ++stand;
    if (stand > bereich.bis) {
        zug.ergebnis = PoolZug::Erschoepft;
        return zug;
    }
    vcl::TIniFile ini(datei);
    ini.WriteInteger(kPoolSektion, schluessel, qint32(stand));
    // The number counts as issued only once the counter is written; otherwise the next draw could
    // hand it out again.
    if (!ini.UpdateFile()) {
        zug.fehler = ini.LastError();
        return zug;
    }
    zug.ergebnis = PoolZug::Vergeben;
    zug.nummer = stand;
    return zug;
}

void setMitarbeiterSuche(std::function<QString(const QString&)> suche) { mitarbeiterSuche() = std::move(suche); }

QString MitarbeiterSuchen(const QString& name) {
    const auto& suche = mitarbeiterSuche();
    // Calling an empty std::function would throw, so without a search the employee is simply not
    // found.
    return suche ? suche(name) : QString();
}

QString AuftragNummerKopie(bool nrLang) { return common::ZeitStempel(nrLang ? 11 : 10, QStringLiteral("!!")).trimmed(); }

QString AuftragNummerNeu(const NummerVorgaben& v) {
    if (!v.nrPool) return AuftragNummerKopie(v.nrLang);

    // The same field fills the acceptor of the new order, so the range belongs to the acceptor and
    // not to the logged-in user.
    const QString name = common::DateiPipe(common::kPipeLesen, 1, v.vorgabe, QStringLiteral("!!")).trimmed();
    const QString mitarbeiter = MitarbeiterSuchen(name);
    const PoolBereich bereich = PoolBereichAus(mitarbeiter);
    const QString schluessel = PoolSchluessel(name);
    const QString datei = vcl::findFileCaseInsensitive(v.konfigPfad, kPoolDatei);

    auto info = [&](qint64 stand) {
        return "Mitarbeiter \t: " + name + "\r" + "Nr.-Aktuell \t: " + QString::number(stand) + "\r" +
               "Nr.-Pool von\t: " + QString::number(bereich.von) + "\r" + "Nr.-Pool bis\t: " +
               QString::number(bereich.bis) + "\r";
    };

    // Read without the lock and for display only; the draw reads the counter again.
    const qint64 gelesen = PoolStandLesen(datei, schluessel, bereich.von);
    if (v.debug) vcl::MsgBox("Mit.-Daten  \t: " + mitarbeiter + "\r" + info(gelesen), QString());

    if (!bereich.vorhanden()) {
        InfoBox("Für den Mitarbeiter >" + name + "< ist kein Nummernpool vorhanden.\r" +
                "Diesen geben Sie in der Mitarbeiterverwaltung vor (Reiter 'Daten')\r\r" +
                "Es wird daher eine Nummer aus Datum und Uhrzeit ermittelt.\r\r" + info(gelesen));
        return AuftragNummerKopie(v.nrLang);
    }

    const PoolZug zug = PoolNummerZiehen(datei, schluessel, bereich);
    switch (zug.ergebnis) {
    case PoolZug::Vergeben:
        return PoolNummerText(zug.nummer);
    case PoolZug::Erschoepft:
        InfoBox(QStringLiteral("Ermittelte Auftragsnummer überschreitet Mitarbeiterpool!\r") +
                "Es wird daher eine Nummer aus Datum und Uhrzeit ermittelt.\r\r" + info(zug.stand));
        return AuftragNummerKopie(v.nrLang);
    case PoolZug::Fehler:
        break;
    }
    // A failed draw gives no substitute number: the exception ends the new-order command, which
    // shows its text.
    throw std::runtime_error(("Nummernpool konnte nicht fortgeschrieben werden: " + datei + "\r" + zug.fehler)
                                 .toStdString());
}

}  // namespace kortavel

// ---- The main window's settings ---------------------------------------------

namespace kortavel {

QString TForm1::AuftragNummerNeu() {
    NummerVorgaben v;
    v.nrPool = oNrPool;
    v.nrLang = oNrLang;
    v.debug = oDebug;
    v.vorgabe = zVorgabe;
    v.konfigPfad = zKonfigPfad;
    // The qualification is needed, since the plain name would find this member, which takes no
    // arguments.
    return kortavel::AuftragNummerNeu(v);
}

}  // namespace kortavel
