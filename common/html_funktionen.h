#pragma once
// Program text to HTML: the order text with its link markers as a page, table
// cells of an export row, umlauts as letter pairs. The program's front end
// fills the environment (rights check, connection, device data).
//
// The pages are well-formed: every text and attribute is escaped, characters
// outside ASCII are written as character references under a declared
// charset, and links carry only http, https, mailto and file addresses.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vcl {
class TMemo;
}

namespace common {

struct HtmlUmgebung {
    bool debug = false;  // show intermediate texts in message boxes
    QString tempPfad;    // folder of the page file, ending with "/"
    // The page buffer (the main window's frm1_memHTML); without one an own list is used.
    vcl::TMemo* seite = nullptr;
    QStringList* seitenZeilen = nullptr;
    // Order program: the rights check of right 37 with its message.
    std::function<bool()> rechtHtml;
    // Whether the main connection is up.
    std::function<bool()> verbunden;
    // The record of the device of that name (pipe record), nothing when there is none.
    // Not set: the device data is not reachable, the page says so.
    std::function<std::optional<QString>(const QString& name)> geraet;
    // Field titles shown beside the device values (pipe record).
    QString feldTitel;
};

// Modes: 1 text to HTML text, 2 one table row as cells into the page buffer,
// 3 the page of an order text written and opened, 30 the page written only,
// 4 to 9 the marker steps of a line, 10 umlauts as letter pairs; any other
// mode returns the text unchanged. Failures: message box, empty result.
QString HtmlFunktionenKern(const HtmlUmgebung& u, int modus, int anzahl, const QString& text,
                           const QString& schluessel = QString(), const QString& ausrichtungen = QString());

// Text safe to stand in HTML text or an attribute: "<" and ">" as guillemets,
// &, " and ' escaped, characters outside ASCII as character references.
QString HtmlText(const QString& text);

// Umlauts and ß as letter pairs (Ä -> Ae, ß -> ss).
QString UmlauteAlsBuchstaben(const QString& text);

// The file name of the page; the one spelling of Export.html in the temp folder.
inline constexpr const char* kHtmlSeite = "Export.html";

}  // namespace common
