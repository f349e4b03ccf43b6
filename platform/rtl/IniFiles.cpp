/*
 * Reads and edits INI files while keeping every line's original text, so comments, blank lines and
 * unknown lines survive a write. Objects opened on the same absolute path share one Data, guarded
 * by its mutex. A read locks, lets load() refresh the lines if the file on disk has changed, and
 * searches them by section and then key. A write does the same, changes the lines and calls
 * save(), which writes the whole file. The lock must be held from load() to the end of the work,
 * because line indexes are valid only that long.
 */
#include "platform/rtl/IniFiles.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/FileStamp.h"
#include "platform/rtl/SysUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRecursiveMutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>

namespace {

enum class LineKind { Other, Section, Key };

// The text is what save() writes back; kind and name are derived from it for searching. A changed
// line is therefore built anew with parseLine, so that the three agree.
struct Line
{
    QString text;
    LineKind kind = LineKind::Other;
    QString name;  // section name or key name, trimmed
};

// The line [ Main ] ; note is a section named Main, as whatever follows the bracket is ignored;
// without a closing bracket the rest of the line is the name. The line Color = 1 is a key named
// Color. Lines starting with a semicolon, and lines with no equals sign, stay Other and are only
// carried along.
Line parseLine(const QString &text)
{
    Line line;
    line.text = text;
    const QString t = Trim(text);
    if (t.startsWith(QLatin1Char('['))) {
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        line.kind = LineKind::Section;
        line.name = Trim(close < 0 ? t.mid(1) : t.mid(1, close - 1));
        return line;
    }
    if (t.startsWith(QLatin1Char(';')))
        return line;
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    if (eq < 0)
        return line;
    line.kind = LineKind::Key;
    line.name = Trim(text.left(eq));
    return line;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Trims first, then removes one pair of matching quotes, so blanks inside the quotes are kept. A
// lone quote is too short to be a pair and stays.
QString profileValue(const QString &raw)
{
    QString v = Trim(raw);
    if (v.size() >= 2) {
        const QChar first = v.at(0);
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && v.at(v.size() - 1) == first)
            v = v.mid(1, v.size() - 2);
    }
    return v;
}

} // namespace

struct TIniFile::Data
{
    // Recursive, because ReadSectionValues holds it while calling other methods that lock it
    // again.
    QRecursiveMutex mutex;
    std::vector<Line> lines;
    QString lineBreak = QStringLiteral("\r\n");
    TFileCache cache;
};

// The map holds weak pointers, so a Data lives only as long as some TIniFile uses it; an expired
// entry is replaced at the next opening. The absolute path as key lets a relative and a full
// spelling of one file meet. The static mutex guards the map, not the lines.
std::shared_ptr<TIniFile::Data> TIniFile::sharedData(const QString &fileName)
{
    static QMutex mutex;
    static QHash<QString, std::weak_ptr<Data>> files;
    const QString key = QFileInfo(fileName).absoluteFilePath();
    QMutexLocker lock(&mutex);
    std::shared_ptr<Data> data = files.value(key).lock();
    if (!data) {
        data = std::make_shared<Data>();
        files.insert(key, data);
    }
    return data;
}

TIniFile::TIniFile(const QString &fileName) : m_fileName(fileName), d(sharedData(fileName)) {}

TIniFile::~TIniFile() = default;

// The caller must hold d->mutex. A refresh replaces all lines, so indexes found earlier are no
// longer valid.
void TIniFile::load() const
{
    QByteArray bytes;
    const TFileCache::TRefresh refresh = d->cache.Refresh(m_fileName, bytes);
    if (refresh == TFileCache::TRefresh::Current)
        return;
    d->lines.clear();
    d->lineBreak = QStringLiteral("\r\n");
    // A file that cannot be read reads as empty, as the profile functions do.
    if (refresh != TFileCache::TRefresh::Read)
        return;
    const QString text = DecodeTextBytes(bytes);
    const qsizetype crlf = text.indexOf(QLatin1String("\r\n"));
    const qsizetype lf = text.indexOf(QLatin1Char('\n'));
    // LF is kept only for a file without a single CR LF. A mixed file is written back with CR LF
    // throughout, and so is a new one.
    if (crlf < 0 && lf >= 0)
        d->lineBreak = QStringLiteral("\n");
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            d->lines.push_back(parseLine(text.mid(start, i - start)));
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        d->lines.push_back(parseLine(text.mid(start)));
}

// The caller must hold d->mutex and have called load(), since the whole file is replaced by the
// lines in memory.
void TIniFile::save()
{
    // The lines in memory are empty for an unreadable file, so writing them would wipe content
    // that was never seen. Forget makes the next load() try the read again.
    if (d->cache.Unreadable) {
        d->cache.Forget();
        throw EIniFileException(QStringLiteral("Unable to write to %1").arg(m_fileName));
    }
    QString text;
    qsizetype size = 0;
    for (const Line &l : d->lines)
        size += l.text.size() + d->lineBreak.size();
    text.reserve(size);
    for (const Line &l : d->lines) {
        text += l.text;
        text += d->lineBreak;
    }
    const QByteArray bytes = text.toUtf8();

    // Written in place, as the profile functions do: replacing the file
    // through a rename would make the file system flush it, which costs
    // milliseconds per value where a session writes dozens. The space is
    // reserved before anything is overwritten, so a full disk leaves the
    // old content whole.
    const auto fail = [&](int fd) {
        if (fd >= 0)
            ::close(fd);
        d->cache.Forget();  // read the file again next time: our copy is ahead of it
        throw EIniFileException(QStringLiteral("Unable to write to %1").arg(m_fileName));
    };
    // Opened without O_TRUNC, so that the old content is still there if reserving space fails.
    const int fd = ::open(QFile::encodeName(m_fileName).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        fail(fd);
    struct stat st;
    if (::fstat(fd, &st) != 0)
        fail(fd);
    // posix_fallocate returns its error instead of setting errno, and rejects a length of 0, which
    // the size test rules out.
    if (bytes.size() > st.st_size && ::posix_fallocate(fd, 0, bytes.size()) != 0)
        fail(fd);
    qsizetype written = 0;
    while (written < bytes.size()) {
        // pwrite may write only part, so each turn continues at the offset reached. An interrupted
        // call is repeated, while 0 counts as failure so that the loop cannot spin.
        const ssize_t n = ::pwrite(fd, bytes.constData() + written, size_t(bytes.size() - written), off_t(written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            fail(fd);
        written += n;
    }
    // Cuts off what is left of a longer old text: 80 new bytes over 100 old ones would otherwise
    // keep the last 20.
    if (::ftruncate(fd, off_t(bytes.size())) != 0)
        fail(fd);
    // The descriptor must not be closed a second time, hence -1.
    if (::close(fd) != 0)
        fail(-1);
    d->cache.Written(m_fileName);
}

// The first section of that name wins, so the reads do not see a repeated one further down.
int TIniFile::findSection(const QString &section) const
{
    for (size_t i = 0; i < d->lines.size(); ++i)
        if (d->lines[i].kind == LineKind::Section && sameName(d->lines[i].name, section))
            return int(i);
    return -1;
}

// Takes the index of a section's header line and stops at the next header, so a key of a later
// section is not found.
int TIniFile::findKey(int sectionLine, const QString &key) const
{
    for (size_t i = size_t(sectionLine) + 1; i < d->lines.size(); ++i) {
        const Line &l = d->lines[i];
        if (l.kind == LineKind::Section)
            break;
        if (l.kind == LineKind::Key && sameName(l.name, key))
            return int(i);
    }
    return -1;
}

// Returns everything after the first equals sign, with blanks and quotes, where ReadString trims
// and unquotes.
QString TIniFile::ReadRawString(const QString &section, const QString &key, const QString &defaultValue) const
{
    QMutexLocker lock(&d->mutex);
    load();
    const int s = findSection(section);
    if (s < 0)
        return defaultValue;
    const int k = findKey(s, key);
    if (k < 0)
        return defaultValue;
    const QString &text = d->lines[size_t(k)].text;
    return text.mid(text.indexOf(QLatin1Char('=')) + 1);
}

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    QMutexLocker lock(&d->mutex);
    load();
    const int s = findSection(section);
    if (s < 0)
        return defaultValue;
    const int k = findKey(s, key);
    if (k < 0)
        return defaultValue;
    const QString &text = d->lines[size_t(k)].text;
    return profileValue(text.mid(text.indexOf(QLatin1Char('=')) + 1));
}

int TIniFile::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
    return StrToIntDef(ReadString(section, key, QString()), defaultValue);
}

// Stored as a number: 0 is false and other integers, such as 2, are true.
bool TIniFile::ReadBool(const QString &section, const QString &key, bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(const QString &section, const QString &key, double defaultValue) const
{
    const QString text = ReadString(section, key, QString());
    double v = 0;
    if (!text.isEmpty() && TryStrToFloat(text, v))
        return v;
    return defaultValue;
}

void TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    QMutexLocker lock(&d->mutex);
    // A line break would split the value into two lines at the next load.
    if (value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n')))
        throw EIniFileException(
            QStringLiteral("Unable to write to %1: the value of [%2] %3 holds a line break")
                .arg(m_fileName, section, key));
    load();
    const int s = findSection(section);
    if (s < 0) {
        // A file whose last line has text gets the new section after it.
        d->lines.push_back(parseLine(QLatin1Char('[') + section + QLatin1Char(']')));
        d->lines.push_back(parseLine(key + QLatin1Char('=') + value));
        save();
        return;
    }
    const int k = findKey(s, key);
    if (k >= 0) {
        Line &l = d->lines[size_t(k)];
        // Keeps the key's spelling from the file but not the blanks around the equals sign:
        // writing 2 for COLOR turns Color = 1 into Color=2.
        l = parseLine(l.name + QLatin1Char('=') + value);
        save();
        return;
    }
    // After the last line of the section that is not blank, so that blank
    // lines before the next section stay where they are.
    size_t insertAt = size_t(s) + 1;
    // With [A] at 0, x=1 at 1, a blank line at 2 and [B] at 3, insertAt ends at 2, and the new key
    // lands between x=1 and the blank line.
    for (size_t i = size_t(s) + 1; i < d->lines.size(); ++i) {
        if (d->lines[i].kind == LineKind::Section)
            break;
        if (!Trim(d->lines[i].text).isEmpty())
            insertAt = i + 1;
    }
    d->lines.insert(d->lines.begin() + qsizetype(insertAt), parseLine(key + QLatin1Char('=') + value));
    save();
}

void TIniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, IntToStr(value));
}

void TIniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

// A key repeated in the section is listed once, in its first spelling, which matches findKey
// returning the first one.
QStringList TIniFile::ReadSection(const QString &section) const
{
    QMutexLocker lock(&d->mutex);
    load();
    QStringList keys;
    const int s = findSection(section);
    if (s < 0)
        return keys;
    for (size_t i = size_t(s) + 1; i < d->lines.size(); ++i) {
        const Line &l = d->lines[i];
        if (l.kind == LineKind::Section)
            break;
        if (l.kind != LineKind::Key)
            continue;
        bool seen = false;
        for (const QString &k : keys)
            if (sameName(k, l.name)) {
                seen = true;
                break;
            }
        if (!seen)
            keys << l.name;
    }
    return keys;
}

QStringList TIniFile::ReadSections() const
{
    QMutexLocker lock(&d->mutex);
    load();
    QStringList sections;
    for (const Line &l : d->lines) {
        if (l.kind != LineKind::Section)
            continue;
        bool seen = false;
        for (const QString &s : sections)
            if (sameName(s, l.name)) {
                seen = true;
                break;
            }
        if (!seen)
            sections << l.name;
    }
    return sections;
}

// The lock spans all the reads, so no other object in this process can change the section between
// listing its keys and fetching their values.
void TIniFile::ReadSectionValues(const QString &section, TStringList &values) const
{
    QMutexLocker lock(&d->mutex);
    values.Clear();
    for (const QString &key : ReadSection(section))
        values.Add(key + QLatin1Char('=') + ReadString(section, key, QString()));
}

// A section whose header has no keys below it counts as absent.
bool TIniFile::SectionExists(const QString &section) const
{
    return !ReadSection(section).isEmpty();
}

bool TIniFile::ValueExists(const QString &section, const QString &key) const
{
    QMutexLocker lock(&d->mutex);
    load();
    const int s = findSection(section);
    return s >= 0 && findKey(s, key) >= 0;
}

bool TIniFile::FindRepeat(TIniRepeat &repeat) const
{
    QMutexLocker lock(&d->mutex);
    load();
    // Case-folded names, as the reads compare them.
    QHash<QString, int> sections;
    QHash<QString, int> keys;
    QString section;
    bool inSection = false;
    for (size_t i = 0; i < d->lines.size(); ++i) {
        const Line &l = d->lines[i];
        const int lineNo = int(i) + 1;
        if (l.kind == LineKind::Section) {
            const QString folded = l.name.toCaseFolded();
            if (sections.contains(folded)) {
                repeat = {l.name, QString(), sections.value(folded), lineNo};
                return true;
            }
            sections.insert(folded, lineNo);
            section = l.name;
            inSection = true;
            // The same key may appear in different sections, so the search for repeats starts
            // afresh at each header.
            keys.clear();
        } else if (l.kind == LineKind::Key && inSection) {
            const QString folded = l.name.toCaseFolded();
            if (keys.contains(folded)) {
                repeat = {section, l.name, keys.value(folded), lineNo};
                return true;
            }
            keys.insert(folded, lineNo);
        }
    }
    return false;
}

void TIniFile::EraseSection(const QString &section)
{
    QMutexLocker lock(&d->mutex);
    load();
    bool changed = false;
    // Removes every section of that name, not just the first, as a later one would otherwise
    // become the one that reads find. Comments and blank lines up to the next header go too.
    for (int s = findSection(section); s >= 0; s = findSection(section)) {
        size_t end = size_t(s) + 1;
        while (end < d->lines.size() && d->lines[end].kind != LineKind::Section)
            ++end;
        d->lines.erase(d->lines.begin() + s, d->lines.begin() + qsizetype(end));
        changed = true;
    }
    if (changed)
        save();
}

// Removes the line that the reads would return. Nothing is written when the section or key is
// absent.
void TIniFile::DeleteKey(const QString &section, const QString &key)
{
    QMutexLocker lock(&d->mutex);
    load();
    const int s = findSection(section);
    if (s < 0)
        return;
    const int k = findKey(s, key);
    if (k < 0)
        return;
    d->lines.erase(d->lines.begin() + k);
    save();
}
