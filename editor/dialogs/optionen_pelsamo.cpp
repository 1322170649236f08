/*
 * Maps option numbers to members of the main window and moves values between them, their text form
 * and the option list. ZielVon holds the mapping once, as member pointers, and both reading and
 * applying go through it, so a new option needs only a case there. OptionSpeichernPelsamo runs the
 * whole path: check the input against its type, write the file, set the member, report whether a
 * restart is needed.
 */
#include "editor/dialogs/optionen_pelsamo.h"

#include "common/dateipipe.h"
#include "editor/app/hauptfenster.h"

namespace pelsamo {

namespace {

using common::OptionsArt;

// Flags read "-1" or any other non-zero number as true, "0" as false, and an
// empty text or one that is no number as true.
bool IstFlagAn(const QString& wert) {
    bool ok = false;
    const int n = wert.trimmed().toInt(&ok);
    return !ok || n != 0;
}

// ZielVon sets at most one of the three pointers; with none set, the number has no member.
struct PelsamoZiel {
    bool TForm1::*flag = nullptr;
    QString TForm1::*text = nullptr;
    int feld = 0;  // field of the pipe record `text` (0: the whole text)
    int TForm1::*zahl = nullptr;
};

PelsamoZiel ZielVon(int nummer) {
    PelsamoZiel z;
    switch (nummer) {
    case 1: z.flag = &TForm1::oKoordinaten; break;
    case 2: z.text = &TForm1::zExportPrg; break;
    case 3: z.zahl = &TForm1::iExportID; break;
    case 60: z.text = &TForm1::zBerichtePfad; break;
    case 61: z.text = &TForm1::zKonfigPfad; break;
    case 70: z.flag = &TForm1::oPasswortSchutz; break;
    case 71: z.flag = &TForm1::oStartMaxi; break;
    case 72: z.flag = &TForm1::oDBLaden; break;
    case 80: z.text = &TForm1::zSonderAscii; break;
    case 81: z.text = &TForm1::zFieldAscii; break;
    case 82: z.flag = &TForm1::oIndex1; break;
    default:
        // Each number stands for one field of a shared pipe record: 20 to 24 give fields 1 to 5,
        // and 30 to 33 give fields 1 to 4.
        if (nummer >= 20 && nummer <= 24) {
            z.text = &TForm1::zHTMLDaten;
            z.feld = nummer - 19;
        } else if (nummer >= 30 && nummer <= 33) {
            z.text = &TForm1::zAusdruck;
            z.feld = nummer - 29;
        }
    }
    return z;
}

}  // namespace

const common::OptionsTypen& OptionsTypenPelsamo() {
    static const common::OptionsTypen typen = {
        {1, {OptionsArt::Text}},     {2, {OptionsArt::Schalter}}, {3, {OptionsArt::Keine}},
        {4, {OptionsArt::Programm}}, {5, {OptionsArt::Ordner}},   {6, {OptionsArt::Zahlen}},
        {7, {OptionsArt::Frei}},
    };
    return typen;
}

QString OptionWertPelsamo(const TForm1& form, int nummer) {
    const PelsamoZiel z = ZielVon(nummer);
    if (z.flag) return common::OptionsSchalterText(form.*(z.flag));
    if (z.zahl) return QString::number(form.*(z.zahl));
    if (z.text) return z.feld ? common::DateiPipe(common::kPipeLesen, z.feld, form.*(z.text)) : form.*(z.text);
    return QString();
}

bool OptionAnwendenPelsamo(TForm1& form, int nummer, const QString& wert) {
    const PelsamoZiel z = ZielVon(nummer);
    if (z.flag) {
        form.*(z.flag) = IstFlagAn(wert);
    } else if (z.zahl) {
        bool ok = false;
        const int n = wert.trimmed().toInt(&ok);
        // Text that is no whole number sets 9 instead of keeping the old value.
        form.*(z.zahl) = ok ? n : 9;
    } else if (z.text) {
        QString& ziel = form.*(z.text);
        // Only the one field is replaced, so the options sharing this record keep theirs.
        ziel = z.feld ? common::DateiPipe(common::kPipeErsetzen, z.feld, ziel, wert) : wert;
    } else {
        return false;
    }
    return true;
}

OptionsErgebnisPelsamo OptionSpeichernPelsamo(common::OptionsListe& liste, const QString& datei, TForm1& form,
                                              int nummer, const QString& eingabe) {
    OptionsErgebnisPelsamo e;
    if (nummer <= 0) return e;
    const int i = liste.Suchen(nummer);
    common::OptionsZeile zeile;
    zeile.typ = 1;  // a number without line takes the value as text
    if (i >= 0) zeile = common::OptionsZeile::Lesen(liste.Zeile(i));
    QString wert;
    // A refused input returns here with angenommen false, before the file or the member is
    // touched.
    if (!common::OptionsWert(OptionsTypenPelsamo(), zeile, eingabe, wert)) return e;
    e.angenommen = true;
    // A number without a line is not added to the file; its member is still set below.
    if (i >= 0 && liste.WertSetzen(nummer, wert)) liste.Speichern(datei, &e.fehler);
    OptionAnwendenPelsamo(form, nummer, wert);
    e.neustart = OptionNeustartPelsamo(nummer);
    return e;
}

}  // namespace pelsamo
