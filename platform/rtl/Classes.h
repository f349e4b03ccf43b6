// The string list of the run-time library, with the rules that stored files
// and session keys rely on: name=value lines whose names compare ignoring
// case, assigning an empty value deletes the line, Text joined with CR LF and
// split on any line break, CommaText/DelimitedText quoting an item that holds
// a blank, a control character, the delimiter or a quote (and, unless
// StrictDelimiter, reading blanks outside quotes as separators), sorted lists
// with a duplicates policy, and an optional object per line.
#pragma once

#include "platform/rtl/Exception.h"
#include "platform/rtl/RtlObject.h"

#include <QList>
#include <QString>
#include <QStringList>

class EStringListError : public Exception
{
public:
    using Exception::Exception;
};

enum class TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList : public TObject
{
public:
    TStringList() = default;
    explicit TStringList(const QStringList &lines);
    // A copy holds the same lines and object pointers but never owns them.
    TStringList(const TStringList &other);
    TStringList &operator=(const TStringList &other);
    ~TStringList() override;

    // Lines
    int Count() const { return int(m_strings.size()); }
    bool IsEmpty() const { return m_strings.isEmpty(); }
    const QString &Strings(int index) const;
    const QString &operator[](int index) const { return Strings(index); }
    int Add(const QString &s);
    int AddObject(const QString &s, TObject *object);
    void AddStrings(const QStringList &lines);
    void AddStrings(const TStringList &lines);
    void Insert(int index, const QString &s);
    void InsertObject(int index, const QString &s, TObject *object);
    void Delete(int index);
    void Clear();
    void Assign(const TStringList &other);
    // Index of the line equal to s (ignoring case unless CaseSensitive), -1.
    int IndexOf(const QString &s) const;
    // Binary search of a sorted list: true and the index when found, else
    // false and the index where s belongs.
    bool Find(const QString &s, int &index) const;

    // Objects: borrowed unless OwnsObjects.
    bool OwnsObjects = false;

    // Name=value lines
    QChar NameValueSeparator = QLatin1Char('=');
    // The name part of a line ("" when it has no separator).
    QString Names(int index) const;
    // The value after the first separator of the named line ("" when absent).
    QString Values(const QString &name) const;
    // Replaces (or adds) the line name=value; an empty value deletes the line.
    void SetValues(const QString &name, const QString &value);
    QString ValueFromIndex(int index) const;
    void SetValueFromIndex(int index, const QString &value);
    int IndexOfName(const QString &name) const;

    // Texts
    // Every line followed by CR LF.
    QString Text() const;
    // Splits on CR LF, CR or LF; a final line break adds no empty line.
    void SetText(const QString &text);
    QChar Delimiter = QLatin1Char(',');
    QChar QuoteChar = QLatin1Char('"');
    bool StrictDelimiter = false;
    QString DelimitedText() const;
    void SetDelimitedText(const QString &text);
    // DelimitedText with "," and '"' and non-strict blanks, whatever the fields say.
    QString CommaText() const;
    void SetCommaText(const QString &text);

    // Files: UTF-8 (a UTF-8 or UTF-16 byte-order mark is honoured on load),
    // saved as UTF-8 without a byte-order mark.
    void LoadFromFile(const QString &fileName);
    void SaveToFile(const QString &fileName) const;

    // Order
    bool Sorted() const { return m_sorted; }
    void SetSorted(bool sorted);
    TDuplicates Duplicates = TDuplicates::dupIgnore;
    bool CaseSensitive() const { return m_caseSensitive; }
    void SetCaseSensitive(bool caseSensitive);
    void Sort();
    void BeginUpdate() {}
    void EndUpdate() {}

    QStringList ToStringList() const { return m_strings; }
    bool Equals(const TStringList &other) const { return m_strings == other.m_strings; }

    // Ranged for over the lines.
    QStringList::const_iterator begin() const { return m_strings.cbegin(); }
    QStringList::const_iterator end() const { return m_strings.cend(); }

protected:
    virtual int CompareStrings(const QString &a, const QString &b) const;

private:
    void checkIndex(int index) const;
    void insertItem(int index, const QString &s, TObject *object);
    void freeObject(int index);

    QStringList m_strings;
    QList<TObject *> m_objects;
    bool m_sorted = false;
    bool m_caseSensitive = false;
};
