// Turns the column selection of a source and the items of a destination into
// a field-map text and back, without a grid: the many-tables copy keeps one
// such text per source table.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QString>

class TDestOptions;
class TSourceOptions;

class TFieldsMapStringTranslator : public TObject
{
public:
    // Set (borrowed) before each call.
    TSourceOptions *SourceOptions = nullptr;
    TDestOptions *DestOptions = nullptr;

    // One row per source column: "-1" and its destination item's name,
    // format and flag when the column is chosen; "0" and empty parts when not.
    QString GetMapText() const;
    // Replaces the selection and the items by the text's included rows; a
    // format stays only on a date field. Raises for a malformed text.
    void SetMapText(const QString &text);
};
