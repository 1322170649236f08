#include "orders/orders/filter_eingabe.h"

#include <QLineEdit>

#include <memory>

#include "orders/orders/liste_funktionen.h"

namespace kortavel {

QString FilterEingabe(const QString& vorher, const QString& jetzt) {
    if (vorher != kKeinFilter || jetzt == kKeinFilter) return jetzt;
    if (jetzt.size() <= vorher.size()) return QString();
    // the inserted run lies between the common start and the common end
    qsizetype anfang = 0;
    while (anfang < vorher.size() && vorher[anfang] == jetzt[anfang]) ++anfang;
    qsizetype ende = 0;
    while (ende < vorher.size() - anfang && vorher[vorher.size() - 1 - ende] == jetzt[jetzt.size() - 1 - ende]) ++ende;
    return jetzt.mid(anfang, jetzt.size() - anfang - ende);
}

void FilterEingabeVerbinden(QLineEdit* edit, std::function<void()> anwenden) {
    if (!edit) return;
    // the text before and after the last change, whichever signal comes first
    struct Stand {
        QString davor, jetzt;
    };
    auto stand = std::make_shared<Stand>(Stand{edit->text(), edit->text()});
    QObject::connect(edit, &QLineEdit::textChanged, edit, [stand](const QString& t) {
        if (t == stand->jetzt) return;
        stand->davor = stand->jetzt;
        stand->jetzt = t;
    });
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, stand](const QString& t) {
        const QString alt = stand->jetzt == t ? stand->davor : stand->jetzt;
        const QString neu = FilterEingabe(alt, t);
        if (neu != t) edit->setText(neu);
    });
    QObject::connect(edit, &QLineEdit::returnPressed, edit, [anwenden = std::move(anwenden)] {
        if (anwenden) anwenden();
    });
}

}  // namespace kortavel
