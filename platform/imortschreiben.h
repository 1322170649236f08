#pragma once
// Writing a file in place, where a renamed copy cannot replace it (a colleague's file in
// a shared folder keeps his owner, group and mode only so). A kill at any step leaves
// nothing nobody wrote: before the first byte of the file changes, the old bytes the
// write covers are kept beside it in the hidden ".<file>.bisher", with the size and
// checksum of the new content and what tells the file from another of its name; the
// copy takes that name only whole and readable by the file's group, and the writer
// removes it when it is done. Whoever writes the file or its folder next (or the next
// start) finds a copy a killed writer left and finishes the write where the new content
// stands whole, or puts the old content back; a copy of a file that was replaced since
// is only removed. An addition writes only the new bytes at the end: the old content is
// never touched, and a block cut short is taken away again. Everything runs under the
// exclusive lock on the folder, which every writer of the folder's files takes, also one
// that renames a new file into place.

#include <QString>

namespace vcl {

// Exclusive lock on a folder (on the folder itself, so it leaves no file in it), held
// while the object lives and nesting within one thread; waits up to 10 s for another
// writer. `datei` names the file written, for the messages.
class OrdnerSperre {
public:
    OrdnerSperre(const QString& ordner, const QString& datei);
    ~OrdnerSperre();
    OrdnerSperre(const OrdnerSperre&) = delete;
    OrdnerSperre& operator=(const OrdnerSperre&) = delete;

    bool held() const { return m_held; }
    QString error() const { return m_error; }
    // Not held because this user may not read the folder (a drop folder): nobody who
    // cannot read it can lock it either.
    bool unlesbar() const { return m_unlesbar; }

private:
    QString m_key;
    int m_fd = -1;
    bool m_held = false;
    bool m_unlesbar = false;
    QString m_error;
};

// Writes bytes [ab, end) of the finished file `quelle` over the file `pfad` at the same
// places: ab = 0 replaces the whole content, ab = the file's size adds to its end (a file
// whose size is no longer `ab` is written whole). The file is made as long as the new
// content. The room it needs is taken before, so a full disk leaves it as it was; a
// failed write puts the old content back. `sichern` syncs it to the disk.
bool ImOrtSchreiben(int quelle, qint64 ab, const QString& pfad, bool sichern, QString* error);

// Finishes or undoes a write in place of `pfad` that a killed writer left (nothing when
// there is none). False, with the reason, where it cannot: the file is not to be written then.
bool ImOrtNachholen(const QString& pfad, QString* error = nullptr);

// Renames the finished file `neu` over `pfad` under the folder's lock, once a write in place
// of `pfad` a killed writer left is finished or undone: a rename never comes between another
// writer's copy and its end, and no copy of the file it replaces outlives it.
bool UmbenennenUeber(const QByteArray& neu, const QString& pfad, QString* error);

// Tidies a folder the program writes to: finishes or undoes the writes in place killed
// in it and removes the temporary and lock files killed writers left (tempreste.h).
// OrdnerEinmalPflegen does so once per folder and run.
void OrdnerPflegen(const QString& ordner);
void OrdnerEinmalPflegen(const QString& ordner);

// For tests: from now on, the n-th step of writes in place raises SIGKILL (0: none).
// The steps: the copy of the old bytes is made (not yet under its name), the copy stands,
// the room is taken, each piece written, the file cut to its length, the file synced.
void ImOrtAbbruchBeiSchritt(int n);

}  // namespace vcl
