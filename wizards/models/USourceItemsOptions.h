// The chosen source items of a many-tables copy, kept under "SelectedItems"
// in the comma-delimited list form (older files: "Tables", "Collections", or
// the included rows of a "TableMaps" text).
//
// The comma-delimited form: items joined by ","; an item holding a blank, a
// control character, a comma or a double quote is written between double
// quotes with its quotes doubled; one empty item is written as two quotes.
// Reading skips blanks and control characters outside quotes, and they also
// end an unquoted item, so "a b" reads as a and b.
//
// Lists are read from the file as stored: the INI read would take one pair
// of surrounding quotes off the whole value and so split a single quoted
// name such as "Order Details" in two.
#pragma once

#include "convert/USessionKeys.h"

#include <QString>
#include <QStringList>

class TIniFile;

// The comma-delimited text of the names.
QString CommaListText(const QStringList &names);
// The names of a comma-delimited text.
QStringList ReadCommaList(const QString &text);
// The value of the key as stored (blanks around it trimmed, no quote taken
// off), read as a comma-delimited list.
QStringList ReadCommaListKey(const TIniFile &ini, const QString &sectionName, const QString &key);

class TSourceItemsOptions : public TSessionKeyModel<TSourceItemsOptions>
{
public:
    ~TSourceItemsOptions() override;

    // The session key, declared once; saving, loading and comparing follow
    // it. A file that chooses no item, or names one holding "[" or "]", is
    // refused; two choices are the same with the same names in the same order.
    static const TSessionKeys<TSourceItemsOptions> &Keys();

    void SetItems(const QStringList &names) { Items = names; }

    QStringList Items;
};
