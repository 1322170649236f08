#pragma once
// Settings files with the semantics of Windows profile files: sections and keys
// compared without regard to case, values raw (no quote stripping, leading
// blanks kept), at most 2047 characters read, Windows-1252 on disk.
//
// A file an editor saved in UTF-8 with a byte-order mark is read as UTF-8 and
// written back so; without the mark a file is Windows-1252, also when its bytes
// happen to form valid UTF-8. Lines that were not written keep their bytes and
// line ends exactly, except where a value written holds a character Windows-1252
// lacks: the whole file then becomes UTF-8 after a byte-order mark, so nothing
// is written as '?'.
//
// Changes are kept in memory and written by UpdateFile() or the destructor.
// Writing re-reads the file and replays only this object's changes on it, so
// keys that another writer stored in the meantime survive (the last writer wins
// key by key). Everything else in the file (order, comments, unknown sections
// and keys) is kept as it is.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace vcl {

namespace detail {
// One line of the file as read, classified once.
struct IniLine {
    enum Kind { Other, Section, Key };
    Kind kind = Other;
    QString text;   // as in the file
    QString name;   // section or key name, trimmed
    QString value;  // raw value of a key line
    QByteArray raw; // the line's bytes as read, without its line end
    QByteArray eol; // its line end as read; empty for a new line or a last line without one
    bool read = false;  // raw holds the line (it was read and not changed)
};
enum class IniEncoding { Ansi, Utf8Bom };
// One pending change, replayed on the file as it is when writing.
struct IniChange {
    enum Kind { Write, Delete, Erase };
    Kind kind;
    QString section, key, value;
};
}  // namespace detail

class TIniFile {
public:
    // Loads the file if it exists; a missing or unreadable file reads as empty.
    explicit TIniFile(const QString& fileName);
    // Writes pending changes; never throws (a failure is lost, call UpdateFile() to see it).
    ~TIniFile();
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    QString FileName() const { return m_fileName; }

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // Decimal, "0x1F" or "$1F", blanks around allowed; anything else gives def.
    int ReadInteger(const QString& section, const QString& key, int def) const;
    // Any non-zero number is true, 0 false; missing or non-numeric gives def.
    bool ReadBool(const QString& section, const QString& key, bool def) const;

    // A line break in a value is written as a blank: a profile line cannot hold it.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    // Written as "1" or "0".
    void WriteBool(const QString& section, const QString& key, bool value);

    // True when the section holds at least one key.
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    // Key names of a section, in file order.
    QStringList ReadSection(const QString& section) const;
    QStringList ReadSections() const;
    // "Key=Value" per key of the section.
    QStringList ReadSectionValues(const QString& section) const;
    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& key);

    // Writes pending changes (temporary file renamed into place). False when the
    // file or folder cannot be written (a read-only file stays untouched); LastError() says why.
    bool UpdateFile();
    QString LastError() const { return m_lastError; }
    bool Modified() const { return !m_changes.empty(); }
    // Files holding secrets: every write leaves the file readable by its owner only.
    void SetOwnerOnly(bool ownerOnly) { m_ownerOnly = ownerOnly; }

private:
    QString m_fileName;
    std::vector<detail::IniLine> m_lines;
    std::vector<detail::IniChange> m_changes;
    QString m_lastError;
    bool m_ownerOnly = false;
};

// The existing file in `folder` whose name matches `name` without regard to
// case (an exact match first), or folder + name when there is none.
QString findFileCaseInsensitive(const QString& folder, const QString& name);

}  // namespace vcl
