/*
 * Decides whether a user holds a right and handles the refusal. Sicherheit and SicherheitEditor
 * only translate the right's number into a string position and a list index; Pruefen then fetches
 * the rights string, has RechtGewaehrt judge it and, on refusal, shows the message if asked and
 * resets the cursor. The list source installed by setRechteListe serves only the wording of that
 * message, never the decision.
 */
#include "common/sicherheit.h"

#include "common/dateipipe.h"
#include "common/maincontext.h"
#include "platform/services.h"

#include <QApplication>
#include <exception>

namespace common {

namespace {

std::function<QStringList()>& Quelle() {
    static std::function<QStringList()> quelle;
    return quelle;
}

QString RechteDesBenutzers(const QString& rechte) {
    if (!rechte.isEmpty()) return rechte;
    MainContext* m = Main();
    // Without a main context the rights are empty, which RechtGewaehrt refuses.
    if (!m) return QString();
    return DateiPipe(kPipeLesen, 3, m->zBenutzerAktuell, QStringLiteral("!!"));
}

// The list item that names the right; a number the list does not hold is named
// like a right of an empty list.
QString RechtName(int recht, int index) {
    // The source is called anew for each message, so the names follow the list as it is then.
    const QStringList liste = Quelle() ? Quelle()() : QStringList();
    if (index >= 0 && index < liste.size()) return liste.at(index);
    return "<" + QString::number(recht) + " unbekannt?>";
}

// A caller may have set the hourglass before asking.
void NormalerCursor() {
    // Override cursors are stacked, so one restore could leave an earlier hourglass showing. The
    // cast also skips this when no QApplication exists.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    }
    vcl::ProcessMessages();
}

bool Pruefen(int modus, int recht, int position, int listenIndex, const QString& rechte) {
    try {
        if (RechtGewaehrt(RechteDesBenutzers(rechte), position)) return true;
        if (modus == 1) {
            vcl::MsgBox(QStringLiteral("Ihre Benutzerrechte sind nicht ausreichend für diese Funktion.") +
                            "\r\rDiese werden im Menü Eigenschaften -> Benutzerverwaltung eingestellt.\r\r" +
                            "Geprüftes Benutzerrecht: " + RechtName(recht, listenIndex),
                        QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
        }
        NormalerCursor();
        return false;
    } catch (const std::exception& e) {
        // A check that throws counts as a refusal, and this box appears whatever modus is.
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("Funktion Sicherheit()"), vcl::mbOK);
        return false;
    }
}

}  // namespace

void setRechteListe(std::function<QStringList()> quelle) { Quelle() = std::move(quelle); }

bool RechtGewaehrt(const QString& rechte, int position) {
    // Tested before the range, so the administrator passes even with a position outside the
    // string. With "0203", position 2 grants while 3 and 5 refuse.
    if (rechte.startsWith(u'1')) return true;
    if (position < 1 || position > rechte.size()) return false;
    const QChar c = rechte.at(position - 1);
    return c >= u'1' && c <= u'9';
}

// Right 3 is character 3 here and list item 2, counted from 0; in the editor it is character 4 and
// item 3.
bool Sicherheit(int modus, int recht, const QString& rechte) { return Pruefen(modus, recht, recht, recht - 1, rechte); }

bool SicherheitEditor(int modus, int recht, const QString& rechte, const QString& /*text*/) {
    return Pruefen(modus, recht, recht + 1, recht, rechte);
}

}  // namespace common
