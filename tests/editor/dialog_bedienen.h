#pragma once
// Using the record and field dialogs as a user does: double clicks on grids,
// typing into the input panel, waiting for the deferred start.

#include "platform/components.h"

#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace tk::test {

inline QPoint mitte(vcl::TStringGrid* g, int col, int row) {
    return g->visualRect(g->model()->index(row, col)).center();
}

inline void doppelklick(vcl::TStringGrid* g, int col, int row) {
    g->scrollTo(g->model()->index(row, col));
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, mitte(g, col, row));
}

// Types `text` key by key; a character without a key of its own comes as the text of a key press.
inline void tasten(QWidget* w, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Clicks the cell, opens the input panel with Return, replaces its text and confirms with Return.
inline void tippen(vcl::TStringGrid* g, vcl::TComboBox* eingabe, int col, int row, const QString& text) {
    g->scrollTo(g->model()->index(row, col));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, mitte(g, col, row));
    QTest::keyClick(g, Qt::Key_Return);
    ASSERT_TRUE(eingabe->isVisible()) << "no input panel opened";
    QLineEdit* zeile = eingabe->lineEdit();
    ASSERT_NE(zeile, nullptr);
    QTest::keyClick(zeile, Qt::Key_A, Qt::ControlModifier);
    tasten(zeile, text);
    QTest::keyClick(zeile, Qt::Key_Return);
    EXPECT_FALSE(eingabe->isVisible());
}

// The ink of cell (col, row) of `g` as the screen shows it: its darkest pixel (the
// fullest stroke of its text; grounds and frame lines are lighter).
inline QColor zellTinte(vcl::TStringGrid* g, int col, int row) {
    const QModelIndex i = g->model()->index(row, col);
    g->scrollTo(i);
    const QImage bild = g->viewport()->grab(g->visualRect(i)).toImage().convertToFormat(QImage::Format_RGB32);
    QRgb tinte = qRgb(255, 255, 255);
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb c = bild.pixel(x, y);
            if (qRed(c) + qGreen(c) + qBlue(c) < qRed(tinte) + qGreen(tinte) + qBlue(tinte)) tinte = c;
        }
    return QColor(tinte);
}

// A grid's NULL cell (col, nullZeile) is drawn apart from its cell holding the text
// "(NULL)" (col, textZeile): NULL in grey, no stroke of it darker than that grey;
// the text in its own colour, black or red, darker.
inline void nullApartGezeichnet(vcl::TStringGrid* g, int col, int nullZeile, int textZeile) {
    const auto summe = [](const QColor& c) { return c.red() + c.green() + c.blue(); };
    const QColor null = zellTinte(g, col, nullZeile), text = zellTinte(g, col, textZeile);
    EXPECT_GE(summe(null), 3 * 120) << null.name().toStdString();
    EXPECT_LT(summe(text), 3 * 120) << text.name().toStdString();
}

// Until the shown dialog's deferred start has run (its timer switches itself off).
inline void gestartet(vcl::TTimer* start) {
    ASSERT_TRUE(QTest::qWaitFor([start] { return !start->Enabled(); }, 60000)) << "start never ran";
}

// Keys of the menu reach the dialog only while it is the active window.
inline void aktiv(QWidget* d) {
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
}

}  // namespace tk::test
