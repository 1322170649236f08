/*
 * Creates the components both programs share and keeps the pointer through which shared code
 * reaches the window. The constructor gives the parts their object names but leaves their layout
 * open and does not set the pointer; setMain has to be called for that, and until then Main()
 * gives nullptr. The destructor takes the pointer back.
 */
#include "common/maincontext.h"

namespace common {

namespace {
MainContext* current = nullptr;
}

MainContext* Main() { return current; }

// Stores the bare pointer and takes no ownership; a second call replaces the first window.
void setMain(MainContext* main) { current = main; }

MainContext::MainContext(int statusPanels, QWidget* owner) : vcl::TMainForm(owner) {
    QWidget* area = ClientArea();
    auto name = [](QObject* o, const char* n) { o->setObjectName(QLatin1String(n)); };

    frm1_rtf1_Status = new vcl::TRichEdit(area);
    name(frm1_rtf1_Status, "frm1_rtf1_Status");
    frm1_rtf1_Status->setReadOnly(true);
    frm1_lbl1_Info = new vcl::TLabel(area);
    name(frm1_lbl1_Info, "frm1_lbl1_Info");
    frm1_lbl2_Tabellen = new vcl::TLabel(area);
    name(frm1_lbl2_Tabellen, "frm1_lbl2_Tabellen");
    frm1_lblPCName = new vcl::TLabel(area);
    name(frm1_lblPCName, "frm1_lblPCName");
    frm1_lblOnline = new vcl::TLabel(area);
    name(frm1_lblOnline, "frm1_lblOnline");
    frm1_lb2_Tabellen = new vcl::TListBox(area);
    name(frm1_lb2_Tabellen, "frm1_lb2_Tabellen");

    frm1_stbStatus = new vcl::TStatusBar(this, statusPanels);
    name(frm1_stbStatus, "frm1_stbStatus");
    setStatusBar(frm1_stbStatus);

    frm1_imgSymbole = new vcl::TImageList(this, 32, 32);
    name(frm1_imgSymbole, "frm1_imgSymbole");
    frm1_imgSymboleS = new vcl::TImageList(this, 16, 16);
    name(frm1_imgSymboleS, "frm1_imgSymboleS");
    // placeholders until the programs put in their pictures; the order program's connect symbols sit at 108/109
    frm1_imgSymbole->ensureCount(112);
    frm1_imgSymboleS->ensureCount(48);

    frm1_MenuDB_DBConnect = new vcl::TMenuItem(this, QString(), "frm1_MenuDB_DBConnect");
    frm1_MenuDB_DBReset = new vcl::TMenuItem(this, QString(), "frm1_MenuDB_DBReset");
    // The large image list has to exist by now. Its 112 places run to index 111 and so cover 108
    // and 109.
    frm1_MenuDB_DBConnect->setImages(frm1_imgSymbole);
    frm1_MenuDB_DBReset->setImages(frm1_imgSymbole);

    frm1_img2_Connect = new vcl::TImage(area);
    name(frm1_img2_Connect, "frm1_img2_Connect");
    frm1_img2_DBReset = new vcl::TImage(area);
    name(frm1_img2_DBReset, "frm1_img2_DBReset");
    frm1_proBalken = new vcl::TProgressBar(area);
    name(frm1_proBalken, "frm1_proBalken");
    frm1_btn1_dbConnect = new vcl::TButton(area);
    name(frm1_btn1_dbConnect, "frm1_btn1_dbConnect");
    frm1_btn2_dbConnect = new vcl::TButton(area);
    name(frm1_btn2_dbConnect, "frm1_btn2_dbConnect");
    frm1_panDBank = new vcl::TPanel(area);
    name(frm1_panDBank, "frm1_panDBank");
}

MainContext::~MainContext() {
    // Cleared when it still points here, so shared code finds nullptr and not a destroyed window;
    // a window set in the meantime stays.
    if (current == this) current = nullptr;
}

}  // namespace common
