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

class QEvent;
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

    // A box shown over the window (a question, a refusal) while it lives. Input
    // that reaches the window meanwhile was typed before the box had the keyboard,
    // and keys reaching the box while the user types on without a pause were typed
    // before it could be read: they never answer the box, but wait and go on, in
    // turn, after the box is closed. A click on the window once the box has the keyboard is ignored, as
    // under any box, and other windows of the program take no input.
    class UnterBox {
    public:
        UnterBox(Eingabeschleuse* s, QWidget* box);
        ~UnterBox();
        UnterBox(const UnterBox&) = delete;
        UnterBox& operator=(const UnterBox&) = delete;

    private:
        QPointer<Eingabeschleuse> s_;
        QPointer<QWidget> vorher_;
        bool stellte_zu_ = false;
        Halten halten_;
    };
    // The box shown so over some window now, or null.
    static QWidget* offeneBox();

    QWidget* fenster() const { return fenster_; }

    // A key that reached another window (a notice) but belongs to this one: it
    // goes, in turn, to the control that has the keyboard here.
    void tasteAufnehmen(const QEvent* e);

    bool wartet() const { return halten_ > 0 || !schlange_.empty(); }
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
    };

    bool unserFenster(const QWindow* w) const;
    bool zurBox(const QWindow* w) const;
    bool istBox(const QWindow* w) const;
    QWidget* zielVon(const Eingabe& e) const;
    QWindow* tastenFenster() const;
    bool ausstehendOffen(const Eingabe& e) const;
    void ausstehendAbschliessen(const Eingabe& e);
    void aufnehmen(Eingabe e);
    void nachreichenPlanen();
    void nachreichen();
    void zustellen(const Eingabe& e);

    QPointer<QWidget> fenster_;
    int halten_ = 0;
    bool stellt_zu_ = false;    // a held input is being delivered: the filter lets it pass
    bool reicht_nach_ = false;  // the delivery loop runs
    bool geplant_ = false;
    std::deque<Eingabe> schlange_;
    std::vector<Ausstehend> ausstehend_;
    QPointer<QWidget> box_;  // the box shown over the window now
    // A box takes a key only after a pause long enough to have read it; keys of a
    // stream typed on meanwhile go into the queue, their releases after them.
    static constexpr quint64 kLesezeitMs = 350;
    quint64 letzteTastenZeit_ = 0;
    bool hatTastenZeit_ = false;
    QSet<int> zurueckgehalten_;
};

}  // namespace vcl
