// The device list and the one-device view: navigation, full reload, sorting by
// a title click, the list options, drawing, the page tabs and the exports.
#include <QApplication>
#include <QPainter>

#include <exception>

#include "common/pipefeld.h"
#include "common/dateipipe.h"
#include "common/db_protokoll.h"
#include "common/db_zwei.h"
#include "common/gridfunktionen.h"
#include "common/hilfe.h"
#include "common/zeitstempel.h"
#include "orders/app/ausnahme_meldung.h"
#include "orders/app/hauptfenster.h"
#include "orders/reports/exportieren.h"
#include "orders/reports/geraetefenster.h"
#include "orders/reports/geraetefenster_zeichnen.h"

namespace kortavel {

namespace {

// Draws the device list and the view of one device, moves between devices, reloads and sorts the
// list, and passes both grids to the export. A list row keeps its whole record as one string in
// column 0, and the drawing code cuts the wanted field out of it for each cell. The one-device
// view works from a copy of such a string, so navigation only has to copy one cell and repaint.
// Callers put a number into the Tag of frm5_btn4_Aktuell and then call its click handler, which
// works out the new position and keeps it in the Tag of frm5_lbl4_Index.
const QColor kWeiss(255, 255, 255), kSchwarz(0, 0, 0), kHellgruen(238, 255, 238), kHimmelblau(166, 202, 240),
    kHellblau(221, 238, 255), kHellgrau(239, 239, 239), kBlassgrau(238, 238, 238), kMittelgrau(176, 176, 176),
    kGrau(128, 128, 128), kDunkelgrau(80, 80, 80), kGruen(0, 128, 0), kMaroon(128, 0, 0), kNavy(0, 0, 128),
    kBlau(0, 0, 255), kRot(255, 0, 0), kPurpur(128, 0, 128), kLime(0, 255, 0), kGelb(255, 255, 0);

}  // namespace

// Decides text and colours of one list cell without painting, from the field number counted from 1
// and the row. The title row 0 does not come through here.
GeraeteZelle GeraeteListenZelle(int feld, int zeile, const QString& wert, bool zeilenFarben) {
    GeraeteZelle z{wert.trimmed(), QString(), kSchwarz, kWeiss};
    switch (feld) {
        case 1: z.schrift = kGruen; break;
        case 4:
        case 5:
        case 6: z.schrift = kMaroon; break;
        case 7:
        case 21: z.schrift = kGrau; break;
        case 8: z.schrift = kNavy; break;
        case 9: z.schrift = kBlau; break;
        case 20: z.schrift = kPurpur; break;
        default: break;
    }
    // Splits an addition in parentheses off so that it can be drawn in its own colour: "Pumpe
    // (alt)" becomes the text "Pumpe" plus two blanks and the addition "(alt)".
    if (feld == 2 && z.text.contains(QStringLiteral(" ("))) {
        const qsizetype klammer = z.text.indexOf(u'(');
        z.zusatz = z.text.mid(klammer).trimmed();
        // The two blanks are the visible gap, because the addition is drawn directly behind the
        // measured width of this text.
        z.text = z.text.left(klammer).trimmed() + QStringLiteral("  ");
    }
    // With row colours on, rows 1, 3, 5 and so on turn grey. The list option behind oZeilenGr
    // controls this.
    if (zeilenFarben && zeile % 2 == 1) z.fuellung = kHellgrau;
    return z;
}

// The counterpart for the one-device view. The value is not trimmed here, so a mark in field 20
// counts only if it is the very first character.
GeraeteZelle GeraeteWertZelle(int feld, const QString& wert) {
    GeraeteZelle z{wert, QString(), kSchwarz, kWeiss};
    switch (feld) {
        case 7:
        case 22: z.schrift = kGrau; break;
        case 8:
            z.schrift = kNavy;
            z.fuellung = kHellblau;
            break;
        case 9:
            if (wert.contains(QStringLiteral("[Geräteport]"))) {
                z.schrift = kGruen;
                z.fuellung = kHellgruen;
            } else {
                z.schrift = kBlau;
                z.fuellung = kHellblau;
            }
            break;
        case 21: z.schrift = kPurpur; break;
        case 20:
            // marks in the first character, taken in this order: the later one wins
            if (z.text.startsWith(u'!')) {
                // Each mark is cut off before the next test, so marks can be chained: "!*defekt"
                // first turns red, then loses the star and ends as "defekt" on lime. In "*!defekt"
                // only the star goes, and the exclamation mark stays in the text.
                z.text.remove(0, 1);
                z.schrift = kWeiss;
                z.fuellung = kRot;
            }
            if (z.text.startsWith(u'*')) {
                z.text.remove(0, 1);
                // The text colour has to be set back to black, since a preceding "!" has already
                // made it white.
                z.schrift = kSchwarz;
                z.fuellung = kLime;
            }
            if (z.text.startsWith(u'#')) {
                z.text.remove(0, 1);
                z.schrift = kSchwarz;
                z.fuellung = kGelb;
            }
            break;
        default: break;
    }
    return z;
}

// Turns a navigation number and the old position into a new position from 1 to anzahl, or 0 for an
// empty list. Numbers not listed in the switch keep the old position but still pass the range
// checks.
int GeraeteIndex(int tag, int index, int anzahl, int aktuelleZeile) {
    switch (tag) {
        case 0:
        case 1: index = 1; break;
        case 2: --index; break;
        case 3: ++index; break;
        case 4: index = anzahl; break;
        case 5: index = aktuelleZeile; break;
        default: break;
    }
    // Moving past either end wraps round. With 5 devices, back from 1 gives 0 and so 5, and next
    // from 5 gives 6 and so 1. A current row of 0, the title row, also leads to the last device.
    if (index <= 0) index = anzahl;
    if (index > anzahl) index = 1;
    return anzahl > 0 ? index : 0;
}

void TForm5::frm5_btn4_AktuellClick(QObject*) {
    try {
        const int tag = frm5_btn4_Aktuell->takeTag();
        // Row 0 holds the titles, so the number of devices is one less than the number of rows. A
        // grid without rows gives -1, which the position and the caption both treat as none.
        const int anzahl = frm5_grd5_Liste->RowCount() - 1;
        const int index = GeraeteIndex(tag, frm5_lbl4_Index->Tag, anzahl, frm5_grd5_Liste->Row());
        // Copies the complete record string into the top cell of the value column. With no device
        // the cell is emptied, which blanks the old values.
        frm5_grd4_Daten->setCell(1, 0, index > 0 ? frm5_grd5_Liste->Cells(0, index) : QString());
        frm5_lbl4_Index->setCaption(QString::number(index) + QStringLiteral(" von ") + QString::number(std::max(anzahl, 0)));
        // Remembered as the starting point for the next step back or forward.
        frm5_lbl4_Index->Tag = index;
        for (vcl::TImage* b : {frm5_img4_IndexFirst, frm5_img4_IndexBack, frm5_img4_IndexNext, frm5_img4_IndexLast})
            b->setVisible(anzahl > 0);
        // All rows of the view are drawn from the strings in row 0, so a changed record affects
        // the whole grid.
        frm5_grd4_Daten->Repaint();
    } catch (const std::exception& e) {
        AusnahmeMeldung(e, "TForm5::frm5_btn4_AktuellClick()");
    }
}

// The four arrow handlers differ only in the Tag. It must be set before the call, because the
// handler reads it to choose the direction.
void TForm5::frm5_img4_IndexFirstClick(QObject*) {
    frm5_btn4_Aktuell->Tag = 1;
    frm5_btn4_AktuellClick(frm5_btn4_Aktuell);
}
void TForm5::frm5_img4_IndexBackClick(QObject*) {
    frm5_btn4_Aktuell->Tag = 2;
    frm5_btn4_AktuellClick(frm5_btn4_Aktuell);
}
void TForm5::frm5_img4_IndexNextClick(QObject*) {
    frm5_btn4_Aktuell->Tag = 3;
    frm5_btn4_AktuellClick(frm5_btn4_Aktuell);
}
void TForm5::frm5_img4_IndexLastClick(QObject*) {
    frm5_btn4_Aktuell->Tag = 4;
    frm5_btn4_AktuellClick(frm5_btn4_Aktuell);
}
// Shows the device selected in the list: Tag 5 takes the list's current row as the position.
void TForm5::frm5_img5_DatenClick(QObject*) {
    frm5_tabReiter->setActivePageIndex(3);
    frm5_btn4_Aktuell->Tag = 5;
    frm5_btn4_AktuellClick(frm5_btn4_Aktuell);
}

void TForm5::frm5_btn5_AktuellClick(QObject*) {
    try {
        frm5_chk5_ListeOpts->hide();
        if (!oLinkAktiv) {
            NichtAktivMelden();
            return;
        }
        common::db::Sanduhr sanduhr;
        // The result goes straight into oLinkAktiv, the flag that is checked at the start of this
        // method and that colours the first two tabs.
        oLinkAktiv = common::DB_BankZweiDirekt(11, zLinkParameter, QStringLiteral("SELECT * FROM geraete"),
                                               QStringLiteral("geraete"), frm5_grd5_Liste, frm5_rtf2_Status,
                                               frm5_stbStatus, frm5_lb1_DBDaten);
        // Ended before the loss of the connection is reported, so the hourglass does not stay on
        // during that message.
        sanduhr.aus();
        if (!oLinkAktiv) VerbindungVerloren();
        // Runs after a failed load too, so that the counter, the arrows and the record shown
        // follow what the list now holds.
        frm5_btn4_AktuellClick(frm5_btn4_Aktuell);
    } catch (const std::exception& e) {
        AusnahmeMeldung(e, "TForm5::frm5_btn5_AktuellClick()");
    }
}

// Sorts by the clicked title. A first click on a column sorts it with the flag oSortAbwaerts off,
// and further clicks on the same column flip the flag.
void TForm5::frm5_grd5_ListeMouseUp(QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y) {
    try {
        if (Button != Qt::LeftButton) return;
        int spalte = -1, zeile = -1;
        if (!frm5_grd5_Liste->MouseToCell(X, Y, spalte, zeile)) return;
        if (Form1->oDebug)
            setCaption(common::ZeitStempel(1) + QStringLiteral(" Führe Mausklick aus in Spalte: ") +
                       QString::number(spalte + 1) + QStringLiteral("  Vorherige Spalte iSortR5: ") +
                       QString::number(iSortR5));
        // Clicks on device rows do not sort. The release that belongs to a double click is dropped
        // as well, as it would flip the direction once more.
        if (zeile > 0 || frm5_grd5_Liste->DoubleClickRelease()) return;
        const QRect zelle = frm5_grd5_Liste->CellRect(spalte, 0);
        // near a border the click belonged to a column resize
        if (X < zelle.left() + 4 || X > zelle.right() - 4) {
            frm5_grd5_Liste->Repaint();
            return;
        }
        const int feld = spalte + 1;
        if (feld == iSortR5) {
            oSortAbwaerts = !oSortAbwaerts;
        } else {
            iSortR5 = feld;
            oSortAbwaerts = false;
        }
        common::GridFunktionen(20, feld, oSortAbwaerts ? QStringLiteral("-1") : QStringLiteral("0"), frm5_grd5_Liste);
        frm5_btn4_Aktuell->Tag = 5;
        frm5_btn4_AktuellClick(frm5_btn4_Aktuell);
        // Without devices there is only the title row, and row 1 could not be selected.
        if (frm5_grd5_Liste->RowCount() > 1) frm5_grd5_Liste->setRow(1);
        frm5_grd5_Liste->Repaint();
    } catch (const std::exception& e) {
        AusnahmeMeldung(e, "TForm5::frm5_grdDatenMouseUp()");
    }
}

void TForm5::frm5_img5_OptionenClick(QObject*) { frm5_chk5_ListeOpts->setVisible(!frm5_chk5_ListeOpts->Visible()); }

// Works in both directions, depending on the Tag: 99 fills the boxes from the stored flags, 0
// takes the user's ticks over into the flags and redraws the list. Other values do nothing.
void TForm5::frm5_chk5_ListeOptsClickCheck(QObject*) {
    const int tag = frm5_chk5_ListeOpts->takeTag();
    if (tag == 99) {
        frm5_chk5_ListeOpts->setHeader(0, true);
        frm5_chk5_ListeOpts->setChecked(1, oRahmenZ);
        frm5_chk5_ListeOpts->setChecked(2, oRahmenS);
        frm5_chk5_ListeOpts->setChecked(3, oZeilenGr);
        return;
    }
    if (tag != 0) return;
    // Item 0 is the heading, so the options begin at 1, in the same order as when the boxes are
    // filled.
    oRahmenZ = frm5_chk5_ListeOpts->Checked(1);
    oRahmenS = frm5_chk5_ListeOpts->Checked(2);
    oZeilenGr = frm5_chk5_ListeOpts->Checked(3);
    frm5_grd5_Liste->Repaint();
}

void TForm5::frm5_grd5_ListeDrawCell(int ACol, int ARow, QPainter* p, const QRect& rect, bool selected) {
    try {
        if (rect.width() <= 0 || rect.height() <= 0) return;
        const int feld = ACol + 1;
        const bool titel = ARow == 0;
        GeraeteZelle z;
        if (titel) {
            // The titles are stored like a record, as one string in cell (0, 0), so they are split
            // by the same field number as the data.
            z = {common::FeldRoh(frm5_grd5_Liste->Cells(0, 0), feld).trimmed(), QString(), kSchwarz, kHellgruen};
            if (Form1->oDebug) z.text = QString::number(ACol) + u'/' + QString::number(feld) + QStringLiteral(": ") + z.text;
        } else {
            z = GeraeteListenZelle(feld, ARow, common::FeldRoh(frm5_grd5_Liste->Cells(0, ARow), feld), oZeilenGr);
        }
        p->save();
        p->setFont(QFont(QStringLiteral("Arial"), 8));
        p->fillRect(rect, z.fuellung);
        const QRect text = rect.adjusted(1, 0, -2, 0);
        p->setPen(z.schrift);
        const QString gezeigt = u' ' + z.text;
        p->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, gezeigt);
        if (!z.zusatz.isEmpty()) {
            p->setPen(kMittelgrau);
            // Starts the addition where the main text ends. The width is measured with the
            // painter's current font, so the font must be set before this.
            p->drawText(text.adjusted(p->fontMetrics().horizontalAdvance(gezeigt), 0, 0, 0),
                        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, z.zusatz);
        }
        p->setPen(kHimmelblau);
        // The title row gets its lines regardless of the options, which switch them for the device
        // rows only.
        if (oRahmenZ || titel) p->drawLine(rect.bottomLeft(), rect.bottomRight());
        if (oRahmenS || titel) {
            const int x = titel ? rect.right() - 1 : rect.right();
            p->drawLine(x, rect.top(), x, rect.bottom());
        }
        if (selected && !titel) {
            // One pixel smaller in width and height, because drawRect with a thin pen paints one
            // pixel beyond the rectangle's size. The frame would otherwise reach into the
            // neighbouring cells.
            p->setPen(kBlau);
            p->drawRect(rect.adjusted(0, 0, -1, -1));
        }
        // Marks the sorted column with a frame and a picture, red with 21 while oSortAbwaerts is
        // set, otherwise blue with 20.
        if (titel && feld == iSortR5) {
            p->setPen(oSortAbwaerts ? kRot : kBlau);
            const QRect rahmen = rect.adjusted(1, 1, -2, -2);
            p->drawRect(rahmen);
            if (Form1->frm1_imgSymboleS) {
                const QPixmap bild = Form1->frm1_imgSymboleS->GetBitmap(oSortAbwaerts ? 21 : 20);
                // The picture is square and follows the title height: a row of 20 pixels gives 17.
                // The lower limit of 1 keeps the size positive in very low rows.
                const int h = std::max(frm5_grd5_Liste->RowHeights(0) - 3, 1);
                if (!bild.isNull()) p->drawPixmap(QRect(rahmen.right() - 15, rect.top() + 1, h, h), bild);
            }
        }
        p->restore();
    } catch (const std::exception& e) {
        AusnahmeMeldung(e, "TForm5::frm5_grd5_ListeDrawCell()");
    }
}

// Shows the record turned on its side, one field per row: row 0 is field 1, row 7 is field 8. The
// cell text is cut from the string at the top of its column, titles in column 0 and the record in
// column 1.
void TForm5::frm5_grd4_DatenDrawCell(int ACol, int ARow, QPainter* p, const QRect& rect, bool) {
    try {
        const int feld = ARow + 1;
        GeraeteZelle z;
        QRect zelle = rect;
        // Row 0 is drawn as a heading in both columns, so field 1 of the device appears there in
        // red and skips the value colours.
        const bool wert = ACol == 1 && ARow >= 1;
        if (wert) {
            z = GeraeteWertZelle(feld, common::FeldRoh(frm5_grd4_Daten->Cells(1, 0), feld));
        } else {
            z = {u' ' + common::FeldRoh(frm5_grd4_Daten->Cells(ACol, 0), feld).trimmed(), QString(), kDunkelgrau,
                 kHellgruen};
            if (Form1->oDebug) z.text = u' ' + QString::number(feld) + QStringLiteral(" =>") + z.text;
            if (ARow == 0) {
                z.schrift = kRot;
            } else if (feld == 8) {
                z.schrift = kNavy;
                z.fuellung = kHellblau;
            } else if (feld == 9) {
                z.schrift = kBlau;
                z.fuellung = kHellblau;
            }
        }
        // Comes last so that a disabled grid overrides the colours chosen above, including those
        // of marked values.
        if (!frm5_grd4_Daten->isEnabled()) {
            z.schrift = kGrau;
            z.fuellung = kHellgruen;
        }
        p->save();
        p->setFont(QFont(QStringLiteral("Arial"), 8));
        p->fillRect(zelle, z.fuellung);
        p->setPen(z.schrift);
        // Keeps long values from running into the next cell. The restore at the end lifts the
        // clipping again.
        p->setClipRect(zelle);
        p->drawText(zelle.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, z.text);
        if (!wert) {
            p->setPen(kGruen);
            p->drawLine(zelle.bottomLeft(), zelle.bottomRight());
            p->drawLine(zelle.topRight(), zelle.bottomRight());
        }
        p->restore();
    } catch (const std::exception& e) {
        AusnahmeMeldung(e, "TForm5::frm5_grd4_DatenDrawCell()");
    }
}

void TForm5::frm5_tabReiterDrawTab(int Index, QPainter* p, const QRect& rect, bool) {
    try {
        // One picture number per page, in page order. The index check before drawing must match
        // the number of entries here.
        static const int bilder[] = {114, 90, 123, 124, 11};
        p->save();
        p->fillRect(rect, isEnabled() ? QApplication::palette().window().color() : kBlassgrau);
        QColor schrift = kNavy;
        switch (Index) {
            case 0: schrift = kBlau; break;
            case 1: schrift = kGrau; break;
            case 2: schrift = kRot; break;
            case 3:
            case 4: schrift = kGruen; break;
            default: break;
        }
        // While the link is inactive, the first two tabs turn red with white text, painted over
        // the normal background.
        if (!oLinkAktiv && (Index == 0 || Index == 1)) {
            p->fillRect(rect, kRot);
            schrift = kWeiss;
        }
        if (Index >= 0 && Index < 5 && Form1->frm1_imgSymbole)
            // the main list's pictures are larger than a tab: drawn into 16 x 16
            p->drawPixmap(QRect(rect.left() + 5, rect.top() + (rect.height() - 16) / 2, 16, 16),
                          Form1->frm1_imgSymbole->GetBitmap(bilder[Index]));
        p->setPen(schrift);
        p->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
        // The picture takes the pixels from 5 to 20, so the text area begins at 22. The "&" is
        // removed because it only marks the shortcut key and would be drawn as a character.
        p->drawText(rect.adjusted(22, 3, -5, 0), Qt::AlignCenter | Qt::TextSingleLine,
                    frm5_tabReiter->Pages(Index) ? frm5_tabReiter->Pages(Index)->Caption().remove(u'&') : QString());
        p->restore();
    } catch (const std::exception& e) {
        AusnahmeMeldung(e, "TForm5::frm5_tabReiterDrawTab()");
    }
}

// In the four export handlers the first number goes with the grid, 2 for the one-device view and 1
// for the list. The second separates the plain export, 1, from HTML, 30.
void TForm5::frm5_img4_ExportClick(QObject*) {
    Exportieren(2, 1, 0, QStringLiteral("Aktuelle Gerätedaten"), QString(), frm5_grd4_Daten);
}
void TForm5::frm5_img4_HTMLClick(QObject*) {
    Exportieren(2, 30, 0, QStringLiteral("Aktuelle Gerätedaten"), QString(), frm5_grd4_Daten);
}
void TForm5::frm5_img5_ExportClick(QObject*) {
    Exportieren(1, 1, 0, QStringLiteral("Aktuelle Geräteliste"), QString(), frm5_grd5_Liste);
}
void TForm5::frm5_img5_HTMLClick(QObject*) {
    Exportieren(1, 30, 0, QStringLiteral("Aktuelle Geräteliste"), QString(), frm5_grd5_Liste);
}
void TForm5::frm5_img4_HilfeClick(QObject*) {
    common::HilfeFunktion(1, 0, QStringLiteral("Dialog Tavrin_Quendra - Ergebnis"));
}
void TForm5::frm5_img5_HilfeClick(QObject*) {
    common::HilfeFunktion(1, 0, QStringLiteral("Dialog Tavrin_Quendra - Liste"));
}

}  // namespace kortavel
