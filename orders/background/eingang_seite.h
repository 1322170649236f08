#pragma once
// The page "Eingang" of the main window: the pool of incoming orders, the poll
// that fills it, the merge that empties it into the order list, and the small
// commands of the page. One object per main window, its child; the components
// named here are made by it on the page the window lays out. Everything runs on
// the window thread; a running incoming pass holds its own reference to the
// connection it reads on.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

#include "orders/app/passverbindung.h"
#include "orders/background/eingang_abfrage.h"

namespace vcl {
class TButton;
class TComboBox;
class TEdit;
class TImage;
class TLabel;
class TSQLConnection;
class TTimer;
}  // namespace vcl

namespace kortavel {

class TForm1;

// One poll, split where the incoming pass's worker takes over.
struct EingangAnfrage {
    QString sql;
    QDateTime ab;     // start of the window
    QDateTime bezug;  // newest change seen before this poll
};

class EingangSeite : public QObject {
public:
    explicit EingangSeite(TForm1& form);

    // Makes the components of the page and binds their handlers (once).
    void Anlegen();

    // ---- Handlers -------------------------------------------------------------
    // The poll; Tag of frm1_btn8_Aktuell 1 = called by the program (no message without a connection).
    void frm1_btn8_AktuellClick(QObject* Sender);
    // The merge of the pool into the order list; the argument is not used.
    void frm1_btn8_VerarbeitenClick(int Argument);
    void frm1_chk8_StoppClick(QObject* Sender);
    void frm1_cb8_ZyklusChange(QObject* Sender);
    void frm1_img8_LoeschAlleClick(QObject* Sender);
    void frm1_img8_VerschiebenClick(QObject* Sender);
    void frm1_img8_ZWKopierenClick(QObject* Sender);

    // ---- The poll in steps (the incoming pass runs the read on its own thread) --
    // Ticks the stop box for the poll, busy icon; false without a connection.
    bool Beginnen(int tag);
    // Window and statement.
    EingangAnfrage Vorbereiten();
    // What was read, into the pool (window thread).
    void Uebernehmen(const EingangAnfrage& a, const EingangErgebnis& e);
    // The stop box as it was before the poll (or as the user or the close set it meanwhile).
    void Beenden(bool fehler);
    // The incoming pass's own connection with the main connection's parameters.
    std::shared_ptr<vcl::TSQLConnection> PassVerbindung();

    // Journal line (stamp, tab, text) and the same text as a report line.
    void Protokoll(const QString& text, int farbe, int kategorie);
    static constexpr int kLila = 0x800080;     // RGB 128, 0, 128
    static constexpr int kMagenta = 0xFF00FF;  // RGB 255, 0, 255

    // ---- Components of the page made here ----------------------------------------
    vcl::TButton* frm1_btn8_Aktuell = nullptr;
    vcl::TEdit* frm1_ed8_ZeitStart = nullptr;
    vcl::TLabel* frm1_lbl8_Anzahl = nullptr;
    vcl::TLabel* frm1_lbl8_Zaehler = nullptr;
    vcl::TLabel* frm1_lbl8_Verarbeitet = nullptr;
    vcl::TLabel* frm1_lbl8_Thread = nullptr;
    vcl::TImage* frm1_img8_LoeschAlle = nullptr;
    vcl::TImage* frm1_img8_Verschieben = nullptr;
    vcl::TImage* frm1_img8_ZWKopieren = nullptr;
    vcl::TImage* frm1_imgEingang = nullptr;

    // ---- State --------------------------------------------------------------------
    EingangGesehen gesehen;
    kortavel::PassVerbindung passBank{60};
    bool pollHaeltStopp = false;  // a poll holds the stop box
    bool stoppDanach = false;     // what the box shows when it ends
    bool pollSetztStopp = false;  // the poll itself is setting the box
    bool stoppStand = false;      // the state the box's handler saw last

private:
    void StoppSetzen(bool an);
    void SperreFrei(const QString& record);
    void EditorNachfuehren(const QString& record);
    bool Bearbeitet() const;
    TForm1& f;
};

// A pass's cycle changed by the program: its timer takes `sekunden` at once and its cycle
// box shows that entry, none when the box does not offer it (the incoming and the
// appointment pass alike).
void ZyklusAnwenden(vcl::TComboBox* box, vcl::TTimer* timer, int sekunden);

// Makes the page object and its components; the main window's constructor calls it once.
void EingangSeiteAnlegen(TForm1& form);
// The page object of a main window (made on first use).
EingangSeite& Eingang(TForm1& form);

}  // namespace kortavel
