// The export collector: one component into the export control file, its RTF
// companion, then the printer or the output stage.

#include "common/ausgabe.h"
#include "common/ausgabe_intern.h"
#include "common/db_protokoll.h"
#include "common/gridfunktionen.h"
#include "common/pipefeld.h"
#include "common/wertweg.h"

#include <QFileInfo>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/components.h"
#include "platform/gridzelle.h"
#include "platform/parallel.h"
#include "platform/rtfwriter.h"
#include "platform/services.h"

namespace common {

namespace {

using ausgabe::Fehler;

using ausgabe::PipeFeldSicht;
using ausgabe::ZeileAblegen;

// The field numbers of a column selection list, from item `ab` on; it ends at the first
// empty item, a non-number or -1, and holds at most `hoechstens` numbers.
std::vector<int> AuswahlLesen(const QString& liste, int ab, int hoechstens) {
    std::vector<int> out;
    for (int i = ab;; ++i) {
        const QStringView f = PipeFeldSicht(liste, i).trimmed();
        bool ok = false;
        const int n = f.toInt(&ok);
        if (f.isEmpty() || !ok || n == -1 || int(out.size()) >= hoechstens) break;
        out.push_back(n);
    }
    return out;
}

// The selected fields of a record, each value whole: its blanks, tabs and no-break
// spaces at the ends stay, as in a record written without a selection.
QString Auswaehlen(QStringView record, const std::vector<int>& felder) {
    QString out = QStringLiteral("|");
    for (int f : felder) {
        out += PipeFeldSicht(record, f);
        out += QLatin1Char('|');
    }
    return out;
}

QString Breiten(const vcl::TStringGrid* g) {
    QString out = QStringLiteral("|");
    for (int c = 0; c < g->ColCount(); ++c) out += QString::number(g->ColWidths(c)) + QLatin1Char('|');
    return out;
}

// The widths of the selected fields, in selection order: each field's column found
// through the grid's column order. A chosen field prints even where the grid hides it.
QString AuswahlBreiten(const vcl::TStringGrid* g, const std::vector<int>& felder) {
    const QString folge = SpaltenFolge(g);
    QString out = QStringLiteral("|");
    for (int f : felder) {
        int w = 0;
        for (int c = 0; c < g->ColCount(); ++c)
            if (SpaltenFeld(folge, c) == f) {
                w = g->ColWidths(c);
                break;
            }
        out += QString::number(w > 0 ? w : g->DefaultColWidth()) + QLatin1Char('|');
    }
    return out;
}

vcl::TStringGrid* Gitter(QObject* k) {
    auto* g = qobject_cast<vcl::TStringGrid*>(k);
    if (!g) Fehler(QStringLiteral("Exportieren: die Komponente ist keine Tabelle."));
    return g;
}

// Writes one export file on a thread of its own; waiting reports its failure.
class DateiBegleiter {
public:
    ~DateiBegleiter() {
        if (faden_.joinable()) faden_.join();
    }
    void starten(const QString& pfad, std::function<bool(QString* fehler)> schreiben) {
        faden_ = std::thread([this, pfad, schreiben = std::move(schreiben)] {
            if (!schreiben(&fehler_))
                fehler_ = QStringLiteral("Exportieren: ") + pfad + QStringLiteral("\r") + fehler_;
            else
                fehler_.clear();
        });
    }
    void warten() {
        if (faden_.joinable()) faden_.join();
        if (!fehler_.isEmpty()) Fehler(fehler_);
    }

private:
    std::thread faden_;
    QString fehler_;
};

// What the output stage makes of a grid's rows, written straight from the grid: for
// targets 1 and 11 the separated text (separator 0: the records as stored), for target
// 30 the export file with its control line and the HTML page, for target 40 the export
// file; the RTF companion beside them; then the file is opened or handed over.
struct GitterStrom {
    const vcl::StringGridModel& daten;
    QString kopf;
    std::vector<int> zeilen;
    int spalten = 1;
    int trenner = 0;
    bool getragen = false;  // the editor's carried values
};

QString GitterSchreiben(AusgabePolitik& p, int ziel, int selektor, const QString& titel, const QString& datei,
                        const GitterStrom& s, const QString& txt, const QString& rtf) {
    QStringList vorne{s.kopf};  // read by the threads: never changed after they start
    if (ziel == 30)
        vorne.prepend(QStringLiteral("Kopfzeile: ja    Rahmen: ja    Spalten: ") + QString::number(s.spalten) +
                      QStringLiteral("    Stil:"));
    const bool begleiter = ziel != 30 || p.htmlBegleitdateien;
    DateiBegleiter rtfFaden;
    if (begleiter)
        rtfFaden.starten(rtf, [&s, &vorne, rtf](QString* f) {
            return ausgabe::RtfAusGitter(rtf, vorne, s.daten, s.zeilen, s.getragen, f);
        });
    if (p.druckWiederholen) p.druckWiederholen(QString(), false);
    p.htmlDaten = HtmlDatenNormal(p.htmlDaten);
    // no message run while the threads read the grid
    QString fehler, zielDatei;
    bool ok = true;
    if (ziel == 30) {
        DateiBegleiter txtFaden;
        if (begleiter)
            txtFaden.starten(txt, [&s, &vorne, txt](QString* f) {
                return ausgabe::AbgelegtAusGitter(txt, vorne, s.daten, s.zeilen, false, s.getragen, f);
            });
        zielDatei = ausgabe::StufenHtmlName(p, selektor, datei);
        ok = ausgabe::HtmlAusGitter(zielDatei, p, titel, s.kopf, s.spalten, s.daten, s.zeilen, s.getragen, &fehler);
        txtFaden.warten();
    } else if (ziel == 40) {
        zielDatei = txt;
        ok = ausgabe::AbgelegtAusGitter(txt, vorne, s.daten, s.zeilen, false, s.getragen, &fehler);
    } else if (s.trenner == 0) {
        // the stage leaves out a first line that reads like a control line
        const QStringList kopfZeile =
            s.kopf.contains(QStringLiteral("Spalten: ")) ? QStringList() : QStringList{s.kopf};
        zielDatei = txt;
        ok = ausgabe::AbgelegtAusGitter(txt, kopfZeile, s.daten, s.zeilen, true, s.getragen, &fehler);
    } else {
        zielDatei = txt;
        ok = ausgabe::GetrenntAusGitter(txt, s.kopf, s.daten, s.zeilen, char(s.trenner), s.getragen, &fehler);
    }
    if (!ok) {
        ausgabe::FehlerBox(zielDatei + QStringLiteral("\r") + fehler, QStringLiteral("FunktionAllgemein: Exportieren"));
        rtfFaden.warten();
        return kErgebnisFehler;
    }
    rtfFaden.warten();
    vcl::ProcessMessages();
    if (ziel == 1)
        ExportProgrammStarten(p, txt);  // a missing program has been named; the file stands
    else if (ziel == 40)
        ausgabe::DokumentUebergeben(p, selektor, datei, txt);
    else
        AusgabeZeigen(zielDatei);
    vcl::ProcessMessages();
    return txt;
}

}  // namespace

QString ExportierenKern(AusgabePolitik& p, int art, int ziel, int extra, const QString& titel, const QString& datei,
                        QObject* komponente) {
    try {
        if (p.rechtExport && !p.rechtExport()) return QString();

        QString name = datei, auswahl;
        if (name.contains(QLatin1Char('|'))) {
            auswahl = name;
            name.clear();
        }
        const bool rtfName = HatEndung(name, QStringLiteral(".rtf"));
        if (!name.isEmpty() && (!rtfName || p.rtfNameMussExistieren) && !QFileInfo::exists(name)) {
            vcl::MsgBox(QStringLiteral("Exportieren - Datei nicht gefunden!?\r\r=> ") + name, p.nichtGefundenCaption,
                        vcl::mbOK | p.nichtGefundenFlags);
            return kErgebnisDateiFehlt;
        }
        if (name.isEmpty()) name = ExportDatei(p.tempPfad, QStringLiteral("Export.txt"));
        QString txt = name, rtf;
        if (rtfName) {
            rtf = name;
            txt = EndungErsetzen(name, QStringLiteral(".txt"));
        } else {
            rtf = EndungErsetzen(name, QStringLiteral(".rtf"));
        }

        db::Sanduhr sanduhr;
        vcl::ProcessMessages();

        // A grid's rows go straight from the grid into the files of targets 1, 11, 30 and
        // 40 (the rows are never all held as texts): the output stage's work done here.
        const int stromSelektor = p.extraIstSelektor ? extra : 0;
        const int stromTrenner = ziel == 1 || ziel == 11 ? ausgabe::StufenTrenner(p, ziel, stromSelektor) : 0;
        const bool stromMoeglich = art == kArtGridPipe && (ziel == 1 || ziel == 11 || ziel == 30 || ziel == 40) &&
                                   !p.debug && auswahl.isEmpty() && stromTrenner >= 0 && stromTrenner < 0x80 &&
                                   stromTrenner != '\r' && stromTrenner != '\n' &&
                                   ausgabe::StufenTextName(p, stromSelektor, datei) == txt;
        std::optional<GitterStrom> strom;

        QStringList zeilen;
        QString breiten;
        bool kopf = false;
        int spalten = 1;       // columns of the HTML control line
        int druckSpalten = -1; // columns of the print control line (-1: as the HTML line)
        bool gesammelt = true; // kind 99 collects nothing: the caller wrote the file
        // a grid says whether it holds the editor's carried values; nothing is guessed from them
        const bool getragen = WerteGetragen(komponente);
        Werte werte = Werte::Roh;
        switch (art) {
            case kArtGridPipe: {
                vcl::TStringGrid* g = Gitter(komponente);
                if (getragen) werte = Werte::Getragen;
                breiten = Breiten(g);
                QString k = g->Cells(0, 0);
                const qsizetype pipe = k.indexOf(QLatin1Char('|'));
                if (pipe > 0) k = k.mid(pipe);
                const bool nummern = p.nummerSpalte && p.nummerSpalte(komponente);
                if (nummern) k = QStringLiteral("|Nr.") + k;
                if (p.debug)
                    vcl::MsgBox(QStringLiteral("Kopfdaten zKopf:\r") + k + QStringLiteral("\r\rParameter IDs zPara:\r=> ") +
                                    auswahl,
                                p.debugCaption, p.debugFlags);
                const std::vector<int> felder =
                    auswahl.isEmpty() ? std::vector<int>() : AuswahlLesen(auswahl, p.auswahlAb, g->ColCount());
                const bool mitAuswahl = !auswahl.isEmpty();
                if (mitAuswahl) {
                    k = Auswaehlen(k, felder);
                    // the print gets the chosen columns, each as wide as the grid shows it
                    breiten = AuswahlBreiten(g, felder);
                    druckSpalten = int(felder.size());
                }
                // a grid of carried values has the record's fields as its columns, behind the
                // number column the export leaves out: the header says how many
                const int gitterSpalten = getragen ? qMax(1, int(k.count(QLatin1Char('|'))) - 1) : g->ColCount();
                std::vector<int> quellen;  // the rows written, hidden ones left out when asked
                quellen.reserve(size_t(g->RowCount()));
                for (int r = 1; r < g->RowCount(); ++r)
                    if (!p.versteckteAuslassen || g->RowHeights(r) > 0) quellen.push_back(r);
                const vcl::StringGridModel* daten = g->model();
                // a row the program writes otherwise than it stands in the grid
                const auto gezeigt = [&p, komponente, daten, getragen](int r, QString& zeile) {
                    if (!p.zeileGezeigt || getragen) return false;
                    const QByteArrayView b = daten->cellBytes(0, r);
                    if (vcl::ZelleBreit(b) ? !vcl::ZelleText(b).contains(QStringLiteral("&#"))
                                           : !b.contains(QByteArrayView("&#")))
                        return false;
                    const QString roh = daten->cell(0, r);
                    zeile = p.zeileGezeigt(komponente, roh);
                    return zeile != roh;
                };
                bool umgeschrieben = false;
                if (p.zeileGezeigt && !getragen) {
                    QString z;
                    for (const int r : quellen)
                        if ((umgeschrieben = gezeigt(r, z))) break;
                }
                if (stromMoeglich && !nummern && !umgeschrieben) {
                    strom.emplace(GitterStrom{*g->model(), k, std::move(quellen), gitterSpalten, stromTrenner, getragen});
                    break;
                }
                zeilen.reserve(qsizetype(quellen.size()) + 1);
                zeilen << k;
                zeilen.resize(qsizetype(quellen.size()) + 1);
                // each row becomes a text of its own: decoded on all cores
                QString* ziel = zeilen.data() + 1;
                vcl::ParallelBereiche(
                    int(quellen.size()),
                    [&](int von, int bis, int) {
                        QString puffer;
                        for (int i = von; i < bis; ++i) {
                            const int r = quellen[size_t(i)];
                            if (nummern) {
                                // the number stands in front, as the grid shows it
                                const QString z = u'|' + QString::number(r) + daten->cell(0, r).trimmed();
                                ziel[i] = ZeileAblegen(mitAuswahl ? Auswaehlen(z, felder) : z, werte);
                                continue;
                            }
                            QString anders;
                            if (umgeschrieben && gezeigt(r, anders)) {
                                ziel[i] = ZeileAblegen(mitAuswahl ? Auswaehlen(anders, felder) : anders, werte);
                                continue;
                            }
                            ziel[i] = ZeileAblegen(mitAuswahl ? Auswaehlen(daten->cellView(0, r, puffer), felder)
                                                              : daten->cell(0, r),
                                                   werte);
                        }
                    },
                    4096);
                const bool zeileGeschrieben = !quellen.empty();
                spalten = gitterSpalten;
                if (mitAuswahl && p.htmlSpaltenAusAuswahl && zeileGeschrieben) spalten = int(felder.size());
                kopf = true;
                break;
            }
            case kArtGridPaar: {
                vcl::TStringGrid* g = Gitter(komponente);
                if (getragen) werte = Werte::Getragen;
                breiten = Breiten(g);
                const QString titelRec = g->Cells(0, 0);
                QString wertRec = g->Cells(1, 0);
                if (p.zeileGezeigt && !getragen && wertRec.contains(QStringLiteral("&#")))
                    wertRec = p.zeileGezeigt(komponente, wertRec);
                for (int i = 1; i <= g->RowCount(); ++i) {
                    QString z = QStringLiteral("|");
                    z += PipeFeldSicht(titelRec, i).trimmed();
                    z += QLatin1Char('|');
                    // the value whole, as a record's values are written
                    z += PipeFeldSicht(wertRec, i);
                    z += QLatin1Char('|');
                    zeilen << ZeileAblegen(z, werte);
                }
                spalten = 2;  // title and value
                break;
            }
            case kArtGridZellen:
            case kArtGridAlle: {
                vcl::TStringGrid* g = Gitter(komponente);
                breiten = Breiten(g);
                // a cell's bars protected, so that each cell stays one field of the row; carried
                // values are protected already
                werte = getragen ? Werte::Getragen : Werte::Geschuetzt;
                auto zeile = [g, getragen](int r) {
                    QString z = QStringLiteral("|");
                    for (int c = 0; c < g->ColCount(); ++c)
                        z += (getragen ? g->Cells(c, r) : PipeWertGeschuetzt(g->Cells(c, r))) + QLatin1Char('|');
                    return z;
                };
                zeilen << zeile(0);
                for (int r = 1; r < g->RowCount(); ++r) {
                    if (art == kArtGridZellen && p.versteckteAuslassen && g->RowHeights(r) == 0) continue;
                    zeilen << ZeileAblegen(zeile(r), werte);
                }
                spalten = g->ColCount();
                kopf = true;
                break;
            }
            case kArtDateiListe:
            case kArtListe:
            case kArtCheckListe: {
                auto* l = qobject_cast<vcl::TListBox*>(komponente);
                if (!l) Fehler(QStringLiteral("Exportieren: die Komponente ist keine Liste."));
                if (extra == 30 || extra == 100) zeilen << QStringLiteral("Spalten: 1   Kopfzeile: nein   Rahmen: nein");
                zeilen << l->Items();
                break;
            }
            case kArtMemo: {
                auto* m = qobject_cast<vcl::TMemo*>(komponente);
                if (!m) Fehler(QStringLiteral("Exportieren: die Komponente ist kein Textfeld."));
                zeilen = m->Lines();
                break;
            }
            case kArtRichRtf:
            case kArtRichText: {
                auto* r = qobject_cast<vcl::TRichEdit*>(komponente);
                if (!r) Fehler(QStringLiteral("Exportieren: die Komponente ist kein Textfeld."));
                QString fehler;
                if (art == kArtRichRtf && !vcl::SaveRichEditAsRtf(r, rtf, &fehler))
                    Fehler(QStringLiteral("Exportieren: ") + rtf + QStringLiteral("\r") + fehler);
                zeilen = r->Lines();
                break;
            }
            default:
                gesammelt = false;
                break;
        }

        if (strom) return GitterSchreiben(p, ziel, stromSelektor, titel, datei, *strom, txt, rtf);

        if (ziel == 30) {
            if (art == kArtGridPipe || art == kArtGridPaar || art == kArtGridZellen || art == kArtGridAlle)
                zeilen.prepend(QStringLiteral("Kopfzeile: ja    Rahmen: ja    Spalten: ") + QString::number(spalten) +
                               QStringLiteral("    Stil:"));
            else if (art == kArtDateiListe)
                zeilen.prepend(QStringLiteral("Kopfzeile: nein    Rahmen: ja    Spalten: 1    Stil:"));
        }

        // Targets 1 and 11 write the text file converted: the plain write is left to them.
        const bool stufeSchreibt = (ziel == 1 || ziel == 11) && !zeilen.isEmpty() &&
                                   ausgabe::StufenTextName(p, p.extraIstSelektor ? extra : 0, datei) == txt;
        QString fehler;
        const bool mitDateien = ziel != 30 || p.htmlBegleitdateien;
        if (gesammelt) {
            // targets 2 and 20 show the file itself: protected values stand whole, quoted where
            // needed; carried values leave the program so in every file
            QStringList lesbar;
            if (ziel == 2 || ziel == 20 || werte == Werte::Getragen) {
                lesbar.reserve(zeilen.size());
                for (const QString& z : std::as_const(zeilen)) lesbar << ausgabe::RecordLesbar(z, werte);
            }
            if (!stufeSchreibt && mitDateien &&
                !ausgabe::ZeilenSchreiben(txt, lesbar.isEmpty() ? zeilen : lesbar, &fehler))
                Fehler(QStringLiteral("Exportieren: ") + txt + QStringLiteral("\r") + fehler);
        } else if (!ausgabe::ZeilenLesen(txt, zeilen)) {
            zeilen.clear();
        }

        // The RTF companion (a rich edit of kind 4 wrote its own, kind 0 makes none) is
        // written beside the rest of the work; it is complete before the export returns.
        DateiBegleiter begleiter;
        bool stufeFehlschlag = false;
        if (mitDateien && art != kArtRichText && art != kArtRichRtf && (gesammelt || QFileInfo::exists(txt)))
            begleiter.starten(rtf, [rtf, zeilen, werte](QString* f) { return ausgabe::RtfSchreiben(rtf, zeilen, werte, f); });

        if (ziel == 0) {
            if (p.druckPfad) {
                // The control line names the column count first, so the printer keeps the
                // columns and removes the line; the header stands once above the rows.
                QString steuer;
                if (kopf) steuer += QStringLiteral("Kopf: ja  ");
                if (art != kArtRichText && art != kArtMemo && art != kArtRichRtf) steuer += QStringLiteral("Rahmen: ja  ");
                if (!breiten.isEmpty()) steuer += QStringLiteral("Breiten: ") + breiten + QStringLiteral("  ");
                if (!steuer.isEmpty()) {
                    const int n = druckSpalten >= 0 ? druckSpalten : spalten;
                    zeilen.prepend(QStringLiteral("Spalten: ") + QString::number(n).leftJustified(3) +
                                   QStringLiteral("  ") + steuer);
                    if (!ausgabe::ZeilenSchreiben(txt, zeilen, &fehler))
                        Fehler(QStringLiteral("Exportieren: ") + txt + QStringLiteral("\r") + fehler);
                }
                // only a print that was made can be repeated: a cancelled one (or one that
                // failed) has overwritten the print file, so nothing is left to repeat
                const bool gedruckt = DruckenKern(p, 1, txt);
                if (p.druckWiederholen) p.druckWiederholen(gedruckt ? titel : QString(), gedruckt);
            }
        } else {
            if (p.druckWiederholen) p.druckWiederholen(QString(), false);
            vcl::ProcessMessages();
            // the word processor gets the RTF whole
            if (ziel == 40) begleiter.warten();
            if (!p.extraIstSelektor || ziel > 0) {
                const int selektor = p.extraIstSelektor ? extra : 0;
                // the stage has shown its failure; the export is not reported as done
                stufeFehlschlag =
                    ExportausgabeKern(p, ziel, selektor, titel, datei, &zeilen, txt, werte) == kErgebnisFehler;
            }
        }
        begleiter.warten();
        vcl::ProcessMessages();
        return stufeFehlschlag ? kErgebnisFehler : txt;
    } catch (const std::exception& e) {
        ausgabe::FehlerBox(QString::fromStdString(e.what()), QStringLiteral("FunktionAllgemein: Exportieren"));
        return kErgebnisFehler;
    }
}

}  // namespace common
