/*
 * Supplies the session kinds and part rows that the session object factory walks when it
 * registers. Both lists are function-local statics, built at the first call and handed out by
 * const reference, so callers share one copy that stays valid until the program ends. A new kind
 * or part is added as a row here, and the registration loops pick it up unchanged.
 */
#include "shell/product/UPlintfordSessionKinds.h"

const QList<TPlintfordSessionKind> &PlintfordSessionKinds()
{
    const QString load = QStringLiteral("Load");
    // The extension appears with its dot as the lookup key, but without it inside the file
    // setting: ".uld" beside "uld".
    static const QList<TPlintfordSessionKind> kinds{
        {QStringLiteral(".uld"), QStringLiteral("TableToTable"),
         {QStringLiteral("TableSessions"), QStringLiteral("Import From Table Session(*.uld)|*.uld"),
          QStringLiteral("uld"), load}},
        {QStringLiteral(".ulq"), QStringLiteral("QueryToTable"),
         {QStringLiteral("QuerySessions"), QStringLiteral("Import From Query Session(*.ulq)|*.ulq"),
          QStringLiteral("ulq"), load}},
        {QStringLiteral(".uls"), QStringLiteral("TableSetToTable"),
         {QStringLiteral("SimilarTablesSessions"),
          QStringLiteral("Similar Tables To 1 Table Import Session(*.uls)|*.uls"), QStringLiteral("uls"), load}},
        {QStringLiteral(".ula"), QStringLiteral("TableSetToTableSet"),
         {QStringLiteral("AllSessions"), QStringLiteral("Batch Tables Import Session(*.ula)|*.ula"),
          QStringLiteral("ula"), load}},
    };
    return kinds;
}

const QList<TPlintfordPartRow> &PlintfordPartRows()
{
    // The two helpers differ in the Source flag alone, which later decides between RegisterSource
    // and RegisterDest.
    const auto source = [](const char *type, const char *role, const char *name) {
        return TPlintfordPartRow{true, QLatin1String(type), QLatin1String(role), QLatin1String(name)};
    };
    const auto dest = [](const char *type, const char *role, const char *name) {
        return TPlintfordPartRow{false, QLatin1String(type), QLatin1String(role), QLatin1String(name)};
    };
    // "Table" and "Table_Origin" share TableSourceOptions but not their package and controller:
    // the plain type gets the ShowData pair, the origin type the table's own. The query types
    // follow the same pattern.
    static const QList<TPlintfordPartRow> rows{
        source("Table_Origin", "SourceUIPackage", "TableSourceUIPackage"),
        source("Table_Origin", "SourceOptions", "TableSourceOptions"),
        source("Table_Origin", "SourceController", "TableSourceController"),
        source("Query_Origin", "SourceUIPackage", "QuerySourceUIPackage"),
        source("Query_Origin", "SourceOptions", "QuerySourceOptions"),
        source("Query_Origin", "SourceController", "QuerySourceController"),
        source("Table", "SourceUIPackage", "ShowDataSourceUIPackage"),
        source("Table", "SourceOptions", "TableSourceOptions"),
        source("Table", "SourceController", "ShowDataSourceController"),
        source("Query", "SourceUIPackage", "ShowDataSourceUIPackage"),
        source("Query", "SourceOptions", "QuerySourceOptions"),
        source("Query", "SourceController", "ShowDataSourceController"),
        source("Table", "SourceSetChoiceUIPackage", "SchemaChoiceUIPackage"),
        source("Table", "SourceSetChoiceOptions", "SchemaChoiceOptions"),
        source("Table", "SourceSetChoiceController", "SchemaChoiceController"),
        dest("Table", "DestUIPackage", "TableDestUIPackage"),
        dest("Table", "DestOptions", "TableDestOptions"),
        dest("Table", "DestController", "TableDestController"),
        dest("Table", "DestSetContainUIPackage", "SchemaContainUIPackage"),
        dest("Table", "DestSetContainOptions", "SchemaContainOptions"),
        dest("Table", "DestSetContainController", "SchemaContainController"),
    };
    return rows;
}

// A case-sensitive test of the role's ending: "SourceSetChoiceOptions" passes,
// "SourceSetChoiceUIPackage" and "SourceController" do not. A new model role has to end in
// "Options" to be counted here.
bool IsModelPartRow(const TPlintfordPartRow &row)
{
    return row.Role.endsWith(QLatin1String("Options"));
}
