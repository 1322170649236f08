#include "orders/app/statuszahl.h"

#include <QPainter>
#include <QStyle>

#include <utility>

namespace kortavel {

namespace {

const QChar kAuslassung(0x2026);

// The caption split before its count: the status's name and the rest (": 148").
std::pair<QString, QString> NameUndZahl(const QString& text) {
    const qsizetype stelle = text.lastIndexOf(QStringLiteral(": "));
    if (stelle < 0) return {text, QString()};
    return {text.left(stelle), text.mid(stelle)};
}

}  // namespace

QSize StatusZahl::minimumSizeHint() const {
    QSize groesse = sizeHint();
    const auto [name, zahl] = NameUndZahl(text());
    if (zahl.isEmpty()) return groesse;
    const QFontMetrics fm = fontMetrics();
    const int rand = groesse.width() - fm.horizontalAdvance(text());
    // the name's first letter stays, with the whole count
    groesse.setWidth(qMin(groesse.width(), rand + fm.horizontalAdvance(name.left(2) + kAuslassung + zahl)));
    return groesse;
}

QString StatusZahl::Gezeigt() const {
    const QString ganz = text();
    const QFontMetrics fm = fontMetrics();
    const int breite = contentsRect().width();
    if (fm.horizontalAdvance(ganz) <= breite) return ganz;
    const auto [name, zahl] = NameUndZahl(ganz);
    // narrower than its least width (no layout gives it that): cut as any label
    if (zahl.isEmpty() || fm.horizontalAdvance(zahl) > breite) return fm.elidedText(ganz, Qt::ElideRight, breite);
    return fm.elidedText(name, Qt::ElideRight, breite - fm.horizontalAdvance(zahl)) + zahl;
}

void StatusZahl::paintEvent(QPaintEvent* e) {
    const QString gezeigt = Gezeigt();
    if (gezeigt == text()) {
        vcl::TLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    style()->drawItemText(&p, contentsRect(), int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), gezeigt, foregroundRole());
}

}  // namespace kortavel
