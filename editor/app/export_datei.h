#pragma once
// The export page's file: the rows of a read written into Export.txt as they come,
// one line each (the form of ExportZeileAnhaengen), a block at a time. Windows-1252
// as other programs expect it; a value holding a character the code page lacks
// stops the file at that row, which is named (row, column, characters). Written
// in UTF-8 (after a byte-order mark) instead when the user asks for it.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>

class QIODevice;

namespace vcl {
class TSQLQuery;
}

namespace pelsamo {

class ExportDatei {
public:
    // `aus`: the separator of the file's lines ("" writes nothing).
    ExportDatei(const QString& aus, bool utf8);
    void ziel(QIODevice* out) { out_ = out; }
    // Row `index` of `q` (-1: the names); false once the file cannot take it whole
    // (a character the code page lacks, a failed write).
    bool zeile(const vcl::TSQLQuery& q, qint64 index);
    // True when every row went into the file.
    bool ende();

    // The first character the code page lacks: the characters of its value, its row
    // (from 0, as the log counts) and the column's name.
    QString fremd;
    qint64 fremdZeile = -1;
    QString fremdSpalte;
    // The line of the file that row starts at (from 1); 0 where the lines before it
    // cannot be told apart (a value holding a carriage return or line feed alone).
    qint64 fremdDateiZeile = 0;
    // The first lines, for the debug boxes.
    QStringList ersteZeilen;

private:
    bool feldSchnell(const vcl::TSQLQuery& q, int i);
    bool zeileLangsam(const vcl::TSQLQuery& q, qint64 index);
    void schreiben();
    bool quoten(const char* z, qsizetype n) const;

    QString aus_;
    char trenner_ = 0;  // the separator as one byte of the code page (0: none such)
    bool utf8_ = false;
    QIODevice* out_ = nullptr;
    QByteArray puffer_;
    QByteArray feld_;
    bool ok_ = true;
    // line feeds written so far; whether a lone carriage return or line feed was among them
    qint64 zeilenEnden_ = 0;
    bool endenUnklar_ = false;
    std::array<bool, 256> innen_{}, rand_{};
};

// The box that refuses a file the code page cannot hold: where the first such
// character stands and what works instead.
QString ExportFremdText(const QString& datei, const ExportDatei& e);

}  // namespace pelsamo
