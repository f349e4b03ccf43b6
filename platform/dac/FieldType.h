// The field data types of the data-access layer, apart from the layer's
// classes: a unit that only names a column's type needs no more than this.
#pragma once

#include <QString>

// Field data types. Their order is fixed: a type is stored and compared as
// its ordinal in places, so a new member goes at the end.
enum TFieldType {
    ftUnknown, ftString, ftSmallint, ftInteger, ftWord,
    ftBoolean, ftFloat, ftCurrency, ftBCD, ftDate, ftTime, ftDateTime,
    ftBytes, ftVarBytes, ftAutoInc, ftBlob, ftMemo, ftGraphic, ftFmtMemo,
    ftParadoxOle, ftDBaseOle, ftTypedBinary, ftCursor, ftFixedChar, ftWideString,
    ftLargeint, ftADT, ftArray, ftReference, ftDataSet, ftOraBlob, ftOraClob,
    ftVariant, ftInterface, ftIDispatch, ftGuid, ftTimeStamp, ftFMTBcd,
    ftFixedWideChar, ftWideMemo, ftOraTimeStamp, ftOraInterval,
    ftLongWord, ftShortint, ftByte, ftExtended, ftConnection, ftParams, ftStream,
    ftTimeStampOffset, ftObject, ftSingle
};
constexpr int FieldTypeCount = int(ftSingle) + 1;

// "ftString" for ftString; "" for a value outside the enumeration.
QString FieldTypeName(TFieldType type);
// The member named (ignoring case); false and ftUnknown for any other text.
bool TryFieldTypeFromName(const QString &name, TFieldType &type);
// As TryFieldTypeFromName, ftUnknown when the name is no member.
TFieldType FieldTypeFromName(const QString &name);

// Field-type classes. They are exact lists: ftBytes, ftFMTBcd, ftLongWord,
// ftByte, ftExtended and ftSingle belong to none.
bool IsBlobFieldType(TFieldType type);      // ftVarBytes ftBlob ftGraphic ftOraBlob
bool IsMemoFieldType(TFieldType type);      // ftMemo ftFmtMemo ftOraClob ftWideMemo
bool IsLobFieldType(TFieldType type);       // blob or memo
bool IsDateTimeFieldType(TFieldType type);  // ftDate ftTime ftDateTime ftTimeStamp ftTimeStampOffset
bool IsNumericFieldType(TFieldType type);   // ftSmallint ftInteger ftWord ftFloat ftCurrency
                                            // ftBCD ftAutoInc ftLargeint ftShortint
