// Substitution variables of the SQL window. "DEFINE name=value" lines define
// values; "&&name" references are replaced by them before a run; a macro
// written with one "&" is asked for when the run starts. The DEFINE lines
// stay in the editor but are never sent to the database.
#pragma once

#include "platform/rtl/Classes.h"
#include "platform/rtl/RtlObject.h"

#include <QString>
#include <QStringList>

class QWidget;

class TDefinedValuesParser : public TObject
{
public:
    // The lines the parser reads and substitutes (not owned).
    explicit TDefinedValuesParser(QStringList *sqlLines);

    // Collects the definitions of every "DEFINE..." in the lines. Only one
    // blank on each side of "=" is absorbed: "a  =  b" gives three entries.
    void ParseDefines();
    // Replaces each "&&name" whose whole name is defined (names compared
    // ignoring case; the first definition wins) by its value, in one pass, so
    // "&&name" never hits the start of "&&name2". Undefined ones stay.
    void Substitute();
    // The lines without the DEFINE lines: what a run sends to the database.
    QString ExecutableText() const;
    // Asks for a macro's value ("Set Value"). False when the user cancelled.
    bool PromptValue(const QString &name, QString &value, QWidget *parent = nullptr) const;

    // The definitions as name=value entries, in order.
    const TStringList &DefinedValues() const { return FDefinedValues; }
    // A line that is a definition: "DEFINE" is its first word.
    static bool IsDefineLine(const QString &line);

private:
    QStringList *FSqlLines;
    TStringList FDefinedValues;
};
