/*
 * Finds the next occurrence of a text in a grid, list box or text field and makes the hit the
 * control's current position, from which the next call goes on. SuchenControl fills one Suche with
 * the text and options and hands it to the pass function for the kind of control. Grid and list
 * passes test row by row with Suche::passt, while a text field is searched in one piece. If the
 * first pass finds nothing, the user is asked before a second one starts from the top. Errors are
 * thrown inside and end as a message box in SuchenControl.
 */
#include "common/suchencontrol.h"

#include "common/dateipipe.h"
#include "common/db_protokoll.h"
#include "common/gridfunktionen.h"
#include "common/maincontext.h"
#include "common/namensform.h"
#include "common/pipefeld.h"
#include "common/wertweg.h"
#include "platform/components.h"
#include "platform/services.h"

#include <QPlainTextEdit>
#include <QTextEdit>

#include <stdexcept>
#include <vector>

namespace common {

namespace {

const QString kWeiter = QStringLiteral("Weiter...");
const QString kSuchen = QStringLiteral("Suchen");

// The field numbers of the column list, up to the first that is no number (at most 98).
std::vector<int> SuchSpalten(const QString& liste) {
    std::vector<int> nummern;
    for (int n = 1; n <= 98; ++n) {
        bool ok = false;
        const int nr = DateiPipe(common::kPipeLesen, n, liste, QStringLiteral("!!")).toInt(&ok);
        // A gap ends the list: the fields 3, 5, empty, 7 give only 3 and 5, and a 0 ends it just
        // as an empty field does.
        if (!ok || nr == 0) break;
        nummern.push_back(nr);
    }
    return nummern;
}

// Moves the main window's progress bar now and then and lets the window breathe.
class SuchFortschritt {
public:
    // Without a main context or bar the object stays idle, so the passes need no check of their
    // own.
    explicit SuchFortschritt(int anzahl) {
        MainContext* m = Main();
        if (!m) return;
        bar_ = m->frm1_proBalken;
        schritt_ = m->iProBalkenSchritt;
        if (bar_) {
            bar_->setMax(anzahl);
            bar_->setPosition(0);
        }
    }
    ~SuchFortschritt() {
        if (bar_) bar_->setPosition(0);
    }
    void zeile(int index) {
        // A step of 0 or less switches the display off. With a step of 50 the bar moves on every
        // 50th call only, as handling events for each row would slow the pass.
        if (!bar_ || schritt_ <= 0 || ++zaehler_ < schritt_) return;
        zaehler_ = 0;
        bar_->setPosition(index + 1);
        // Pending events are handled here, in the middle of a running pass.
        vcl::ProcessMessages();
    }

private:
    vcl::TProgressBar* bar_ = nullptr;
    int schritt_ = 0;
    int zaehler_ = 0;
};

struct Suche {
    // Already in lower case unless grossKlein is set; passt lowers only the candidate and relies
    // on this.
    QString text;
    bool grossKlein = false;
    std::vector<int> spalten;
    QString zuletzt;  // the last text compared
    bool debug = false;
    bool getragen = false;  // the grid's records hold carried values: compared as the grid shows them

    // Works on its own copy of the candidate, so blanking the excluded fields leaves the control's
    // content alone. The order matters: carried values are first turned into what the grid shows,
    // then the fields are replaced, then the case is folded.
    bool passt(QString kandidat) {
        if (getragen) kandidat = RecordAnzeige(kandidat);
        for (int n : spalten) kandidat = DateiPipe(common::kPipeErsetzen, n, kandidat, QStringLiteral("!!"));
        zuletzt = grossKlein ? kandidat : kandidat.toLower();
        // protected values: a hit inside a protected pair is none ("~" in a protected DEL)
        if (getragen) return PipeGeschuetztFinden(zuletzt, text) >= 0;
        if (zuletzt.contains(text)) return true;
        // a name the program wrote in its form ("&#321;ukasz") is found as typed ("Łukasz") too
        if (!kandidat.contains(QStringLiteral("&#"))) return false;
        // Decoded from the candidate before case folding. zuletzt keeps the undecoded text, so
        // that is what SuchenControl returns even for a hit found here.
        const QString lesbar = NameAusForm(kandidat);
        return lesbar != kandidat && (grossKlein ? lesbar : lesbar.toLower()).contains(text);
    }
};

// Rows [von, bis) of a grid; the hit row or -1.
int GitterDurchgang(vcl::TStringGrid* g, int von, int bis, bool versteckteAuslassen, Suche& s) {
    // The bar's range is the whole grid, not bis - von, so that position r + 1 is right in the
    // second pass too.
    SuchFortschritt fortschritt(g->RowCount());
    for (int r = von; r < bis; ++r) {
        fortschritt.zeile(r);
        if (versteckteAuslassen && g->RowHeights(r) == 0) continue;
        const QString zeile = g->Cells(0, r);
        const bool fund = s.passt(zeile);
        // Debug display for rows 0 to 2 only. It comes before the return so that a hit is shown as
        // well; iPos counts from 1, and 0 means not contained.
        if (s.debug && r < 3)
            vcl::MsgBox(QStringLiteral("zSuche= ") + s.text + QStringLiteral("\riPos= ") +
                            QString::number(s.zuletzt.indexOf(s.text) + 1) + QStringLiteral("\rStart iInd/Ende iMax: ") +
                            QString::number(von) + QLatin1Char('/') + QString::number(g->RowCount()) +
                            QStringLiteral("\r\rzData:\r") + zeile,
                        QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
        if (fund) return r;
    }
    return -1;
}

void GitterTreffer(vcl::TStringGrid* g, int r) {
    // A hidden row can be hit when hidden rows are not passed over; it gets the default height
    // back, or the hit would stay invisible.
    if (g->RowHeights(r) == 0) g->setRowHeight(r, g->DefaultRowHeight());
    // The current row is also the memory of the search: the next call starts at Row() + 1.
    g->setRow(r);
    g->setSelection({g->FixedCols(), r, g->ColCount() - 1, r});
    GridFunktionen(30, 0, QString(), g);
    g->setTopRow(r);
}

// Same contract as GitterDurchgang: items [von, bis), the hit index or -1. Items are compared as
// plain text, since only the grid case sets getragen.
int ListenDurchgang(vcl::TListBox* l, int von, int bis, Suche& s) {
    SuchFortschritt fortschritt(l->count());
    for (int i = von; i < bis; ++i) {
        fortschritt.zeile(i);
        if (s.passt(l->item(i)->text())) return i;
    }
    return -1;
}

// Memo and rich edit: the text from the caret on; the hit is selected.
template <class Edit>
bool TextDurchgang(Edit* e, bool vonAnfang, Suche& s) {
    const QString inhalt = e->toPlainText();
    QTextCursor c = e->textCursor();
    // the caret is where the selection (the last hit) starts; at the end it goes back to the top
    const int caret = c.selectionStart();
    int ab = caret;
    // After a hit at 10 the selection starts there and the search goes on at 11, so overlapping
    // hits are found: "aa" in "aaa" at 0, then at 1. A caret without a selection is itself a
    // possible hit position.
    if (vonAnfang || caret < 0 || caret >= inhalt.size())
        ab = 0;
    else if (c.hasSelection())
        ab = caret + 1;
    s.zuletzt = s.grossKlein ? inhalt : inhalt.toLower();
    const qsizetype fund = s.zuletzt.indexOf(s.text, ab);
    if (fund < 0) {
        // Back to the top without a selection, so the next call begins at 0 even if the user
        // declines to go on.
        c.setPosition(0);
        e->setTextCursor(c);
        return false;
    }
    c.setPosition(int(fund));
    // The anchor stays at the start of the hit and the caret moves to its end; this selection
    // tells the next call to step one past the start.
    c.setPosition(int(fund + s.text.size()), QTextCursor::KeepAnchor);
    e->setTextCursor(c);
    return true;
}

const QString kFrage =
    QStringLiteral("Ende der Daten/Liste ist erreicht.\r\rWollen Sie die Suche ab dem ersten Eintrag fortsetzen?");

bool WeiterAmAnfang() {
    return vcl::MsgBox(kFrage, QStringLiteral("Sicherheitsabfrage"), vcl::mbYesNo | vcl::mbIconQuestion) == vcl::idYes;
}

}  // namespace

// The result is the last text compared, whether it was a hit or not, so it does not tell if
// something was found. For a text field it is the whole content, in lower case unless grossKlein
// is set; after a refusal or an error it is empty.
QString SuchenControl(int art, int versteckte, const QString& suchText, const QString& spalten, QObject* control,
                      vcl::TButton* button, bool grossKlein,
                      const std::function<void(vcl::TStringGrid* grid, int row)>& gitterTreffer) {
    try {
        if (suchText.isEmpty() || suchText == QLatin1String("<Ihre Angabe>")) {
            vcl::MsgBox(QStringLiteral("Bitte geben Sie erst einen Suchbegriff an."), QString());
            return {};
        }
        if (!button) throw std::runtime_error("Kein Suchknopf angegeben");
        Suche s{
            grossKlein ? suchText : suchText.toLower(), grossKlein, SuchSpalten(spalten), {}, Main() && Main()->oDebug};
        db::Sanduhr sanduhr;
        vcl::ProcessMessages();
        // Set as soon as the end of the data was reached and the question shown, whatever the
        // answer; it decides the button's caption at the end.
        bool gefragt = false;

        switch (art) {
            case kSucheGitter: {
                auto* g = qobject_cast<vcl::TStringGrid*>(control);
                if (!g) throw std::runtime_error("Das Steuerelement ist keine Tabelle (StringGrid)");
                // rows are pipe records: a bar searched for stands in them as a value's bar does
                s.text = PipeWertGeschuetzt(s.text);
                s.getragen = WerteGetragen(g);
                // the title rows hold no data: a search starts from the first data row
                const int erste = g->FixedRows();
                // no marked row yet: from the first data row
                int start = g->currentIndex().isValid() ? g->Row() + 1 : erste;
                // With one title row and 10 rows in all, current row 4 gives the passes 5 to 9 and
                // then 1 to 4. Current row 9 would start at 10, so it begins at 1 without a
                // question.
                if (start >= g->RowCount()) start = erste;
                int treffer = GitterDurchgang(g, start, g->RowCount(), versteckte == 1, s);
                if (treffer < 0) {
                    gefragt = true;
                    // The hourglass goes off before the question, where the program waits for the
                    // user.
                    sanduhr.aus();
                    // Ends before start, which takes in the row that was current at the call: a
                    // single matching row is found again.
                    if (WeiterAmAnfang()) treffer = GitterDurchgang(g, erste, start, versteckte == 1, s);
                }
                if (treffer >= 0) {
                    GitterTreffer(g, treffer);
                    button->setCaption(kWeiter);
                    if (gitterTreffer) gitterTreffer(g, treffer);
                }
                break;
            }
            case kSucheListe: {
                auto* l = qobject_cast<vcl::TListBox*>(control);
                if (!l) throw std::runtime_error("Das Steuerelement ist keine Liste (ListBox)");
                int start = l->ItemIndex() + 1;
                // From the last item the search begins at 0 again without a question. In an empty
                // list both passes have nothing to walk.
                if (start >= l->count()) start = 0;
                int treffer = ListenDurchgang(l, start, l->count(), s);
                if (treffer < 0) {
                    gefragt = true;
                    sanduhr.aus();
                    if (WeiterAmAnfang()) treffer = ListenDurchgang(l, 0, start, s);
                }
                if (treffer >= 0) {
                    l->setItemIndex(treffer);
                    l->setTopIndex(treffer);
                    button->setCaption(kWeiter);
                }
                break;
            }
            case kSucheMemo:
            case kSucheRichEdit: {
                auto* memo = qobject_cast<QPlainTextEdit*>(control);
                auto* rich = qobject_cast<QTextEdit*>(control);
                // The cast has to fit the requested kind. Neither Qt class derives from the other,
                // so exactly one of the two pointers is set after this check.
                if ((art == kSucheMemo && !memo) || (art == kSucheRichEdit && !rich))
                    throw std::runtime_error("Das Steuerelement ist kein Textfeld");
                auto durchgang = [&](bool vonAnfang) {
                    return memo ? TextDurchgang(memo, vonAnfang, s) : TextDurchgang(rich, vonAnfang, s);
                };
                bool fund = durchgang(false);
                if (!fund) {
                    gefragt = true;
                    sanduhr.aus();
                    // Unlike the grid and list, this pass covers the whole text again, not just
                    // the part before the old caret.
                    if (WeiterAmAnfang()) fund = durchgang(true);
                }
                if (fund) button->setCaption(kWeiter);
                break;
            }
            default: throw std::runtime_error("Unbekannte Art der Suche");
        }
        // Overrides the "Weiter..." of a hit from the second pass, since the search has begun anew
        // from the top.
        if (gefragt) button->setCaption(kSuchen);
        vcl::ProcessMessages();
        return s.zuletzt;
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("Funktion SuchenControl()"), vcl::mbOK);
        return {};
    }
}

}  // namespace common
