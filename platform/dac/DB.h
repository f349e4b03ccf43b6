// Data-set vocabulary of the data-access layer: the field-type enumeration
// (its member names and order fixed, see FieldType.h), the field-type classes, and the field, parameter and data-set classes that
// queries, metadata, the in-memory table and the loader share.
#pragma once

#include "platform/dac/FieldType.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/RtlObject.h"
#include "platform/rtl/SysUtils.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class QIODevice;

// An error the database engine reported, with its result code, so that a
// writer can tell a busy database or a failed disk from a refused row.
class EDatabaseError : public Exception
{
public:
    EDatabaseError(QString message, int errorCode, bool transactionEnded)
        : Exception(std::move(message)), ErrorCode(errorCode), TransactionEnded(transactionEnded) {}
    // The engine's extended result code; 0 when the layer raised the error
    // itself.
    int ErrorCode = 0;
    // The engine ended the open transaction with this error (disk full, I/O
    // error, out of memory): every change since it began is gone.
    bool TransactionEnded = false;
    // The database was locked by another connection for longer than the
    // busy timeout.
    bool IsBusy() const { return (ErrorCode & 0xff) == 5 || (ErrorCode & 0xff) == 6; }
};

enum TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };

class TDataSet;

// One column of a data set's current row. Reads convert the stored value to
// the type asked for; writes are accepted by data sets that can be edited
// (the in-memory table, metadata rows built by the layer).
class TField : public TObject
{
public:
    TField(TDataSet *dataSet, int index, const QString &name, TFieldType type, int size);

    QString FieldName() const { return m_name; }
    QString DisplayLabel() const { return m_name; }
    TFieldType DataType() const { return m_type; }
    int Size() const { return m_size; }          // declared length of texts and bytes
    int Precision() const { return m_precision; }
    int Scale() const { return m_scale; }
    bool Required() const { return m_required; }
    int Index() const { return m_index; }         // 0-based position in the data set
    int FieldNo() const { return m_index + 1; }
    TDataSet *DataSet() const { return m_dataSet; }

    bool IsNull() const;
    // The field's own text: Boolean "True"/"False", numbers as FloatToStr,
    // date-times "yyyy-mm-dd hh:nn:ss", bytes as their Latin-1 characters,
    // null as "". Trailing blanks are kept.
    QString AsString() const;
    QString AsWideString() const { return AsString(); }
    QString Text() const { return AsString(); }
    QString DisplayText() const { return AsString(); }
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    double AsCurrency() const { return AsFloat(); }
    bool AsBoolean() const;
    TDateTime AsDateTime() const;
    QByteArray AsBytes() const;
    QVariant Value() const;
    // Writes the value's bytes (texts as UTF-8) into the file, replacing it.
    void SaveToFile(const QString &fileName) const;
    void SaveToStream(QIODevice &stream) const;

    void SetAsString(const QString &value);
    void SetAsWideString(const QString &value) { SetAsString(value); }
    void SetAsInteger(int value);
    void SetAsBoolean(bool value);
    void SetAsDateTime(TDateTime value);
    void SetValue(const QVariant &value);

    // Set by the data set that builds the field.
    void SetRequired(bool required) { m_required = required; }
    void SetPrecision(int precision, int scale) { m_precision = precision; m_scale = scale; }

private:
    TDataSet *m_dataSet;
    int m_index;
    QString m_name;
    TFieldType m_type;
    int m_size;
    int m_precision = 0;
    int m_scale = 0;
    bool m_required = false;
};

// A statement parameter. Values are kept as QVariant (null, qint64, double,
// bool, QString, QByteArray); the data type says how the layer binds them.
// For array execution a parameter holds one value per row: Items(j).
class TParam : public TObject
{
public:
    explicit TParam(const QString &name = QString());
    ~TParam() override;

    QString Name() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }
    TFieldType DataType() const { return m_dataType; }
    void SetDataType(TFieldType type) { m_dataType = type; }
    TParamType ParamType() const { return m_paramType; }
    void SetParamType(TParamType type) { m_paramType = type; }

    bool IsNull() const { return m_value.isNull(); }
    // Value null, data type kept.
    void Clear() { m_value = QVariant(); }

    // Each setter also sets the data type it stands for (AsString ->
    // ftString, AsWideString -> ftWideString, AsInteger -> ftInteger ...), so
    // a parameter binds as the type its value was given in.
    void SetAsString(const QString &value);
    void SetAsWideString(const QString &value);
    void SetAsMemo(const QString &value);
    void SetAsWideMemo(const QString &value);
    void SetAsInteger(int value);
    void SetAsLargeInt(qint64 value);
    void SetAsFloat(double value);
    void SetAsBoolean(bool value);
    void SetAsDateTime(TDateTime value);
    void SetAsBytes(const QByteArray &value);
    void SetAsBlob(const QByteArray &value);
    // Any value; the data type is left as it is.
    void SetValue(const QVariant &value) { m_value = value; }
    // The stream's remaining bytes as a value of the given type: ftWideMemo
    // (and ftFmtMemo/ftOraClob) is UTF-16LE text, ftMemo UTF-8 text, anything
    // else bytes.
    void LoadFromStream(QIODevice &stream, TFieldType type);
    void LoadFromFile(const QString &fileName, TFieldType type);

    QString AsString() const;
    int AsInteger() const;
    double AsFloat() const;
    bool AsBoolean() const;
    QVariant Value() const { return m_value; }
    const QVariant &ValueRef() const { return m_value; }

    // Array execution: item 0 is the parameter itself; items exist up to the
    // owning list's ValueCount.
    TParam &Items(int index);
    const TParam &Items(int index) const;
    void SetItemCount(int count);
    int ItemCount() const { return int(m_items.size()) + 1; }

private:
    QString m_name;
    TFieldType m_dataType = ftUnknown;
    TParamType m_paramType = ptUnknown;
    QVariant m_value;
    std::vector<std::unique_ptr<TParam>> m_items;  // items 1..n-1
};

// The parameters of a statement, found by name ignoring case.
class TParams
{
public:
    TParams();
    ~TParams();
    TParams(const TParams &) = delete;
    TParams &operator=(const TParams &) = delete;

    int Count() const { return int(m_params.size()); }
    TParam *Items(int index) const;
    TParam *operator[](int index) const { return Items(index); }
    TParam *FindParam(const QString &name) const;
    // Raises "Parameter 'x' not found" when no parameter has the name.
    TParam *ParamByName(const QString &name) const;
    TParam *Add(const QString &name);
    void Clear();
    // Rebuilds the list for new names, keeping the type and value of every
    // parameter whose name (ignoring case) is still there.
    void Rebuild(const QStringList &names);

    // Values per parameter for array execution (1 for ordinary execution).
    int ValueCount() const { return m_valueCount; }
    void SetValueCount(int count);

private:
    std::vector<std::unique_ptr<TParam>> m_params;
    int m_valueCount = 1;
};

// Shared behaviour of every row source: the field list, a cursor with Eof,
// and field lookup by name (ignoring case).
class TDataSet : public TObject
{
public:
    TDataSet();
    ~TDataSet() override;
    TDataSet(const TDataSet &) = delete;
    TDataSet &operator=(const TDataSet &) = delete;

    virtual void Open() = 0;
    virtual void Close() = 0;
    bool Active() const { return m_active; }
    virtual void Next() = 0;
    virtual bool Eof() const = 0;
    virtual bool Bof() const;
    virtual void First();
    virtual void Prior();
    virtual void Last();
    virtual void MoveBy(int distance);
    // 1-based number of the current row; 0 when there is none.
    virtual int RecNo() const = 0;
    virtual void SetRecNo(int recNo);
    virtual int RecordCount() const = 0;
    bool IsEmpty() const;

    int FieldCount() const { return int(m_fields.size()); }
    TField *Fields(int index) const;
    TField *FindField(const QString &name) const;
    // Raises "Field 'x' not found" when no field has the name.
    TField *FieldByName(const QString &name) const;
    QStringList FieldNames() const;

    // The current row's value of a field (null QVariant for null); used by
    // TField. Data sets that can be edited override SetFieldValue.
    virtual QVariant FieldValue(int index) const = 0;
    virtual void SetFieldValue(int index, const QVariant &value);
    // The value's text and null test; data sets that can answer them without
    // building a QVariant override them (they run for every value read).
    virtual QString FieldText(int index, TFieldType type) const;
    virtual bool FieldIsNull(int index) const;

protected:
    // The fields are rebuilt by each data set when it opens.
    TField *AddField(const QString &name, TFieldType type, int size);
    void ClearFields();
    void SetActiveFlag(bool active) { m_active = active; }

private:
    std::vector<std::unique_ptr<TField>> m_fields;
    bool m_active = false;
};

// Formatting shared by fields and parameters.
namespace dac {
// Stored date-time text "yyyy-mm-dd hh:nn:ss" <-> TDateTime.
QString DateTimeToStorageText(TDateTime value);
bool TryStorageTextToDateTime(const QString &text, TDateTime &value);
// The text of a value under a field type, as TField.AsString gives it.
QString ValueText(const QVariant &value, TFieldType type);
// FloatToStr's text of a double (15 significant digits), fast for the
// values a table holds.
QString FloatText(double value);
// A currency amount's text: every one of its four decimals, also beyond
// FloatToStr's 15 digits (922337203685477.5).
QString CurrencyText(double value);
}  // namespace dac
