#pragma once
// The states an input's own undo and redo can return to, each with what a program
// keeps of it (`Stand`, holding the input's `text`), found by the input's undo level
// (the number of steps it can undo), never by comparing texts: two states showing
// the same text may stand for different characters. A state that cannot be found
// again (the input's history ran out, or outlived what is kept) is not given back.

#include <QList>
#include <QString>

#include <utility>

namespace vcl {

template <typename Stand>
class UndoStaende {
public:
    const Stand& Jetzt() const { return jetzt_; }
    // The undo level of the present state (-1 where the input tells none).
    int Stufe() const { return stufe_; }

    // A state set from elsewhere: the earlier ones are forgotten (as the input forgets them).
    void Setzen(Stand stand, int stufe) {
        jetzt_ = std::move(stand);
        stufe_ = stufe;
        zurueck_.clear();
        vor_.clear();
    }
    // A change the input made at level `stufe`, `aendern` turning the present state into
    // the new one. A change that does not raise the level joins the step before (the
    // input merged it): undone with it, so the state before stays the one to go back to.
    template <typename F>
    void Aendern(int stufe, F&& aendern) {
        Schritt(stufe);
        std::forward<F>(aendern)(jetzt_);
    }
    // A step of the input at level `stufe` that changed nothing the state holds (a colour
    // alone): undo still returns past it.
    void Schritt(int stufe) {
        if (stufe < 0 || stufe != stufe_) {
            zurueck_.append({jetzt_, stufe_});
            Kuerzen(zurueck_);
        }
        vor_.clear();
        stufe_ = stufe;
    }
    // The input's undo, and its redo, went to level `stufe` showing `text`. False (and
    // nothing kept to go to) when that state is not kept; the caller sets the present one.
    bool Zurueck(int stufe, const QString& text) { return Springen(zurueck_, vor_, stufe, text); }
    bool Vor(int stufe, const QString& text) { return Springen(vor_, zurueck_, stufe, text); }

private:
    struct Eintrag {
        Stand stand;
        int stufe = -1;
    };

    // From `von` onto `nach` until the state the input went to, which becomes the present one.
    bool Springen(QList<Eintrag>& von, QList<Eintrag>& nach, int stufe, const QString& text) {
        // the input's step may hold several changes (keys typed on, one Delete after
        // another): the state it returns to is the one of its level; an input that tells
        // no level returns to the latest state of its text (a line edit's step that passes
        // its start text again returns to the later of the two)
        qsizetype i = von.size() - 1;
        while (i >= 0 && (stufe >= 0 ? von[i].stufe != stufe : von[i].stand.text != text)) --i;
        if (i < 0 || von[i].stand.text != text) {
            stufe_ = stufe;
            von.clear();
            nach.clear();
            return false;
        }
        nach.append({std::move(jetzt_), stufe_});
        for (qsizetype k = von.size() - 1; k > i; --k) nach.append(std::move(von[k]));
        jetzt_ = std::move(von[i].stand);
        stufe_ = von[i].stufe;
        von.resize(i);
        Kuerzen(nach);
        return true;
    }
    // the oldest states go first, so that the others keep a few million characters at most
    static void Kuerzen(QList<Eintrag>& eintraege) {
        constexpr qsizetype kHoechstens = 1 << 22;
        qsizetype summe = 0, n = eintraege.size();
        while (n > 0 && summe + eintraege[n - 1].stand.text.size() <= kHoechstens)
            summe += eintraege[--n].stand.text.size();
        eintraege.remove(0, n);
    }

    Stand jetzt_{};
    int stufe_ = -1;
    QList<Eintrag> zurueck_, vor_;  // the latest last
};

}  // namespace vcl
