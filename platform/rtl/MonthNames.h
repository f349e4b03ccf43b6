// The English month names, January first: the default format settings, the
// date readers of the data-access layer and the date format detection all
// use these two tables.
#pragma once

#include <QStringList>

// "Jan" ... "Dec".
const QStringList &EnglishShortMonthNames();
// "January" ... "December".
const QStringList &EnglishLongMonthNames();
