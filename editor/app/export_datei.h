#pragma once
// The export page's file: the rows of a read written into Export.txt as they come,
// one line each (the form of ExportZeileAnhaengen). Windows-1252 as other programs
// expect it; a value holding a character the code page lacks stops the file at
// that row, which is named (row, column, characters). Written in UTF-8 (after a
// byte-order mark) instead when the user asks for it.
//
// Three steps overlap: the reading thread copies each row's bytes as the server
// sends them, a thread of its own makes them into the file's bytes, and another
// writes those in large blocks. The reader thus keeps the server sending, as the
// command-line client does, instead of letting it wait while a row is made and
// written. A few blocks at most are on their way: memory stays the same for any
// number of rows.

#include "platform/blockschlange.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class QIODevice;

namespace vcl {
class TSQLQuery;
class TSQLWerte;
}  // namespace vcl

namespace pelsamo {

class ExportDatei {
public:
    // `aus`: the separator of the file's lines ("" writes nothing).
    ExportDatei(const QString& aus, bool utf8);
    ~ExportDatei();
    ExportDatei(const ExportDatei&) = delete;
    ExportDatei& operator=(const ExportDatei&) = delete;

    // Runs `lesen`, which hands every row to zeile(), and writes the rows into
    // `out`. True when every row went into the file; false when `lesen` returned
    // false (nothing more is written then) or the file could not take a row.
    bool schreiben(QIODevice& out, const std::function<bool()>& lesen);
    // Row `index` of `q` (-1: the names, before the rows); false once the file
    // cannot take the rows whole (a character the code page lacks, a failed write).
    bool zeile(const vcl::TSQLQuery& q, qint64 index);

    // After schreiben(): the file failed to take a block (its reason is the file's).
    bool schreibFehler() const { return schreibFehler_; }
    // After schreiben(): the first character the code page lacks: the characters
    // of its value, its row (from 0, as the log counts) and the column's name.
    QString fremd;
    qint64 fremdZeile = -1;
    QString fremdSpalte;
    // The line of the file that row starts at (from 1); 0 where the lines before it
    // cannot be told apart (a value holding a carriage return or line feed alone).
    qint64 fremdDateiZeile = 0;
    // The first lines, for the debug boxes.
    QStringList ersteZeilen;

private:
    // One row's values as copied from the read (null: NULL).
    struct Feld {
        QByteArrayView roh;
        bool null = false;
    };

    void starten(const vcl::TSQLQuery& q);
    // Waits for the rows handed on to be written (`ganz`), or stops the threads.
    bool ende(bool ganz);
    void machen();
    void schreibenLauf();
    void halten();

    // The making thread's own.
    bool zeileMachen(const std::vector<Feld>& felder, qint64 index);
    bool feldSchnell(const Feld& feld, int i);
    bool zeileLangsam(const std::vector<Feld>& felder, qint64 index);
    bool quoten(const char* z, qsizetype n) const;

    QString aus_;
    char trenner_ = 0;  // the separator as one byte of the code page (0: none such)
    bool utf8_ = false;
    QIODevice* out_ = nullptr;
    std::unique_ptr<vcl::TSQLWerte> werte_;
    // rows as read (per value its length, -1 for NULL, and its bytes), and the file's bytes
    vcl::Blockschlange roh_, fertig_;
    QByteArray rohBlock_;  // the reading thread's block being filled
    std::thread macher_, schreiber_;
    std::atomic<bool> halt_{false};  // the file takes no more rows
    std::atomic<bool> schreibFehler_{false};
    QByteArray puffer_;
    QByteArray feld_;
    // line feeds written so far; whether a lone carriage return or line feed was among them
    qint64 zeilenEnden_ = 0;
    bool endenUnklar_ = false;
    std::array<bool, 256> innen_{}, rand_{};
};

// The box that refuses a file the code page cannot hold: where the first such
// character stands and what works instead.
QString ExportFremdText(const QString& datei, const ExportDatei& e);

}  // namespace pelsamo
