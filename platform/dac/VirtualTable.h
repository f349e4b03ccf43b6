// An in-memory table: fields defined by name, type and size, rows appended
// and given values, then handed to TUniLoader.
#pragma once

#include "platform/dac/DB.h"

class TVirtualTable : public TDataSet
{
public:
    TVirtualTable();
    ~TVirtualTable() override;

    // Field definitions; allowed while the table is closed.
    void AddField(const QString &name, TFieldType type, int size = 0, bool required = false);
    void ClearFields();
    int FieldDefCount() const { return int(m_defs.size()); }

    void Open() override;
    void Close() override;
    // Appends an empty row and makes it current.
    void Append();
    // Accepted for the interface: values are stored as they are set.
    void Post() {}
    void Edit() {}
    // Removes every row, keeping the fields.
    void EmptyTable();
    void Clear() { EmptyTable(); }

    void Next() override;
    bool Eof() const override;
    void First() override;
    void Prior() override;
    void Last() override;
    int RecNo() const override { return m_rows.empty() ? 0 : m_row + 1; }
    void SetRecNo(int recNo) override;
    int RecordCount() const override { return int(m_rows.size()); }
    QVariant FieldValue(int index) const override;
    void SetFieldValue(int index, const QVariant &value) override;

    // Direct row access for the loader.
    const std::vector<QVariant> &Row(int index) const { return m_rows[size_t(index)]; }

private:
    struct TDef
    {
        QString Name;
        TFieldType Type;
        int Size;
        bool Required;
    };
    std::vector<TDef> m_defs;
    std::vector<std::vector<QVariant>> m_rows;
    int m_row = 0;
    bool m_eof = true;
};
