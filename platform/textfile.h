#pragma once
// Text files in Windows-1252. Every shared file (option files, caches, user
// and presence lists, the number pool) is written here: under an exclusive
// lock, to a temporary file in the target's folder that is synced and renamed
// into place, so a reader never sees half a file and two writers never mix.
// A read-only target is reported and left as it is. An existing file keeps its
// owner, group and mode: where the new file cannot take them (a colleague's file in a
// shared folder), the content is written into the file itself, so that a kill at any
// step leaves the old content or the new one (imortschreiben.h). A link stays a link;
// the file it names is written, also one that does not exist yet. A failure names
// its cause (vcl::DateiFehlerGrund).

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>

class QIODevice;

namespace vcl {

// Splits at CRLF, LF or a lone CR; a final line break adds no empty line.
QStringList SplitLines(const QString& text);

// Whole file as text (Windows-1252; a file starting with a UTF-8 BOM is read as UTF-8).
bool ReadTextFile(const QString& path, QString& text, QString* error = nullptr);
bool ReadLines(const QString& path, QStringList& lines, QString* error = nullptr);
// The same for a file the program wrote itself (statements, profiles): one that starts
// with a UTF-8 byte-order mark but holds bytes that are no UTF-8 was damaged or made
// elsewhere; it is refused, `error` naming the line and the bytes, rather than read
// with '\uFFFD' in their place.
bool ReadOwnTextFile(const QString& path, QString& text, QString* error = nullptr);
bool ReadOwnLines(const QString& path, QStringList& lines, QString* error = nullptr);

// Exclusive lock for changing a shared file, held while the object lives: a
// lock on the hidden ".<file>.lock" beside it, waiting up to waitMs for another program.
// The holder removes the lock file before it gives the lock up; a writer that was
// waiting on the removed file finds it gone and locks the new one, so the folder
// keeps no lock files and two writers never hold the lock at once. Held again by
// the same thread it only nests, so a read-change-write may hold it around the
// writes below. The holder names its process in the lock file: while that process
// runs (a program of this system writing), the wait goes on up to waitForProgramMs,
// so a short write slowed by a busy machine is waited for, and a lock that another
// program keeps is told after waitMs.
class SharedFileLock {
public:
    explicit SharedFileLock(const QString& path, int waitMs = 10000, int waitForProgramMs = 0);
    ~SharedFileLock();
    SharedFileLock(const SharedFileLock&) = delete;
    SharedFileLock& operator=(const SharedFileLock&) = delete;

    bool held() const { return m_held; }
    // Not held because another program held the lock for the whole wait.
    bool busy() const { return m_busy; }
    QString error() const { return m_error; }

private:
    QString m_key;
    int m_fd = -1;
    bool m_held = false;
    bool m_nested = false;
    bool m_busy = false;
    QString m_error;
};

// Replaces the file atomically under its lock, creating its folder when missing. mode0600 keeps
// the file private to its owner (files holding secrets), also one that was readable by others.
// `fremd` receives the characters Windows-1252 lacks, written as '?' (vcl::toAnsi), to be named.
bool WriteTextFileAtomic(const QString& path, const QString& text, QString* error = nullptr, bool mode0600 = false,
                         QString* fremd = nullptr);
// The lines, each ended by CRLF.
bool WriteLinesAtomic(const QString& path, const QStringList& lines, QString* error = nullptr, bool mode0600 = false,
                      QString* fremd = nullptr);
// The same in UTF-8 after a byte-order mark, which ReadTextFile honours: files of typed
// text (statements, connection data) keep every character, where Windows-1252 would
// turn a character it lacks into '?'.
bool WriteUtf8LinesAtomic(const QString& path, const QStringList& lines, QString* error = nullptr,
                          bool mode0600 = false);
// The program's own files (users, presence, settings, histories, lists, statements, profiles):
// text that Windows-1252 holds is written as older versions wrote it, in Windows-1252 without
// a mark; text holding a character the code page lacks is written in UTF-8 after a byte-order
// mark, which ReadTextFile honours. Nothing is ever written as '?'.
QByteArray OwnFileBytes(const QString& text);
bool WriteOwnTextFileAtomic(const QString& path, const QString& text, QString* error = nullptr,
                            bool mode0600 = false);
// The lines, each ended by CRLF.
bool WriteOwnLinesAtomic(const QString& path, const QStringList& lines, QString* error = nullptr,
                         bool mode0600 = false);
// Raw bytes, same rules.
bool WriteBytesAtomic(const QString& path, const QByteArray& bytes, QString* error = nullptr, bool mode0600 = false);
// A file holding passwords or password hashes that many writers share (a settings file):
// from now on every write of it through this file's helpers leaves it readable by its
// owner only, whichever writer asks and whatever mode the file had.
void MarkOwnerOnly(const QString& path);
// Replaces a file that one writer makes whole (exports): `fill` writes the new content into
// a temporary file beside it, which is renamed into place only when `fill` and every write
// succeeded, so a failure keeps the previous file. No lock file is made beside it.
bool ReplaceFileAtomic(const QString& path, const std::function<bool(QIODevice& out)>& fill, QString* error = nullptr);
// The same for a writer that opens the file itself by its name (a library making a
// spreadsheet): `write` makes the file under the temporary name it is given beside the
// target and sets `fehler` when it fails; the file is renamed into place when `write`
// succeeded and removed when it did not.
bool ReplaceFileByName(const QString& path, const std::function<bool(const QString& temp, QString* fehler)>& write,
                       QString* error = nullptr);
// Lets the disk take bytes `fill` has just written (length from offset) while it
// writes the next: the sync before the rename then waits only for the last of them.
void StartWriteback(QIODevice& out, qint64 offset, qint64 length);
// The program's own scratch folder (Temp): files it writes for its own viewers and
// hand-overs. ReplaceFileAtomic replaces a file in it as any other, under a temporary
// name renamed into place (a viewer or another program never reads half a file, a
// failed or killed write keeps the previous one), only not synced first: a crash of
// the machine loses nothing the program would not write again, and the sync was about
// half of such an export's time. Files the user names elsewhere are synced too.
void MarkScratchFolder(const QString& folder);

// The bytes of `text` added to a file that starts with `fileStart`: UTF-8 when the file
// starts with a UTF-8 byte-order mark (a text editor saved it so), otherwise Windows-1252,
// as the program writes it. An addition never mixes two encodings in one file. `fremd`
// receives the characters Windows-1252 lacks (written as '?'), for the caller to name.
QByteArray EncodeLikeFile(const QByteArray& fileStart, const QString& text, QString* fremd = nullptr);

// Adds text to the end of a file the way the writers above replace one: the old content
// and the text, in the file's own encoding (EncodeLikeFile), go into a temporary file that
// is renamed into place; a file written in place (a colleague's) gets only the new bytes
// at its end, and a kill leaves it as it was or with the whole text added. The lock is
// taken on the file's folder instead of a lock file, so
// a folder that another system watches only ever shows whole files. The folder must exist;
// it is not created. With ownLine the text starts on a line of its own: a file whose last
// line has no line break gets CRLF first (a file holding only a byte-order mark has no
// line; one ending in those bytes after text has). `fremd` as for EncodeLikeFile; with
// utf8New a file that is new or empty is started as UTF-8 with a byte-order mark.
bool AppendTextAtomic(const QString& path, const QString& text, QString* error = nullptr, bool ownLine = false,
                      QString* fremd = nullptr, bool utf8New = false);

// Appends one line plus CRLF (report and log files) in the file's own encoding; creates
// file and folder when missing. The line starts on a line of its own, also after a last
// line without its line break (a file saved by a text editor, or cut short by a full disk).
// The line goes in whole or not at all: what a full disk took of it is cut off again.
// `fremd` as for EncodeLikeFile.
bool AppendLine(const QString& path, const QString& line, QString* error = nullptr, QString* fremd = nullptr);

// The first byte that is no part of valid UTF-8 (-1 when every byte is), and in
// `length` the bytes of that faulty piece (the byte and the continuation bytes after it).
qsizetype FirstNonUtf8(QByteArrayView bytes, qsizetype& length);

}  // namespace vcl
