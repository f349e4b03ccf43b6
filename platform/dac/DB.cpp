/*
 * Converts the loosely typed values that rows and parameters hold into the type a caller asks for,
 * and keeps the field, parameter and cursor bookkeeping around them. A TField holds no value: its
 * reads and writes go through its data set's virtual FieldValue, FieldText, FieldIsNull and
 * SetFieldValue, while a TParam owns its value along with a type tag. Both share the variantTo
 * helpers for numbers and dac::ValueText for text, so a value reads alike from either. TDataSet
 * builds its default navigation on Next, Prior, Eof and RecNo, and its base versions refuse
 * backward moves and edits.
 */
#include "platform/dac/DB.h"
#include "platform/dac/Utf8Text.h"

#include <QDate>
#include <QHash>
#include <cmath>
#include <QFile>
#include <QIODevice>
#include <QLocale>
#include <QTime>
#include <array>

namespace {

// Indexed by the numeric value of TFieldType, so the order must match the enumeration exactly. A
// name missing at the end would leave a null pointer that the lookups below go on to read.
constexpr std::array<const char *, FieldTypeCount> kFieldTypeNames = {
    "ftUnknown", "ftString", "ftSmallint", "ftInteger", "ftWord",
    "ftBoolean", "ftFloat", "ftCurrency", "ftBCD", "ftDate", "ftTime", "ftDateTime",
    "ftBytes", "ftVarBytes", "ftAutoInc", "ftBlob", "ftMemo", "ftGraphic", "ftFmtMemo",
    "ftParadoxOle", "ftDBaseOle", "ftTypedBinary", "ftCursor", "ftFixedChar", "ftWideString",
    "ftLargeint", "ftADT", "ftArray", "ftReference", "ftDataSet", "ftOraBlob", "ftOraClob",
    "ftVariant", "ftInterface", "ftIDispatch", "ftGuid", "ftTimeStamp", "ftFMTBcd",
    "ftFixedWideChar", "ftWideMemo", "ftOraTimeStamp", "ftOraInterval",
    "ftLongWord", "ftShortint", "ftByte", "ftExtended", "ftConnection", "ftParams", "ftStream",
    "ftTimeStampOffset", "ftObject", "ftSingle"};

// Doubles are rounded to the nearest integer, not cut off: 2.7 gives 3. Byte arrays are parsed as
// UTF-8 digits, and a null that reaches the default branch counts as 0.
qint64 variantToInt64(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return v.toLongLong();
    case QMetaType::Bool:
        // True is -1 as an integer, the Access convention; variantToBool takes any nonzero number
        // as true, so both -1 and 1 read back as True.
        return v.toBool() ? -1 : 0;
    case QMetaType::Double:
        return qRound64(v.toDouble());
    case QMetaType::QByteArray:
        return StrToInt64(QString::fromUtf8(v.toByteArray()));
    default:
        if (v.isNull())
            return 0;
        return StrToInt64(v.toString());
    }
}

double variantToDouble(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return v.toDouble();
    case QMetaType::Bool:
        return v.toBool() ? -1.0 : 0.0;
    default: {
        if (v.isNull())
            return 0.0;
        const QString s = v.toString();
        double d = 0;
        // Stored numeric text uses "."; a typed value uses the locale's separator.
        if (TryStrToFloat(s, d, QLatin1Char('.')) || TryStrToFloat(s, d))
            return d;
        // Reached when neither separator gives a number. Raising here keeps unreadable text from
        // passing as 0, which is what null yields.
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(s));
    }
    }
}

bool variantToBool(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return v.toLongLong() != 0;
    case QMetaType::Double:
        return v.toDouble() != 0.0;
    default:
        if (v.isNull())
            return false;
        return StrToBool(v.toString());
    }
}

// A number is taken as a day count already, with the time as its fraction; text must have one of
// the exact storage forms. Null gives 0, which as a date is 1899-12-30 at midnight, so callers
// that care must test for null first.
TDateTime variantToDateTime(const QVariant &v)
{
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return v.toDouble();
    const QString s = v.toString();
    TDateTime d = 0;
    if (dac::TryStorageTextToDateTime(s, d))
        return d;
    throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(s));
}

}  // namespace

QString FieldTypeName(TFieldType type)
{
    const int i = int(type);
    // The bounds test comes first because a type cast from a stray integer would index outside the
    // table.
    if (i < 0 || i >= FieldTypeCount)
        return QString();
    return QString::fromLatin1(kFieldTypeNames[size_t(i)]);
}

// On failure the type is set to ftUnknown, but the name "ftUnknown" gives that same type with a
// true result, so only the return value tells the two apart.
bool TryFieldTypeFromName(const QString &name, TFieldType &type)
{
    for (int i = 0; i < FieldTypeCount; ++i) {
        if (name.compare(QLatin1String(kFieldTypeNames[size_t(i)]), Qt::CaseInsensitive) == 0) {
            type = TFieldType(i);
            return true;
        }
    }
    type = ftUnknown;
    return false;
}

// Drops the success flag: an unrecognised name and "ftUnknown" both come back as ftUnknown.
TFieldType FieldTypeFromName(const QString &name)
{
    TFieldType t = ftUnknown;
    TryFieldTypeFromName(name, t);
    return t;
}

// Narrower than the byte types ValueText knows: ftBytes and ftTypedBinary do not count as blobs
// here, nor therefore in IsLobFieldType.
bool IsBlobFieldType(TFieldType type)
{
    return type == ftVarBytes || type == ftBlob || type == ftGraphic || type == ftOraBlob;
}

bool IsMemoFieldType(TFieldType type)
{
    return type == ftMemo || type == ftFmtMemo || type == ftOraClob || type == ftWideMemo;
}

bool IsLobFieldType(TFieldType type)
{
    return IsBlobFieldType(type) || IsMemoFieldType(type);
}

bool IsDateTimeFieldType(TFieldType type)
{
    return type == ftDate || type == ftTime || type == ftDateTime || type == ftTimeStamp ||
           type == ftTimeStampOffset;
}

bool IsNumericFieldType(TFieldType type)
{
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftAutoInc:
    case ftLargeint:
    case ftShortint:
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------

namespace dac {

QString DateTimeToStorageText(TDateTime value)
{
    // Written out by hand: this runs for every date value a copy writes.
    // The time of day counts forward from midnight also before 1899-12-30;
    // seconds are what the column keeps, so the time rounds to a second.
    double whole = std::trunc(value);
    // Rounds to milliseconds first, then to seconds by adding 500 and dividing. For -1.25 the
    // whole part is -1 and the fraction's size 0.25, giving 21600 seconds: 06:00:00 on 1899-12-29.
    qint64 secs = qint64(std::llround(std::fabs(value - whole) * MSecsPerDay + 0.0) + 500) / 1000;
    // Rounding can reach a full day: 23:59:59.7 becomes 86400 seconds. That must turn into
    // 00:00:00 of the next day, since hour 24 would not read back; adding 1 is the next day for
    // negative dates too.
    if (secs >= 86400) {
        secs -= 86400;
        whole += 1;
    }
    int y = 0, mo = 0, d = 0;
    DecodeDate(whole, y, mo, d);
    const int h = int(secs / 3600), mi = int(secs / 60 % 60), s = int(secs % 60);
    // The 19 characters are allocated once and overwritten in place through c, so the positions
    // below must stay within "yyyy-mm-dd hh:nn:ss".
    QString out(19, QLatin1Char('0'));
    QChar *c = out.data();
    // Writes the digits from right to left, padding with zeros: 7 at width 2 gives "07". Digits
    // beyond the width are dropped.
    auto put = [&](int at, int v, int width) {
        for (int i = width - 1; i >= 0; --i) {
            c[at + i] = QChar(u'0' + v % 10);
            v /= 10;
        }
    };
    put(0, y, 4);
    c[4] = u'-';
    put(5, mo, 2);
    c[7] = u'-';
    put(8, d, 2);
    c[10] = u' ';
    put(11, h, 2);
    c[13] = u':';
    put(14, mi, 2);
    c[16] = u':';
    put(17, s, 2);
    return out;
}

bool TryStorageTextToDateTime(const QString &text, TDateTime &value)
{
    // "yyyy-mm-dd hh:nn:ss", "yyyy-mm-dd" or "hh:nn:ss" exactly, as the layer
    // stores them.
    const QString s = text;
    // Accepts ASCII digits only, so signs, blanks and other scripts' digits fail, and checks the
    // length before touching a character.
    auto digits = [&](int from, int n, int &out) {
        out = 0;
        if (from + n > s.size())
            return false;
        for (int i = from; i < from + n; ++i) {
            const QChar c = s.at(i);
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
            out = out * 10 + (c.unicode() - '0');
        }
        return true;
    };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    TDateTime datePart = 0, timePart = 0;
    if (s.size() == 8 && s.at(2) == QLatin1Char(':')) {
        if (!(digits(0, 2, h) && s.at(5) == QLatin1Char(':') && digits(3, 2, mi) && digits(6, 2, se)))
            return false;
        // A time alone is the fraction of day 0: "06:00:00" gives 0.25.
        return TryEncodeTime(h, mi, se, 0, value);
    }
    if (s.size() != 10 && s.size() != 19)
        return false;
    if (!(digits(0, 4, y) && s.at(4) == QLatin1Char('-') && digits(5, 2, mo) && s.at(7) == QLatin1Char('-') &&
          digits(8, 2, d)))
        return false;
    if (!TryEncodeDate(y, mo, d, datePart))
        return false;
    if (s.size() == 19) {
        if (!(s.at(10) == QLatin1Char(' ') && digits(11, 2, h) && s.at(13) == QLatin1Char(':') && digits(14, 2, mi) &&
              s.at(16) == QLatin1Char(':') && digits(17, 2, se)))
            return false;
        if (!TryEncodeTime(h, mi, se, 0, timePart))
            return false;
    }
    // Before 1899-12-30 the time still counts forward from midnight.
    value = datePart < 0 ? datePart - timePart : datePart + timePart;
    return true;
}

// Chooses by the declared type first, then falls through to the type actually stored. Currency or
// dates held as text therefore come out unchanged, while the same column's doubles are formatted.
QString ValueText(const QVariant &value, TFieldType type)
{
    if (value.isNull())
        return QString();
    switch (type) {
    case ftBoolean:
        // A Boolean column may hold text that StrToBool rejects; showing that text as it is keeps
        // reading a row from failing.
        try {
            return variantToBool(value) ? QStringLiteral("True") : QStringLiteral("False");
        } catch (const EConvertError &) {
            return value.toString();
        }
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
    case ftGraphic:
    case ftOraBlob:
    case ftTypedBinary:
        // Under a byte type each byte becomes one Latin-1 character, so nothing is lost. The same
        // array under any other type is decoded as UTF-8 further down.
        if (value.typeId() == QMetaType::QByteArray)
            return QString::fromLatin1(value.toByteArray());
        break;
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftTimeStamp:
        if (value.typeId() == QMetaType::Double)
            return DateTimeToStorageText(value.toDouble());
        break;
    case ftCurrency:
        if (value.typeId() == QMetaType::Double)
            return CurrencyText(value.toDouble());
        break;
    default:
        break;
    }
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
        return FloatText(value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray:
        return DecodeUtf8(value.toByteArray());
    case QMetaType::QString:
        // The type was just checked, so the string can be read in place; the returned copy shares
        // its characters.
        return *static_cast<const QString *>(value.constData());
    default:
        return value.toString();
    }
}

// The negated comparison in the first test is also true for NaN, which thus goes to FloatText
// together with the infinities.
QString CurrencyText(double value)
{
    // Below 1e11 FloatToStr's 15 digits hold all four decimals.
    if (!(std::fabs(value) >= 1e11) || !std::isfinite(value))
        return FloatText(value);
    // The shortest text of the double is the amount written into it when it
    // has at most four decimals; any other double is rounded to four.
    QString s = QString::number(value, 'f', QLocale::FloatingPointShortest);
    const qsizetype point = s.indexOf(QLatin1Char('.'));
    if (point < 0 || s.size() - point - 1 <= 4)
        return s;
    s = QString::number(value, 'f', 4);
    // The text has a point and four decimals here, so the loop stops at the point at the latest
    // and cannot eat zeros of the integer part.
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

QString FloatText(double value)
{
    const double a = std::fabs(value);
    // The 1e15 limit keeps the cast to qint64 in range and lets NaN and infinities fail the test.
    // Negative zero prints as "0".
    if (a < 1e15 && value == std::trunc(value))
        return QString::number(qint64(value));
    if (a >= 1e-4 && a < 1e15) {
        // The same digits as FloatToStr in its fixed range. The shortest
        // text that reads back as the value is quick to find; when it has
        // at most 15 significant digits it is also the 15-digit rounding.
        QString s = QString::number(value, 'f', QLocale::FloatingPointShortest);
        int digits = 0;
        bool leading = true;
        for (QChar ch : s) {
            if (ch.unicode() < '0' || ch.unicode() > '9')
                continue;
            // Zeros before the first other digit are not significant: 0.05 counts one digit, while
            // 0.105 counts three.
            if (leading && ch == QLatin1Char('0'))
                continue;
            leading = false;
            ++digits;
        }
        // With more than 15 digits the shortest text shows binary noise: 0.1 + 0.2 reads
        // 0.30000000000000004, and 15 digits bring back 0.3.
        if (digits > 15)
            s = QString::number(value, 'g', 15);
        // QString::number writes a point whatever the locale, so the separator is put in
        // afterwards to agree with FloatToStr.
        const QChar sep = FormatSettings().DecimalSeparator;
        if (sep != QLatin1Char('.'))
            s.replace(QLatin1Char('.'), sep);
        return s;
    }
    return FloatToStr(value);
}

}  // namespace dac

// ---------------------------------------------------------------------------

TField::TField(TDataSet *dataSet, int index, const QString &name, TFieldType type, int size)
    : m_dataSet(dataSet), m_index(index), m_name(name), m_type(type), m_size(size)
{
}

bool TField::IsNull() const
{
    return m_dataSet->FieldIsNull(m_index);
}

QString TField::AsString() const
{
    return m_dataSet->FieldText(m_index, m_type);
}

// Narrows the 64-bit result; columns that may exceed 32 bits need AsLargeInt.
int TField::AsInteger() const
{
    return int(AsLargeInt());
}

qint64 TField::AsLargeInt() const
{
    return variantToInt64(m_dataSet->FieldValue(m_index));
}

double TField::AsFloat() const
{
    return variantToDouble(m_dataSet->FieldValue(m_index));
}

bool TField::AsBoolean() const
{
    return variantToBool(m_dataSet->FieldValue(m_index));
}

TDateTime TField::AsDateTime() const
{
    return variantToDateTime(m_dataSet->FieldValue(m_index));
}

// Values not stored as bytes go through their text: the number 12 gives the two characters "12" as
// UTF-8. Null and an empty value both give an empty array.
QByteArray TField::AsBytes() const
{
    const QVariant v = m_dataSet->FieldValue(m_index);
    if (v.isNull())
        return QByteArray();
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    return AsString().toUtf8();
}

QVariant TField::Value() const
{
    return m_dataSet->FieldValue(m_index);
}

// Old content is gone once the open succeeds, before the value is read. The file closes when f
// leaves scope.
void TField::SaveToFile(const QString &fileName) const
{
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, f.errorString()));
    SaveToStream(f);
}

void TField::SaveToStream(QIODevice &stream) const
{
    const QByteArray bytes = AsBytes();
    // A short write counts as an error too; a null value writes zero bytes and passes.
    if (stream.write(bytes) != bytes.size())
        throw Exception(QStringLiteral("Stream write error"));
}

void TField::SetAsString(const QString &value)
{
    m_dataSet->SetFieldValue(m_index, value);
}

void TField::SetAsInteger(int value)
{
    m_dataSet->SetFieldValue(m_index, qint64(value));
}

void TField::SetAsBoolean(bool value)
{
    m_dataSet->SetFieldValue(m_index, value);
}

// Stored as text to the second, so fractions of a second do not survive; AsDateTime parses this
// text back.
void TField::SetAsDateTime(TDateTime value)
{
    m_dataSet->SetFieldValue(m_index, dac::DateTimeToStorageText(value));
}

void TField::SetValue(const QVariant &value)
{
    m_dataSet->SetFieldValue(m_index, value);
}

// ---------------------------------------------------------------------------

TParam::TParam(const QString &name) : m_name(name) {}

TParam::~TParam() = default;

// setValue reuses the variant's storage when the type stays the same: a
// writer sets every parameter for every row.
void TParam::SetAsString(const QString &value)
{
    // A caller that declared ftFixedChar keeps it across rows; any other type becomes ftString.
    if (m_dataType != ftFixedChar)
        m_dataType = ftString;
    m_value.setValue(value);
}

void TParam::SetAsWideString(const QString &value)
{
    m_dataType = ftWideString;
    m_value.setValue(value);
}

void TParam::SetAsMemo(const QString &value)
{
    m_dataType = ftMemo;
    m_value.setValue(value);
}

void TParam::SetAsWideMemo(const QString &value)
{
    m_dataType = ftWideMemo;
    m_value.setValue(value);
}

void TParam::SetAsInteger(int value)
{
    m_dataType = ftInteger;
    // Widened so that integer parameters hold the same variant type whichever integer setter was
    // used.
    m_value.setValue(qint64(value));
}

void TParam::SetAsLargeInt(qint64 value)
{
    m_dataType = ftLargeint;
    m_value.setValue(value);
}

void TParam::SetAsFloat(double value)
{
    m_dataType = ftFloat;
    m_value.setValue(value);
}

void TParam::SetAsBoolean(bool value)
{
    m_dataType = ftBoolean;
    m_value.setValue(value);
}

// Unlike TField's setter, this keeps the double; the ftDateTime tag is what makes AsString print
// 1.5 as 1899-12-31 12:00:00.
void TParam::SetAsDateTime(TDateTime value)
{
    m_dataType = ftDateTime;
    m_value.setValue(value);
}

void TParam::SetAsBytes(const QByteArray &value)
{
    m_dataType = ftVarBytes;
    m_value.setValue(value);
}

void TParam::SetAsBlob(const QByteArray &value)
{
    m_dataType = ftBlob;
    m_value.setValue(value);
}

void TParam::LoadFromStream(QIODevice &stream, TFieldType type)
{
    const QByteArray bytes = stream.readAll();
    m_dataType = type;
    switch (type) {
    case ftWideMemo:
    case ftFmtMemo:
    case ftOraClob:
    case ftWideString:
        // The length is in 16-bit units, hence the halving; an odd last byte is left out. This
        // QString constructor copies the data, so the buffer may go away.
        m_value = QString(reinterpret_cast<const QChar *>(bytes.constData()), bytes.size() / 2);
        break;
    case ftMemo:
    case ftString:
        m_value = dac::DecodeUtf8(bytes);
        break;
    default:
        m_value = bytes;
        break;
    }
}

// The parameter is untouched when the file cannot be opened, since type and value are set only in
// LoadFromStream.
void TParam::LoadFromFile(const QString &fileName, TFieldType type)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, f.errorString()));
    LoadFromStream(f, type);
}

QString TParam::AsString() const
{
    return dac::ValueText(m_value, m_dataType);
}

int TParam::AsInteger() const
{
    return int(variantToInt64(m_value));
}

double TParam::AsFloat() const
{
    return variantToDouble(m_value);
}

bool TParam::AsBoolean() const
{
    return variantToBool(m_value);
}

// Item 0 is this object and item n sits at m_items[n - 1]. With an item count of 3, index 2 reads
// m_items[1] and index 3 raises; items are not created on demand.
TParam &TParam::Items(int index)
{
    if (index == 0)
        return *this;
    if (index < 0 || index > int(m_items.size()))
        throw Exception(QStringLiteral("Parameter '%1': value index %2 out of bounds").arg(m_name).arg(index));
    return *m_items[size_t(index - 1)];
}

const TParam &TParam::Items(int index) const
{
    return const_cast<TParam *>(this)->Items(index);
}

// A count of 4 means three extra items, and anything below 2 means none. Shrinking destroys items
// from the end, along with references to them. New items start null with the types the parameter
// has now; later type changes do not reach them.
void TParam::SetItemCount(int count)
{
    const size_t want = size_t(count > 1 ? count - 1 : 0);
    while (m_items.size() > want)
        m_items.pop_back();
    while (m_items.size() < want) {
        auto item = std::make_unique<TParam>(m_name);
        item->m_dataType = m_dataType;
        item->m_paramType = m_paramType;
        m_items.push_back(std::move(item));
    }
}

// ---------------------------------------------------------------------------

TParams::TParams() = default;
TParams::~TParams() = default;

// The list keeps ownership. The pointer stays good while parameters are added, because each is
// allocated separately, but not after Clear or a Rebuild that drops it.
TParam *TParams::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(index));
    return m_params[size_t(index)].get();
}

TParam *TParams::FindParam(const QString &name) const
{
    for (const auto &p : m_params)
        if (p->Name().compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

TParam *TParams::ParamByName(const QString &name) const
{
    if (TParam *p = FindParam(name))
        return p;
    throw Exception(QStringLiteral("Parameter '%1' not found").arg(name));
}

// Does not look for an existing name; with duplicates, FindParam returns the first.
TParam *TParams::Add(const QString &name)
{
    m_params.push_back(std::make_unique<TParam>(name));
    m_params.back()->SetItemCount(m_valueCount);
    return m_params.back().get();
}

// The value count stays, so parameters added later still get that many items.
void TParams::Clear()
{
    m_params.clear();
}

// The new list follows the order of names. Going from a, b to b, c moves b over with its value and
// items, creates c, and destroys a when old leaves scope.
void TParams::Rebuild(const QStringList &names)
{
    std::vector<std::unique_ptr<TParam>> old;
    old.swap(m_params);
    // A parameter kept keeps its value; found by its name ignoring case.
    QHash<QString, size_t> oldByName;
    // The first of several equal names wins, matching FindParam.
    for (size_t i = 0; i < old.size(); ++i)
        if (!oldByName.contains(old[i]->Name().toCaseFolded()))
            oldByName.insert(old[i]->Name().toCaseFolded(), i);
    for (const QString &name : names) {
        std::unique_ptr<TParam> kept;
        // A name listed twice finds its old entry already moved out and null the second time, so
        // the repeat gets a fresh parameter.
        const auto found = oldByName.constFind(name.toCaseFolded());
        if (found != oldByName.constEnd())
            kept = std::move(old[found.value()]);
        if (!kept)
            kept = std::make_unique<TParam>(name);
        // The match ignores case, so the kept parameter takes over the new spelling.
        kept->SetName(name);
        kept->SetItemCount(m_valueCount);
        m_params.push_back(std::move(kept));
    }
}

// Resizes the parameters present now; Add and Rebuild apply the remembered count to later ones, so
// the two calls may come in either order.
void TParams::SetValueCount(int count)
{
    m_valueCount = count > 1 ? count : 1;
    for (auto &p : m_params)
        p->SetItemCount(m_valueCount);
}

// ---------------------------------------------------------------------------

TDataSet::TDataSet() = default;
TDataSet::~TDataSet() = default;

// True on the first row as well as with no row, since RecNo is then 1 or 0.
bool TDataSet::Bof() const
{
    return RecNo() <= 1;
}

void TDataSet::First()
{
    throw Exception(QStringLiteral("Operation not allowed on a unidirectional dataset"));
}

void TDataSet::Prior()
{
    throw Exception(QStringLiteral("Operation not allowed on a unidirectional dataset"));
}

void TDataSet::Last()
{
    while (!Eof())
        Next();
}

// Stops quietly at either end. A negative distance relies on Prior, so a data set that does not
// override it raises unless already at Bof.
void TDataSet::MoveBy(int distance)
{
    for (; distance > 0 && !Eof(); --distance)
        Next();
    for (; distance < 0 && !Bof(); ++distance)
        Prior();
}

// Moves relative to the current row: from 2 to 5 is three Next calls. A number past the end stops
// at Eof.
void TDataSet::SetRecNo(int recNo)
{
    MoveBy(recNo - RecNo());
}

// A closed data set counts as empty. Bof alone would not do, because it also holds on the first
// row.
bool TDataSet::IsEmpty() const
{
    return !Active() || (Bof() && Eof());
}

TField *TDataSet::Fields(int index) const
{
    if (index < 0 || index >= FieldCount())
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(index));
    return m_fields[size_t(index)].get();
}

TField *TDataSet::FindField(const QString &name) const
{
    for (const auto &f : m_fields)
        if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

TField *TDataSet::FieldByName(const QString &name) const
{
    if (TField *f = FindField(name))
        return f;
    throw Exception(QStringLiteral("Field '%1' not found").arg(name));
}

QStringList TDataSet::FieldNames() const
{
    QStringList names;
    for (const auto &f : m_fields)
        names << f->FieldName();
    return names;
}

// Default route through a QVariant; an override must give the same text as ValueText, or fields
// and parameters would differ.
QString TDataSet::FieldText(int index, TFieldType type) const
{
    return dac::ValueText(FieldValue(index), type);
}

bool TDataSet::FieldIsNull(int index) const
{
    return FieldValue(index).isNull();
}

void TDataSet::SetFieldValue(int, const QVariant &)
{
    throw Exception(QStringLiteral("Cannot modify a read-only dataset"));
}

TField *TDataSet::AddField(const QString &name, TFieldType type, int size)
{
    // FieldCount is read before the new field goes in, so it is that field's 0-based index, which
    // FieldValue later receives.
    m_fields.push_back(std::make_unique<TField>(this, FieldCount(), name, type, size));
    return m_fields.back().get();
}

// Destroys the TField objects, so pointers from FieldByName or Fields must be fetched again
// afterwards.
void TDataSet::ClearFields()
{
    m_fields.clear();
}
