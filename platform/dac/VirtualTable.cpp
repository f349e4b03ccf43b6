/*
 * An in-memory data set whose field definitions outlive its rows. AddField collects definitions
 * while the set is closed, Open turns them into fields and starts with no rows, and Close drops
 * the rows but keeps the definitions for the next Open. The end is a separate flag, so m_row stays
 * on a real row while any exist.
 */
#include "platform/dac/VirtualTable.h"

TVirtualTable::TVirtualTable() = default;
TVirtualTable::~TVirtualTable() = default;

void TVirtualTable::AddField(const QString &name, TFieldType type, int size, bool required)
{
    if (Active())
        throw Exception(QStringLiteral("Cannot perform this operation on an open dataset"));
    m_defs.push_back({name, type, size, required});
}

void TVirtualTable::ClearFields()
{
    if (Active())
        Close();
    m_defs.clear();
    TDataSet::ClearFields();
}

void TVirtualTable::Open()
{
    if (Active())
        return;
    TDataSet::ClearFields();
    for (const TDef &d : m_defs)
        TDataSet::AddField(d.Name, d.Type, d.Size)->SetRequired(d.Required);
    m_rows.clear();
    m_row = 0;
    m_eof = true;
    SetActiveFlag(true);
}

void TVirtualTable::Close()
{
    SetActiveFlag(false);
    m_rows.clear();
    m_row = 0;
    m_eof = true;
}

void TVirtualTable::Append()
{
    if (!Active())
        throw Exception(QStringLiteral("Dataset not in edit or insert mode"));
    // The new row holds one invalid variant per field and becomes current, so SetFieldValue calls
    // that follow fill it.
    m_rows.emplace_back(size_t(FieldCount()));
    m_row = int(m_rows.size()) - 1;
    m_eof = false;
}

void TVirtualTable::EmptyTable()
{
    m_rows.clear();
    m_row = 0;
    m_eof = true;
}

void TVirtualTable::Next()
{
    if (m_eof)
        return;
    // At the last row only the flag changes: with 2 rows, m_row stays 1 and FieldValue still reads
    // that row after Eof turns true.
    if (m_row + 1 < int(m_rows.size()))
        ++m_row;
    else
        m_eof = true;
}

bool TVirtualTable::Eof() const
{
    return !Active() || m_rows.empty() || m_eof;
}

void TVirtualTable::First()
{
    m_row = 0;
    m_eof = m_rows.empty();
}

void TVirtualTable::Prior()
{
    if (m_row > 0)
        --m_row;
    m_eof = m_rows.empty();
}

void TVirtualTable::Last()
{
    m_row = m_rows.empty() ? 0 : int(m_rows.size()) - 1;
    m_eof = m_rows.empty();
}

void TVirtualTable::SetRecNo(int recNo)
{
    // A number outside 1 to the row count leaves both the position and the end flag unchanged.
    if (recNo >= 1 && recNo <= int(m_rows.size())) {
        m_row = recNo - 1;
        m_eof = false;
    }
}

QVariant TVirtualTable::FieldValue(int index) const
{
    if (!Active() || m_rows.empty() || index < 0 || index >= FieldCount())
        return QVariant();
    return m_rows[size_t(m_row)][size_t(index)];
}

void TVirtualTable::SetFieldValue(int index, const QVariant &value)
{
    if (!Active() || m_rows.empty())
        throw Exception(QStringLiteral("Dataset not in edit or insert mode"));
    if (index < 0 || index >= FieldCount())
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(index));
    // Written straight into the stored row; no separate post step follows.
    m_rows[size_t(m_row)][size_t(index)] = value;
}
