#include "platform/inifile.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/codec.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"

namespace vcl {

using detail::IniChange;
using detail::IniEncoding;
using detail::IniLine;
using Lines = std::vector<IniLine>;

namespace {

// What GetPrivateProfileString hands back at most (buffer of 2048 with the terminator).
constexpr qsizetype kMaxValue = 2047;

bool same(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) == 0; }

IniLine parseLine(const QString& text) {
    IniLine line;
    line.text = text;
    const QString t = text.trimmed();
    if (t.startsWith(u'[')) {
        const qsizetype close = t.indexOf(u']');
        line.kind = IniLine::Section;
        line.name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
        return line;
    }
    if (t.startsWith(u';')) return line;
    const qsizetype eq = text.indexOf(u'=');
    if (eq < 0) return line;
    line.name = text.left(eq).trimmed();
    if (line.name.isEmpty()) return line;
    line.kind = IniLine::Key;
    line.value = text.mid(eq + 1);
    return line;
}

IniLine keyLine(const QString& key, const QString& value) {
    IniLine line;
    line.kind = IniLine::Key;
    line.name = key;
    line.value = value;
    line.text = key + u'=' + value;
    return line;
}

IniLine sectionLine(const QString& section) {
    IniLine line;
    line.kind = IniLine::Section;
    line.name = section;
    line.text = u'[' + section + u']';
    return line;
}

// The bytes of a file as read: its encoding and its lines with their line ends.
struct FileText {
    IniEncoding encoding = IniEncoding::Ansi;
    Lines lines;
};

// The program writes its settings in Windows-1252, so bytes that happen to form
// valid UTF-8 are still Windows-1252; only a byte-order mark says an editor saved
// the file in UTF-8.
IniEncoding detectEncoding(const QByteArray& bytes) {
    return bytes.startsWith("\xEF\xBB\xBF") ? IniEncoding::Utf8Bom : IniEncoding::Ansi;
}

QString decode(const QByteArray& bytes, IniEncoding encoding) {
    return encoding == IniEncoding::Ansi ? fromAnsi(bytes) : utf8Text(bytes);  // the mark went before
}

QByteArray encode(const QString& text, IniEncoding encoding) {
    return encoding == IniEncoding::Ansi ? toAnsi(text) : text.toUtf8();
}

// A missing file reads as empty; an unreadable one is an error.
bool load(const QString& path, FileText& file, QString* error) {
    file = FileText();
    if (!QFileInfo::exists(path)) return true;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(path, f.errorString());
        return false;
    }
    QByteArray bytes = f.readAll();
    file.encoding = detectEncoding(bytes);
    if (file.encoding == IniEncoding::Utf8Bom) bytes.remove(0, 3);
    // CRLF, LF or a lone CR ends a line; a final line end adds no empty line.
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && bytes[i] != '\n' && bytes[i] != '\r') continue;
        if (i == n && start == n) break;
        const QByteArray raw = bytes.mid(start, i - start);
        qsizetype next = i;
        if (i < n) next = bytes[i] == '\r' && i + 1 < n && bytes[i + 1] == '\n' ? i + 2 : i + 1;
        IniLine line = parseLine(decode(raw, file.encoding));
        line.raw = raw;
        line.eol = bytes.mid(i, next - i);
        line.read = true;
        file.lines.push_back(std::move(line));
        start = next;
        i = next - 1;
    }
    return true;
}

qsizetype findSection(const Lines& lines, const QString& section) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].kind == IniLine::Section && same(lines[i].name, section)) return qsizetype(i);
    return -1;
}

// First line after the section's body.
qsizetype sectionEnd(const Lines& lines, qsizetype header) {
    qsizetype i = header + 1;
    while (i < qsizetype(lines.size()) && lines[i].kind != IniLine::Section) ++i;
    return i;
}

qsizetype findKey(const Lines& lines, const QString& section, const QString& key) {
    const qsizetype header = findSection(lines, section);
    if (header < 0) return -1;
    const qsizetype end = sectionEnd(lines, header);
    for (qsizetype i = header + 1; i < end; ++i)
        if (lines[i].kind == IniLine::Key && same(lines[i].name, key)) return i;
    return -1;
}

void applyChange(Lines& lines, const IniChange& change) {
    switch (change.kind) {
    case IniChange::Write: {
        const qsizetype at = findKey(lines, change.section, change.key);
        if (at >= 0) {
            // The key keeps its spelling and its line end in the file.
            const QByteArray eol = lines[at].eol;
            lines[at] = keyLine(lines[at].name, change.value);
            lines[at].eol = eol;
            return;
        }
        const qsizetype header = findSection(lines, change.section);
        if (header >= 0) {
            // After the last non-blank line of the section, before the blank lines that part it from the next.
            qsizetype pos = sectionEnd(lines, header);
            while (pos > header + 1 && lines[pos - 1].text.trimmed().isEmpty()) --pos;
            lines.insert(lines.begin() + pos, keyLine(change.key, change.value));
            return;
        }
        if (!lines.empty() && !lines.back().text.trimmed().isEmpty()) lines.push_back(IniLine());
        lines.push_back(sectionLine(change.section));
        lines.push_back(keyLine(change.key, change.value));
        return;
    }
    case IniChange::Delete: {
        const qsizetype at = findKey(lines, change.section, change.key);
        if (at >= 0) lines.erase(lines.begin() + at);
        return;
    }
    case IniChange::Erase:
        for (qsizetype header = findSection(lines, change.section); header >= 0;
             header = findSection(lines, change.section)) {
            // The body includes the blank lines before the next section.
            lines.erase(lines.begin() + header, lines.begin() + sectionEnd(lines, header));
        }
        return;
    }
}

// Lines that were read go back as they were; new and changed lines in the
// file's encoding, ended like the file's first line.
QByteArray serialize(FileText file) {
    // A value Windows-1252 cannot hold (a search text "Łódź", a user "Łukasz") turns the
    // file into UTF-8 after a mark rather than into '?': every line read is carried
    // over as the text it read as, which its Windows-1252 bytes give back whole.
    if (file.encoding == IniEncoding::Ansi &&
        std::any_of(file.lines.begin(), file.lines.end(),
                    [](const IniLine& line) { return !line.read && !ansiFremdeZeichen(line.text).isEmpty(); })) {
        file.encoding = IniEncoding::Utf8Bom;
        for (IniLine& line : file.lines)
            if (line.read) line.raw = fromAnsi(line.raw).toUtf8();
    } else if (file.encoding == IniEncoding::Utf8Bom &&
               std::all_of(file.lines.begin(), file.lines.end(), [](const IniLine& line) {
                   return ansiFremdeZeichen(line.read ? utf8Text(line.raw) : line.text).isEmpty();
               })) {
        // and back once no line needs it any more (the database switched back to
        // a plain name): older versions read their settings in Windows-1252 only
        file.encoding = IniEncoding::Ansi;
        for (IniLine& line : file.lines)
            if (line.read) line.raw = toAnsi(utf8Text(line.raw));
    }
    QByteArray eol = "\r\n";
    for (const IniLine& line : file.lines)
        if (line.read && !line.eol.isEmpty()) {
            eol = line.eol;
            break;
        }
    QByteArray bytes;
    if (file.encoding == IniEncoding::Utf8Bom) bytes = "\xEF\xBB\xBF";
    for (size_t i = 0; i < file.lines.size(); ++i) {
        const IniLine& line = file.lines[i];
        bytes += line.read ? line.raw : encode(line.text, file.encoding);
        const bool last = i + 1 == file.lines.size();
        if (!line.eol.isEmpty())
            bytes += line.eol;
        else if (!last || !line.read)
            bytes += eol;
    }
    return bytes;
}

QString oneLine(QString value) {
    value.replace(QLatin1String("\r\n"), QLatin1String(" "));
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return value;
}

}  // namespace

TIniFile::TIniFile(const QString& fileName) : m_fileName(fileName) {
    FileText file;
    load(m_fileName, file, &m_lastError);
    m_lines = std::move(file.lines);
}

TIniFile::~TIniFile() {
    if (Modified()) {
        try {
            UpdateFile();
        } catch (...) {
        }
    }
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
    const qsizetype at = findKey(m_lines, section, key);
    const QString& wert = at >= 0 ? m_lines[at].value : def;
    if (wert.size() <= kMaxValue) return wert;
    // the cut falls between characters: half an emoji would come back as '?' at the next save
    return wert.left(wert.at(kMaxValue - 1).isHighSurrogate() ? kMaxValue - 1 : kMaxValue);
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int def) const {
    return StrToIntDef(ReadString(section, key, QString()), def);
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    const QString k = key.trimmed();
    if (k.isEmpty()) return;
    m_changes.push_back({IniChange::Write, section.trimmed(), k, oneLine(value)});
    applyChange(m_lines, m_changes.back());
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniFile::SectionExists(const QString& section) const { return !ReadSection(section).isEmpty(); }

bool TIniFile::ValueExists(const QString& section, const QString& key) const {
    return findKey(m_lines, section, key) >= 0;
}

QStringList TIniFile::ReadSection(const QString& section) const {
    QStringList keys;
    const qsizetype header = findSection(m_lines, section);
    if (header < 0) return keys;
    const qsizetype end = sectionEnd(m_lines, header);
    for (qsizetype i = header + 1; i < end; ++i)
        if (m_lines[i].kind == IniLine::Key && !keys.contains(m_lines[i].name, Qt::CaseInsensitive))
            keys.append(m_lines[i].name);
    return keys;
}

QStringList TIniFile::ReadSections() const {
    QStringList sections;
    for (const IniLine& line : m_lines)
        if (line.kind == IniLine::Section && !sections.contains(line.name, Qt::CaseInsensitive))
            sections.append(line.name);
    return sections;
}

QStringList TIniFile::ReadSectionValues(const QString& section) const {
    QStringList values;
    for (const QString& key : ReadSection(section)) values.append(key + u'=' + ReadString(section, key, QString()));
    return values;
}

void TIniFile::EraseSection(const QString& section) {
    m_changes.push_back({IniChange::Erase, section.trimmed(), QString(), QString()});
    applyChange(m_lines, m_changes.back());
}

void TIniFile::DeleteKey(const QString& section, const QString& key) {
    m_changes.push_back({IniChange::Delete, section.trimmed(), key.trimmed(), QString()});
    applyChange(m_lines, m_changes.back());
}

bool TIniFile::UpdateFile() {
    m_lastError.clear();
    if (m_changes.empty()) return true;
    // Reading, merging and writing under one lock, so a change another program
    // makes meanwhile is neither lost nor overwritten.
    SharedFileLock lock(m_fileName);
    if (!lock.held()) {
        m_lastError = lock.error();
        return false;
    }
    // The file as it is now, in the encoding it is in now.
    FileText current;
    if (!load(m_fileName, current, &m_lastError)) return false;
    for (const IniChange& change : m_changes) applyChange(current.lines, change);
    if (!WriteBytesAtomic(m_fileName, serialize(current), &m_lastError, m_ownerOnly)) return false;
    m_lines = std::move(current.lines);
    m_changes.clear();
    return true;
}

QString findFileCaseInsensitive(const QString& folder, const QString& name) {
    const QDir dir(folder);
    if (QFileInfo::exists(dir.filePath(name))) return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries)
        if (same(entry, name)) return dir.filePath(entry);
    return dir.filePath(name);
}

}  // namespace vcl
