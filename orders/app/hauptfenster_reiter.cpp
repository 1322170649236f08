// The main tabs: one colour per page, what a change of page takes over, the
// page keys the captions name, and the layout of the two panels beside each other.

#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <exception>

#include "orders/app/hauptfenster.h"
#include "orders/app/hauptfenster_statusleiste.h"
#include "orders/orders/abgelehnte_tasten.h"
#include "platform/services.h"
#include "platform/textherkunft.h"

namespace kortavel {

namespace {

// The text with its caret and selection: a new document would put the caret at
// the start, and the stamp and the next keys would land before the first line.
// The record of what was typed where comes along.
void AuftragsTextMitnehmen(const vcl::TRichEdit* von, vcl::TRichEdit* nach) {
    const QTextCursor quelle = von->textCursor();
    nach->setHtml(von->toHtml());
    vcl::TextHerkunft::Von(nach->document()).Uebernehmen(vcl::TextHerkunft::Von(von->document()));
    const int ende = qMax(0, nach->document()->characterCount() - 1);
    QTextCursor c(nach->document());
    c.setPosition(qMin(quelle.anchor(), ende));
    c.setPosition(qMin(quelle.position(), ende), QTextCursor::KeepAnchor);
    nach->setTextCursor(c);
}

}  // namespace

bool ListenFilterGesetzt(const QString& filterText) {
    return !filterText.isEmpty() && filterText != QStringLiteral("<kein Filter>");
}

ReiterBild ReiterZeichnen(int index, bool aktiv, bool frei, bool filter, bool eingang, int fensterFarbe) {
    // active colours per page: background, text
    static const int aktivFarben[8][2] = {
        {vcl::clFuchsia, vcl::clWhite}, {vcl::clBlue, vcl::clWhite}, {vcl::clGreen, vcl::clLime},
        {vcl::clYellow, vcl::clBlack},  {vcl::clAqua, vcl::clBlack}, {vcl::clTeal, vcl::clWhite},
        {vcl::clLime, vcl::clBlack},    {vcl::clPurple, vcl::clWhite}};
    ReiterBild b{fensterFarbe, vcl::clBlack};
    const bool eingangMarkiert = index == 6 && eingang;
    if (index >= 0 && index < 8 && (aktiv || eingangMarkiert)) {
        b = {aktivFarben[index][0], aktivFarben[index][1]};
        if (index == 0 && filter) b = {vcl::clRed, vcl::clWhite};
    } else if (index == 0 && filter) {
        b.hintergrund = vcl::clRed;
    } else if (index == 2) {
        b.schrift = vcl::clGray;
    }
    if (!frei && !eingangMarkiert) b = {vcl::RGB(238, 238, 238), vcl::clSilver};
    return b;
}

void TForm1::frm1_tabReiterDrawTab(int TabIndex, QPainter* Canvas, const QRect& Rect, bool Active) {
    try {
        vcl::TTabSheet* seite = frm1_tabReiter->Pages(TabIndex);
        if (!seite) return;
        const ReiterBild b = ReiterZeichnen(TabIndex, Active, seite->Enabled(), ListenFilterGesetzt(zFilterText),
                                            frm1_lblTab8->Visible(), vcl::clBtnFace);
        Canvas->fillRect(Rect, vcl::toQColor(b.hintergrund));
        Canvas->setPen(vcl::toQColor(b.schrift));
        QFont schrift("Arial");
        schrift.setPointSize(8);
        Canvas->setFont(schrift);
        Canvas->drawText(Rect, Qt::AlignCenter | Qt::TextSingleLine, seite->Caption());
        if (oDebug && Active)
            setCaption("TabIndex: " + QString::number(TabIndex) + "   Caption: " + seite->Caption());
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::frm1_tabReiterDrawTab()", vcl::mbOK);
    }
}

void TForm1::frm1_tabReiterChanging(QObject* Sender) {
    (void)Sender;
    frm1_tabReiter->Tag = m_reiterVorher;
}

void TForm1::frm1_tabReiterChange(QObject* Sender) {
    (void)Sender;
    try {
        const int alt = frm1_tabReiter->Tag;
        const int neu = frm1_tabReiter->ActivePageIndex();
        // an open field or date panel takes over its input first
        EingabenAbschliessen();
        vcl::TTabSheet* seite = frm1_tabReiter->Pages(neu);
        if (seite && !seite->Enabled() && alt >= 0) {
            frm1_tabReiter->setActivePageIndex(alt);
            return;
        }
        if (oDebug)
            vcl::MsgBox("Vorheriger Tab: " + QString::number(alt) + "\r\rNeuer Tab: " + QString::number(neu), zProgramm,
                        vcl::mbOK);
        if (neu != alt) AbgelehntHinweisSchliessen();
        // the pages of the order show the row clicked last, also when its timer has not yet come
        if (neu == 1 || neu == 2) ZeilenwechselAbschliessen();
        // the order text travels between the pages "Auftrag" and "Daten", formatting included
        if (alt == 2 && neu == 1) AuftragsTextMitnehmen(frm1_rtf3_Auftrag, frm1_rtf2_Auftrag);
        if (alt == 1 && neu == 2) AuftragsTextMitnehmen(frm1_rtf2_Auftrag, frm1_rtf3_Auftrag);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::frm1_tabReiterChange()", vcl::mbOK);
    }
}

namespace {

// A page key acts as a click on the tab: open inputs are taken over and the order
// text travels with the change.
void ReiterZeigen(TForm1& f, int seite) { f.frm1_tabReiter->setCurrentIndex(seite); }

}  // namespace

void TForm1::frm1_MenuBearbeiten_ReiterListeClick(QObject* Sender) {
    (void)Sender;
    if (frm1_lblEintragen->Visible()) return;
    ReiterZeigen(*this, 0);
    if (frm1_grd1_Liste->isEnabled() && frm1_grd1_Liste->isVisibleTo(this)) frm1_grd1_Liste->SetFocus();
}

void TForm1::frm1_MenuBearbeiten_ReiterDatenClick(QObject* Sender) {
    (void)Sender;
    ReiterZeigen(*this, 1);
}

void TForm1::frm1_MenuBearbeiten_ReiterEingabeClick(QObject* Sender) {
    (void)Sender;
    ReiterZeigen(*this, 2);
    if (frm1_rtf3_Auftrag->isEnabled() && frm1_rtf3_Auftrag->isVisibleTo(this)) frm1_rtf3_Auftrag->SetFocus();
}

void TForm1::frm1_MenuBearbeiten_ReiterTerminClick(QObject* Sender) {
    (void)Sender;
    if (frm1_lblEintragen->Visible()) return;
    ReiterZeigen(*this, 4);
}

void TForm1::frm1_tabReiterMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                                     int Y) {
    (void)Sender, (void)Button, (void)Shift;
    if (oDebug) setCaption(QString::number(X) + "/" + QString::number(Y));
}

void TForm1::frm1_panDatenResize(QObject* Sender) {
    (void)Sender;
    try {
        // the panel's controls follow its size through their layout; only the
        // order text row of the displayed order is sized here
        vcl::TStringGrid* grid = frm1_grdAuftrag;
        const int d = grid->DefaultRowHeight();
        const int n = grid->RowCount();
        if (n <= 21) return;
        int hoehe = d;
        if (oHoeheTxt && grid->height() > (n - 9) * d) hoehe = qMax(d, (n - 10) * d - 15);
        grid->setRowHeight(21, hoehe);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::frm1_panDatenResize()", vcl::mbOK);
    }
}

void TForm1::frm1_panReiterResize(QObject* Sender) {
    (void)Sender;
    // the page control and the controls of every page follow the panel through their layouts
    frm1_tabReiter->updateGeometry();
}

}  // namespace kortavel
