// The schema of the source database whose tables (and, when asked, views) a
// table source offers, kept under "SourceSchema" (older files: "Schema") and
// "ShowViews".
#pragma once

#include "convert/USessionKeys.h"

#include <QString>
#include <QStringList>

class TDBSide;

class TSourceSchemaOptions : public TSessionKeyModel<TSourceSchemaOptions>
{
public:
    // Takes the process-wide source side; the schema is the dictionary's
    // preset schema, else its default one. The table list is read when the
    // side is connected.
    TSourceSchemaOptions();
    ~TSourceSchemaOptions() override;

    // The session keys, each declared once; saving, loading and comparing
    // follow them.
    static const TSessionKeys<TSourceSchemaOptions> &Keys();
    // The keys, then RefreshTables.
    void LoadFromFile(const QString &fileName, const QString &sectionName) override;

    // The schema's tables, then its views when ShowViews is set.
    void RefreshTables();

    QString SchemaName;
    bool ShowViews = false;
    QStringList TableList;
    TDBSide *Side() const { return FSide; }

private:
    TDBSide *FSide;
};
