#pragma once
// Keys and clicks of one window wait while the window moves from one target to
// the next (a clicked row still loading, a field's input still to open, an edit
// opening) and then go, in the order typed, to the target the user aimed at:
// keys to the control that has the keyboard then, clicks to the place clicked.
// A user types on at once after a click or Return; without this, a key handled
// in between lands in the control the window is leaving, or in the order shown
// before the click.

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QPointF>
#include <QString>

#include <deque>
#include <functional>
#include <vector>

class QDialog;
class QEvent;
class QKeyEvent;
class QWidget;
class QWindow;

namespace vcl {

class Eingabeschleuse : public QObject {
public:
    // Watches the input of `fenster` and of the drop-down lists it opens.
    explicit Eingabeschleuse(QWidget* fenster);
    ~Eingabeschleuse() override;

    // The queue of the window `w` lies in (or the window owning it), or null.
    static Eingabeschleuse* von(const QWidget* w);
    // The queue of the window `fenster` itself, made when it has none yet.
    static Eingabeschleuse* fuer(QWidget* fenster);

    // While one lives the window is between targets: its input waits.
    class Halten {
    public:
        explicit Halten(Eingabeschleuse* s);
        ~Halten();
        Halten(const Halten&) = delete;
        Halten& operator=(const Halten&) = delete;

    private:
        QPointer<Eingabeschleuse> s_;
    };

    // A move the window has begun and finishes later by itself (a timer): input
    // that `betrifft` waits for it, and the move is finished at once rather than
    // when its timer comes. `ziel` is the control the input is aimed at.
    // `typ` is the event's type, `taste` a key's code (0 for a click).
    struct Ausstehend {
        std::function<bool(const QWidget* ziel, int typ, int taste)> betrifft;
        std::function<void()> abschliessen;
    };
    void ausstehendAnmelden(Ausstehend a);

    // A box shown over the window (a question, a refusal) while it lives. A key
    // answers it only once it has been on the screen for the reading time and
    // after a pause since the input before, the key, shortcut or click that
    // opened it included (Return, Esc and an access key need no pause: once the
    // box could be read they answer it, unless they go on with a text at a typist's
    // pace): keys typed on without reading it wait, and go after it
    // is closed to the control they were typed into; a Return, Esc or function
    // key among them is dropped (meant for the box before it could be read, it
    // would run a command after it: a line break opening the saved order again,
    // the command that showed the box once more), and so is a blank typed at a
    // button (it would press it).
    // Letters typed at the box's buttons later go there too; letters typed into the
    // box's own field (an input box's) after the box came are its input. A modifier pressed
    // alone is no typing; once a key has reached the box, the next ones act on it
    // however fast they follow. Clicks on the window under the box do nothing,
    // as under any box; other windows of the program take no input. A click on
    // the box itself made before the box could be seen was aimed at what stood
    // there before (a list row, say): it presses nothing and counts as a click
    // under the box. A click under the box made too early to be aimed at it
    // (before it came, or too soon after to have seen it), takes along the keys typed on after it (until a click or key
    // reaches the box): they were aimed at what was clicked, not at the control
    // that had the keyboard before. They are dropped, and told in a box of their
    // own once this one is closed. After a click under a box that stood there to
    // be seen, the keys go where keys typed at the box go. `eigner` is the window the
    // box stands over (this window or a dialog of it); a box drawn inside it
    // takes the keys that are its own through the window, like any control.
    class UnterBox {
    public:
        UnterBox(Eingabeschleuse* s, QWidget* box, QWidget* eigner);
        ~UnterBox();
        UnterBox(const UnterBox&) = delete;
        UnterBox& operator=(const UnterBox&) = delete;

    private:
        QPointer<Eingabeschleuse> s_;
        QPointer<QWidget> vorher_, vorherEigner_, vorherZiel_;
        qint64 vorherZeit_ = 0;
        bool vorherGemalt_ = false;
        bool vorherBedient_ = false;
        bool vorherKlick_ = false;
        QString vorherVerworfen_;
        int vorherVerworfenZahl_ = 0;
        bool stellte_zu_ = false;
        quint64 zustellung_ = 0;
        Halten halten_;
        int vorherTaste_ = 0, vorherTasteMod_ = 0;
        quint64 vorherTasteZeit_ = 0;
        QMetaObject::Connection beantwortet_;
    };
    // While one lives, `w` stands for an input about to open (a click on a field's
    // value opens it): keys typed on at it under a box are text, a blank included,
    // and go to it after the box as letters do.
    class TextZiel {
    public:
        explicit TextZiel(QWidget* w);
        ~TextZiel();
        TextZiel(const TextZiel&) = delete;
        TextZiel& operator=(const TextZiel&) = delete;

    private:
        QPointer<QWidget> w_;
    };

    // The box shown so over some window now, or null.
    static QWidget* offeneBox();

    QWidget* fenster() const { return fenster_; }

    // A key that reached another window (a notice) but belongs to this one: it
    // goes, in turn, to the control that has the keyboard here.
    void tasteAufnehmen(const QEvent* e);

    // A notice that asks the user to act, shown in the window without stopping it:
    // it keeps the keyboard as a box does. Return or Esc typed at it after a pause,
    // once it could be read, closes it; keys typed on go to the window as before,
    // and so does every other key (a notice has nothing else to answer).
    void hinweisAnmelden(QDialog* hinweis);

    bool wartet() const { return halten_ > 0 || !schlange_.empty(); }
    // Inputs that waited are numbered in the order they came: the number of the
    // last one taken in so far, and of the one being handed on now (0 when none).
    // A refusal told by a box answers for the keys typed before the box was
    // answered: they waited under it, and their numbers are at most the last
    // number taken in when it closed.
    quint64 letzteWartende() const { return gezaehlt_; }
    quint64 inZustellung() const { return zustellung_; }
    // An input that waited is being handed on now: it was typed before the window
    // was ready for it (before a box shown meanwhile was answered, say).
    bool stelltZu() const { return stellt_zu_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct Eingabe {
        explicit Eingabe(int t) : typ(t) {}
        int typ;
        // keys
        int taste = 0;
        int modifikatoren = 0;
        QString text;
        bool wiederholt = false;
        // clicks
        QPointer<QWindow> fenster;
        QPointF lokal, global;
        int knopf = 0, knoepfe = 0;
        quint64 zeit = 0;
        // a key typed on under a box: the control it was typed into
        QPointer<QWidget> ziel;
        quint64 nummer = 0;
        // no input: the keys a box's swallowed click took along, told in turn
        int verworfen = 0;
    };
    static constexpr int kVerworfenMelden = -1;  // the type of such a report in the queue

    bool unserFenster(const QWindow* w) const;
    bool zurBox(const QWindow* w) const;
    bool istBox(const QWindow* w) const;
    bool boxImFenster(const QWindow* w) const;
    QWidget* zielVon(const Eingabe& e) const;
    QWindow* tastenFenster() const;
    bool ausstehendOffen(const Eingabe& e) const;
    void ausstehendAbschliessen(const Eingabe& e);
    void aufnehmen(Eingabe e);
    // `ziel`: the control a key typed on under a box was typed into, or null
    void tasteEinreihen(const QEvent* e, QWidget* ziel);
    // a key typed on under a box: after it to the control it was typed into, or
    // dropped with the click the box took before it
    void tasteNachDerBox(const QEvent* e);
    // whether a click at `fenster` reaches the box (its buttons), not the window beside it
    bool klickAufBox(const QWindow* fenster, const QEvent* e) const;
    static void verworfenMelden(int zahl, const QString& text);
    bool zeitMerken(quint64 zeit);
    // the key `taste` (with its modifiers, typed at `zeit`) answered a box or notice now
    void antwortMerken(int taste, int modifikatoren, quint64 zeit);
    // the box closes: the last key typed at it answered it
    void boxBeantwortet();
    void bereitMerken(quint64 nummer);
    // whether `k` is a repeat of the key that answered the box last, typed while the
    // box closed or right after: spent with it (the second Return of a double press)
    bool verbraucht(const QKeyEvent* k);
    // whether the notice standing now takes the key `k` (and closes, with `schliessen`)
    bool hinweisNimmt(const QKeyEvent* k, bool imFluss, bool schliessen);
    bool zumZiel(const Eingabe& e);
    void nachreichenPlanen();
    void nachreichen();
    void zustellen(const Eingabe& e);

    QPointer<QWidget> fenster_;
    int halten_ = 0;
    bool stellt_zu_ = false;    // a held input is being delivered: the filter lets it pass
    bool reicht_nach_ = false;  // the delivery loop runs
    bool geplant_ = false;
    std::deque<Eingabe> schlange_;
    quint64 gezaehlt_ = 0, zustellung_ = 0;
    std::vector<Ausstehend> ausstehend_;
    QPointer<QWidget> box_;        // the box shown over the window now
    QPointer<QWidget> boxEigner_;  // the window it stands over
    QPointer<QWidget> boxZiel_;    // the control that had the keyboard when it came
    // A box takes a key only after a pause long enough to have read it. Times are
    // the window system's own (the keys' times, when they were typed); the box's
    // time, when it was first drawn, is the program's clock carried over to them by
    // the smallest difference seen, so a key typed before the box was on the screen
    // counts as before it. A key that answers the box once it could be read answers
    // it however soon it follows the keys typed on before, unless it follows a
    // character at a typist's pace.
    static constexpr qint64 kLesezeitMs = 350;
    // Keys of a text typed on follow each other within this; a user who stops to read
    // pauses longer. The last key press's time, and whether it typed a character.
    static constexpr qint64 kTippabstandMs = 200;
    quint64 textZeit_ = 0;
    bool textZuletzt_ = false;
    // A click aims at what is on the screen: one made before the box was drawn and
    // could be seen (it is drawn a moment after it is made) was aimed at what stood there.
    static constexpr qint64 kZielzeitMs = 100;
    qint64 boxZeit_ = 0;
    bool boxGemalt_ = false;  // the box has been drawn: boxZeit_ is when
    quint64 letzteZeit_ = 0, vorletzteZeit_ = 0;
    bool hatZeit_ = false, hatVorletzte_ = false;
    qint64 versatz_ = 0;
    bool hatVersatz_ = false;
    QSet<int> zurueckgehalten_;
    QSet<int> inDieBox_;  // keys pressed at a box: their release is the box's too
    struct Hinweis {
        QPointer<QDialog> fenster;
        qint64 zeit = 0;  // when it came, in the keys' time (0: not known)
    };
    std::vector<Hinweis> hinweise_;
    bool boxBedient_ = false;  // a key after the reading time has reached the box
    // the last key pressed at the box now (0: none, or a click came after it): closing
    // the box, it answered it
    int boxTaste_ = 0, boxTasteMod_ = 0;
    quint64 boxTasteZeit_ = 0;
    // The key that answered the last box, in the keys' time. A user who thinks the
    // first press did not take presses it again: a repeat while the box closes (the
    // command it answered still running) or within kNachlaufMs after the answer or
    // the reading time after the window is ready again is spent with the answer.
    struct Antwort {
        int taste = 0, modifikatoren = 0;
        quint64 zeit = 0;         // the answer, or its last repeat
        quint64 wiederholt = 0;   // the time of the repeat dropped last (its shortcut check and its press)
        qint64 bereit = -1;       // when the window was ready again (-1: not yet)
    };
    Antwort antwort_;
    quint64 antwortNummer_ = 0;
    static constexpr qint64 kNachlaufMs = 1000;
    // a click the box took: the keys typed on after it were aimed at what was clicked
    bool klickVerworfen_ = false;
    bool klickVorBox_ = false;  // its press landed on the box before it could be read: its release is dropped too
    QString verworfen_;  // what those keys typed
    int verworfenZahl_ = 0;
};

}  // namespace vcl
