#pragma once
// Commands of the order menu that act on the displayed order or on the rows
// of the order list: protection, copy, move, cancel. Each handler takes the
// main window; modes travel in the Tags of their menu items, as everywhere.

class QObject;

namespace kortavel {

class TForm1;

// Orders per protection statement in the bulk modes.
inline int iSchutzBlock = 500;

// Protection (schutz_befehle.cpp, schutz_menue.cpp). The worker takes its mode
// from the Tag of frm1_MenuAuftrag_SchutzSetAlleShow, the filter its kind from
// the Tag of frm1_MenuAuftrag_SchutzReiterG.
void SchutzMenuesAnlegen(TForm1& f);
void frm1_MenuAuftrag_SchutzSetAlleShowClick(TForm1& f, QObject* Sender = nullptr);
void frm1_MenuAuftrag_SchutzSetAktClick(TForm1& f, QObject* Sender = nullptr);
void frm1_MenuAuftrag_SchutzDelAktClick(TForm1& f, QObject* Sender = nullptr);
void frm1_MenuAuftrag_SchutzDelAlleShowClick(TForm1& f, QObject* Sender = nullptr);
void frm1_MenuAuftrag_SchutzSetAlleClick(TForm1& f, QObject* Sender = nullptr);
void frm1_MenuAuftrag_SchutzDelAlleClick(TForm1& f, QObject* Sender = nullptr);
void frm1_MenuAuftrag_SchutzReiterGClick(TForm1& f, QObject* Sender = nullptr);
void frm1_MenuAuftrag_SchutzReiterFClick(TForm1& f, QObject* Sender = nullptr);
void frm1_MenuAuftrag_SchutzReiterBClick(TForm1& f, QObject* Sender = nullptr);
void frm1_MenuAuftrag_SchutzHilfeClick(TForm1& f, QObject* Sender = nullptr);
void frm1_img1_SchlossClick(TForm1& f, QObject* Sender = nullptr);
void frm1_pan1_SchlossClick(TForm1& f, QObject* Sender = nullptr);

// Copy, move and cancel (kopieren.cpp, stornieren.cpp, kopieren_menue.cpp).
void KopierenMenuesAnlegen(TForm1& f);
void frm1_MenuAuftrag_KopierenClick(TForm1& f, QObject* Sender = nullptr);
void frm1_MenuAuftrag_VerschiebenClick(TForm1& f, QObject* Sender = nullptr);
void frm1_MenuAuftrag_LoeschenClick(TForm1& f, QObject* Sender = nullptr);

}  // namespace kortavel

namespace kortavel {

// Information boxes and the info text for new orders (auftrag_info.cpp).
void InfoMenuesAnlegen(TForm1& f);
void frm1_MenuAuftrag_ZeitpunkteClick(TForm1& f, QObject* Sender = nullptr);
void frm1_MenuAuftrag_MitarbeiterNoClick(TForm1& f, QObject* Sender = nullptr);
void frm1_MenuAuftrag_InfotextClick(TForm1& f, QObject* Sender = nullptr);

}  // namespace kortavel

namespace kortavel {

// Read marks of the list rows (lesemarken.cpp); the mode in the Tags of
// frm1_MenuAuftragAktGelesen and frm1_MenuAuftragAlleGelesen (0 read, 1 unread).
void frm1_MenuAuftragAktGelesenClick(TForm1& f, QObject* Sender = nullptr);
void frm1_MenuAuftragAktUngelesenClick(TForm1& f, QObject* Sender = nullptr);
void frm1_MenuAuftragAlleGelesenClick(TForm1& f, QObject* Sender = nullptr);
void frm1_MenuAuftragAlleUngelesenClick(TForm1& f, QObject* Sender = nullptr);
void frm1_MenuAuftrag_MarkiertenClick(TForm1& f, QObject* Sender = nullptr);
// `zUngelesen` after marking `nummer` read or unread.
QString UngelesenMarkieren(const QString& ungelesen, const QString& nummer, bool ungelesenSetzen);

// The last-orders panel (letzte_auftraege.cpp); the mode in the Tag of frm1_MenuAuftrag_Last.
void ListenBefehleAnlegen(TForm1& f);
void frm1_MenuAuftrag_LastClick(TForm1& f, QObject* Sender = nullptr);
void frm1_imgLastVorlClick(TForm1& f, QObject* Sender = nullptr);

}  // namespace kortavel

namespace kortavel {

// Links in the order text (links.cpp). The insertion mode in the Tag of
// frm1_MenuLinkBenutzer1; Tag 1 of frm1_lb3_Links opens the tag named by the
// hint of frm1_rtf3_Auftrag.
void LinksMenuesAnlegen(TForm1& f);
void frm1_MenuLinkBenutzer1Click(TForm1& f, QObject* Sender = nullptr);
void frm1_lb3_LinksClick(TForm1& f, QObject* Sender = nullptr);
void frm1_lb3_LinksDblClick(TForm1& f, QObject* Sender = nullptr);
void frm1_MenuLinkUebersichtClick(TForm1& f, QObject* Sender = nullptr);

}  // namespace kortavel

namespace kortavel {

// Edit menu: order templates and the clipboard (orders/app/hauptfenster_bearbeiten_menu.cpp).
// The template mode in the Tag of frm1_MenuBearbeiten_VorSichern: 0 save, 1 new
// order without status, priority and reporter, 2 new order with every field.
void BearbeitenMenueAnlegen(TForm1& f);
void frm1_MenuBearbeiten_VorSichernClick(TForm1& f, QObject* Sender = nullptr);
void frm1_MenuAuftrag_VorlNeuClick(TForm1& f, QObject* Sender = nullptr);
void frm1_MenuAuftrag_VorlEinClick(TForm1& f, QObject* Sender = nullptr);
void frm1_MenuBearbeiten_InZWClick(TForm1& f, QObject* Sender = nullptr);
void frm1_MenuBearbeiten_InZWNrClick(TForm1& f, QObject* Sender = nullptr);
void frm1_MenuBearbeiten_AusZWClick(TForm1& f, QObject* Sender = nullptr);
// The record a template file holds for an edited order: the fields that belong
// to one stored order emptied.
QString VorlageAusAuftrag(const QString& record);

}  // namespace kortavel
