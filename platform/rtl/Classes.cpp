/*
 * Keeps text lines and one object pointer per line in two parallel lists, so a change to one must
 * be matched in the other. Add and the text loaders go through AddObject, which appends, or on a
 * sorted list finds the place by binary search and applies the duplicates policy. The loaders
 * clear the list first, then add item by item under those same rules. Binary search works only
 * while the lines are in CompareStrings order, so turning sorting on, or changing the case rule of
 * a sorted list, sorts again.
 */
#include "platform/rtl/Classes.h"

#include "platform/rtl/SysUtils.h"

#include <QFile>

#include <algorithm>

TStringList::TStringList(const QStringList &lines)
{
    AddStrings(lines);
}

// OwnsObjects starts false because both lists now hold the same pointers, and a second owner would
// delete them twice. The lines come over in their present order, so a sorted source needs no new
// sort.
TStringList::TStringList(const TStringList &other)
    : TObject(other),
      OwnsObjects(false),
      NameValueSeparator(other.NameValueSeparator),
      Delimiter(other.Delimiter),
      QuoteChar(other.QuoteChar),
      StrictDelimiter(other.StrictDelimiter),
      Duplicates(other.Duplicates),
      m_strings(other.m_strings),
      m_objects(other.m_objects),
      m_sorted(other.m_sorted),
      m_caseSensitive(other.m_caseSensitive)
{
}

TStringList &TStringList::operator=(const TStringList &other)
{
    // Without this test Clear would empty the source as well, leaving nothing to copy.
    if (this != &other) {
        // Frees the target's old objects, if it owns them, before their pointers are overwritten.
        Clear();
        NameValueSeparator = other.NameValueSeparator;
        Delimiter = other.Delimiter;
        QuoteChar = other.QuoteChar;
        StrictDelimiter = other.StrictDelimiter;
        Duplicates = other.Duplicates;
        m_sorted = other.m_sorted;
        m_caseSensitive = other.m_caseSensitive;
        m_strings = other.m_strings;
        m_objects = other.m_objects;
    }
    return *this;
}

TStringList::~TStringList()
{
    Clear();
}

// Accepts 0 to Count() - 1, so an empty list has no valid index.
void TStringList::checkIndex(int index) const
{
    if (index < 0 || index >= Count())
        throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

// Sorting, Find, IndexOf and the name lookups compare through this method, so an override changes
// them together. It must define a consistent order, or the binary search misses lines.
int TStringList::CompareStrings(const QString &a, const QString &b) const
{
    return a.compare(b, m_caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

const QString &TStringList::Strings(int index) const
{
    checkIndex(index);
    return m_strings.at(index);
}

void TStringList::insertItem(int index, const QString &s, TObject *object)
{
    m_strings.insert(index, s);
    m_objects.insert(index, object);
}

// On a sorted list Find replaces the append position with the lower bound, so under dupAccept a
// new line goes in front of its equals. dupIgnore returns the index of the line already there and
// does not store the object. The policy has no effect on an unsorted list.
int TStringList::AddObject(const QString &s, TObject *object)
{
    int index = Count();
    if (m_sorted) {
        if (Find(s, index)) {
            if (Duplicates == TDuplicates::dupIgnore)
                return index;
            if (Duplicates == TDuplicates::dupError)
                throw EStringListError(QStringLiteral("String list does not allow duplicates"));
        }
    }
    insertItem(index, s, object);
    return index;
}

int TStringList::Add(const QString &s)
{
    return AddObject(s, nullptr);
}

void TStringList::AddStrings(const QStringList &lines)
{
    for (const QString &s : lines)
        Add(s);
}

// Both lists hold the same object pointers afterwards, so at most one of them may own them.
void TStringList::AddStrings(const TStringList &lines)
{
    for (int i = 0; i < lines.Count(); ++i)
        AddObject(lines.m_strings.at(i), lines.m_objects.at(i));
}

// An index equal to Count() appends. Sorted lists refuse, because a line at a chosen place could
// break the order that Find needs.
void TStringList::InsertObject(int index, const QString &s, TObject *object)
{
    if (m_sorted)
        throw EStringListError(QStringLiteral("Operation not allowed on sorted list"));
    if (index < 0 || index > Count())
        throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    insertItem(index, s, object);
}

void TStringList::Insert(int index, const QString &s)
{
    InsertObject(index, s, nullptr);
}

// Empties the slot before the delete, so the list no longer holds the pointer while the object's
// destructor runs.
void TStringList::freeObject(int index)
{
    if (OwnsObjects) {
        TObject *object = m_objects.at(index);
        m_objects[index] = nullptr;
        delete object;
    }
}

void TStringList::Delete(int index)
{
    checkIndex(index);
    freeObject(index);
    m_strings.removeAt(index);
    m_objects.removeAt(index);
}

void TStringList::Clear()
{
    if (OwnsObjects)
        for (int i = 0; i < Count(); ++i)
            freeObject(i);
    m_strings.clear();
    m_objects.clear();
}

void TStringList::Assign(const TStringList &other)
{
    *this = other;
}

// Either way the lowest matching index is returned: Find stops at the first of equal lines, and
// the scan runs from the start.
int TStringList::IndexOf(const QString &s) const
{
    if (m_sorted) {
        int index = 0;
        return Find(s, index) ? index : -1;
    }
    for (int i = 0; i < Count(); ++i)
        if (CompareStrings(m_strings.at(i), s) == 0)
            return i;
    return -1;
}

// The lines must already be in CompareStrings order. The index is set whether or not s is found,
// and equals Count() when s belongs at the end.
bool TStringList::Find(const QString &s, int &index) const
{
    // Lower bound: the first of equal lines, or where s belongs.
    int lo = 0, hi = Count();
    // With lines a, c, c and s = c, mid 1 sets hi to 1, mid 0 sets lo to 1, and the result is true
    // at 1. With s = b the steps are the same, but the result is false and 1 is where b belongs.
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (CompareStrings(m_strings.at(mid), s) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    index = lo;
    return lo < Count() && CompareStrings(m_strings.at(lo), s) == 0;
}

// ---------------------------------------------------------------------------
// Name=value lines

QString TStringList::Names(int index) const
{
    const QString &s = Strings(index);
    const qsizetype p = s.indexOf(NameValueSeparator);
    return p < 0 ? QString() : s.left(p);
}

// Scans even a sorted list, because the order is that of whole lines, not of names. A line without
// a separator never matches, and of repeated names the first wins.
int TStringList::IndexOfName(const QString &name) const
{
    for (int i = 0; i < Count(); ++i) {
        const QString &s = m_strings.at(i);
        const qsizetype p = s.indexOf(NameValueSeparator);
        if (p >= 0 && CompareStrings(s.left(p), name) == 0)
            return i;
    }
    return -1;
}

// An absent name and a line with nothing after its separator both give an empty text; IndexOfName
// tells them apart.
QString TStringList::Values(const QString &name) const
{
    const int i = IndexOfName(name);
    return i < 0 ? QString() : ValueFromIndex(i);
}

// The new line takes the name as passed: with case ignored, NAME and 2 turn Name=1 into NAME=2. An
// empty value goes through Delete, which also frees an owned object.
void TStringList::SetValues(const QString &name, const QString &value)
{
    const int i = IndexOfName(name);
    if (!value.isEmpty()) {
        const QString line = name + NameValueSeparator + value;
        if (i < 0)
            Add(line);
        else if (m_sorted) {
            // A sorted list cannot change a line in place; delete and re-add.
            TObject *object = m_objects.at(i);
            // Delete would free an owned object; with the slot emptied, it survives to be added
            // again with the new line.
            m_objects[i] = nullptr;
            Delete(i);
            AddObject(line, object);
        } else
            m_strings[i] = line;
    } else if (i >= 0) {
        Delete(i);
    }
}

// A negative index, such as a failed IndexOfName, gives an empty text, while one past the end
// throws through Strings. Only the first separator splits, so k=a=b gives a=b.
QString TStringList::ValueFromIndex(int index) const
{
    if (index < 0)
        return QString();
    const QString &s = Strings(index);
    const qsizetype p = s.indexOf(NameValueSeparator);
    return p < 0 ? QString() : s.mid(p + 1);
}

void TStringList::SetValueFromIndex(int index, const QString &value)
{
    if (!value.isEmpty()) {
        // A negative index starts from an empty line, which has no name: -1 with x gives =x.
        if (index < 0)
            index = Add(QString());
        const QString line = Names(index) + NameValueSeparator + value;
        if (m_sorted) {
            TObject *object = m_objects.at(index);
            m_objects[index] = nullptr;
            Delete(index);
            AddObject(line, object);
        } else {
            m_strings[index] = line;
        }
    } else if (index >= 0) {
        Delete(index);
    }
}

// ---------------------------------------------------------------------------
// Texts

QString TStringList::Text() const
{
    qsizetype size = 0;
    for (const QString &s : m_strings)
        size += s.size() + 2;
    QString r;
    r.reserve(size);
    for (const QString &s : m_strings) {
        r += s;
        r += QLatin1String("\r\n");
    }
    return r;
}

void TStringList::SetText(const QString &text)
{
    Clear();
    const qsizetype n = text.size();
    qsizetype start = 0;
    qsizetype i = 0;
    // The text a CR LF b LF LF c gives four lines: a, b, an empty one and c.
    while (i < n) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            Add(text.mid(start, i - start));
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            ++i;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < n)
        Add(text.mid(start));
}

QString TStringList::DelimitedText() const
{
    // A single empty line would join to an empty text, which reads back as no lines at all, so it
    // is written as a pair of quotes.
    if (Count() == 1 && m_strings.at(0).isEmpty())
        return QString(QuoteChar) + QuoteChar;
    QString r;
    for (int i = 0; i < Count(); ++i) {
        const QString &s = m_strings.at(i);
        bool quote = false;
        for (QChar c : s) {
            if (c == QuoteChar || c == Delimiter || c.unicode() == 0
                || (!StrictDelimiter && c.unicode() <= 0x20)) {
                quote = true;
                break;
            }
        }
        if (i > 0)
            r += Delimiter;
        r += quote ? AnsiQuotedStr(s, QuoteChar) : s;
    }
    return r;
}

// With the default settings, the text a, "b ""c""", gives three lines: a, then b "c" with its
// inner quotes halved, then an empty line for the delimiter at the end.
void TStringList::SetDelimitedText(const QString &text)
{
    Clear();
    const qsizetype n = text.size();
    qsizetype p = 0;
    auto isBlank = [&](qsizetype at) {
        return at < n && text.at(at).unicode() >= 1 && text.at(at).unicode() <= 0x20;
    };
    if (!StrictDelimiter)
        while (isBlank(p))
            ++p;
    while (p < n) {
        QString s;
        if (text.at(p) == QuoteChar) {
            // A quoted field: doubled quotes are one quote; an unclosed field
            // runs to the end of the text.
            ++p;
            while (p < n) {
                if (text.at(p) == QuoteChar) {
                    if (p + 1 < n && text.at(p + 1) == QuoteChar) {
                        s += QuoteChar;
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                s += text.at(p++);
            }
        } else {
            const qsizetype start = p;
            while (p < n && text.at(p) != Delimiter
                   && (StrictDelimiter || text.at(p).unicode() > 0x20))
                ++p;
            s = text.mid(start, p - start);
        }
        Add(s);
        // Blanks alone end a field here, so a b gives two lines, and so does a , b because the
        // blanks around the delimiter are skipped.
        if (!StrictDelimiter)
            while (isBlank(p))
                ++p;
        if (p < n && text.at(p) == Delimiter) {
            if (p + 1 == n)
                Add(QString());
            do {
                ++p;
            } while (!StrictDelimiter && isBlank(p));
        }
    }
}

QString TStringList::CommaText() const
{
    // Works on a copy because this method is const and DelimitedText reads its settings from the
    // members. The copy does not own the objects, so destroying it frees none.
    TStringList copy(*this);
    copy.Delimiter = QLatin1Char(',');
    copy.QuoteChar = QLatin1Char('"');
    copy.StrictDelimiter = false;
    return copy.DelimitedText();
}

void TStringList::SetCommaText(const QString &text)
{
    // SetDelimitedText reads its settings from the members, so the comma form is put in place for
    // the call.
    const QChar delimiter = Delimiter, quote = QuoteChar;
    const bool strict = StrictDelimiter;
    Delimiter = QLatin1Char(',');
    QuoteChar = QLatin1Char('"');
    StrictDelimiter = false;
    SetDelimitedText(text);
    Delimiter = delimiter;
    QuoteChar = quote;
    StrictDelimiter = strict;
}

void TStringList::LoadFromFile(const QString &fileName)
{
    // A failed open throws before SetText clears anything, so the list keeps its lines.
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, f.errorString()));
    SetText(DecodeTextBytes(f.readAll()));
}

void TStringList::SaveToFile(const QString &fileName) const
{
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, f.errorString()));
    const QByteArray bytes = Text().toUtf8();
    if (f.write(bytes) != bytes.size())
        throw Exception(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, f.errorString()));
}

// ---------------------------------------------------------------------------
// Order

void TStringList::Sort()
{
    // Keep lines and objects together while sorting.
    QList<int> order(Count());
    for (int i = 0; i < Count(); ++i)
        order[i] = i;
    // Only index numbers move here. The comparison reads m_strings, which must therefore stay
    // untouched until both new lists are built. Equal lines keep their former order.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return CompareStrings(m_strings.at(a), m_strings.at(b)) < 0;
    });
    QStringList strings;
    QList<TObject *> objects;
    strings.reserve(Count());
    objects.reserve(Count());
    for (int i : order) {
        strings << m_strings.at(i);
        objects << m_objects.at(i);
    }
    m_strings = strings;
    m_objects = objects;
}

void TStringList::SetSorted(bool sorted)
{
    if (sorted && !m_sorted)
        Sort();
    m_sorted = sorted;
}

// The case rule is part of the sort order, so a sorted list must be sorted again before the next
// Find. Lines that become equal stay, since the duplicates policy applies only when adding.
void TStringList::SetCaseSensitive(bool caseSensitive)
{
    if (caseSensitive == m_caseSensitive)
        return;
    m_caseSensitive = caseSensitive;
    if (m_sorted)
        Sort();
}
