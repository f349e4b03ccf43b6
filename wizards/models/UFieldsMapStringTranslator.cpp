/*
 * Carries a column selection and its destination items to field map text and back. Position is the
 * link in both directions: the row number is the source column's index, and the n-th selected
 * column belongs to the n-th destination item. TFieldMapText does the text work.
 */
#include "wizards/models/UFieldsMapStringTranslator.h"

#include "platform/rtl/Exception.h"
#include "convert/UDestOptions.h"
#include "wizards/models/UFieldMapText.h"
#include "convert/USourceOptions.h"

namespace {
void RequireSourceAndDest(const TSourceOptions *source, const TDestOptions *dest)
{
    if (!source || !dest)
        throw Exception(QStringLiteral("TFieldsMapStringTranslator: source and destination options must be set"));
}
} // namespace

QString TFieldsMapStringTranslator::GetMapText() const
{
    RequireSourceAndDest(SourceOptions, DestOptions);
    QList<TFieldMapRow> rows;
    for (int i = 0; i < SourceOptions->OriginColumns.size(); ++i) {
        TFieldMapRow row;
        row.SourceField = SourceOptions->OriginColumns.at(i);
        // The destination items follow the chosen columns in their order.
        const int item = SourceOptions->IndexOfSelectedColumn(i);
        // With columns A, B and C and only A and C chosen, C has item 1 and takes its name from
        // there, while B has no item and keeps empty parts.
        row.Include = item >= 0;
        if (row.Include) {
            row.DestField = DestOptions->GetItemName(item);
            row.Format = DestOptions->GetItemFormat(item);
            row.Flag = DestOptions->IsItemFlagged(item);
        }
        // Columns that are not chosen get a row too, since SetMapText takes the row's position as
        // the column index.
        rows << row;
    }
    return TFieldMapText::Format(rows);
}

void TFieldsMapStringTranslator::SetMapText(const QString &text)
{
    RequireSourceAndDest(SourceOptions, DestOptions);
    // Parsed whole first: a bad row leaves both sides as they were.
    const QList<TFieldMapRow> rows = TFieldMapText::Parse(text);
    // Both lists are emptied and then filled in step, which keeps each item paired with its
    // column.
    SourceOptions->ClearSelectedColumns();
    DestOptions->ClearItems();
    for (int i = 0; i < rows.size(); ++i) {
        const TFieldMapRow &row = rows.at(i);
        if (!row.Include)
            continue;
        // Skipped rows are counted in i as well, so it is still the source column's index.
        SourceOptions->AddSelectedColumn(i, row.SourceField);
        TDestItemInfo item;
        item.Name = row.DestField;
        item.Format = row.Format;
        item.Flag = row.Flag;
        DestOptions->AddItem(item);
    }
}
