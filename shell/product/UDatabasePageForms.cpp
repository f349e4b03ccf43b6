/*
 * Picks a wizard page's form by matching page name and item type, both case-sensitively, against a
 * fixed table. A pair without a row gives an empty string, which
 * TPlintfordSessionObjectFactory::NewDialog takes as the cue to ask its base class.
 */
#include "shell/product/UDatabasePageForms.h"

namespace {

struct TPageForm
{
    const char *PageName;
    const char *ItemType;
    const char *Form;
};

const TPageForm PageForms[] = {
    {"Source", "Table", "OpenTableDlg"},
    {"Source", "Query", "OpenQueryDlg"},
    {"SourceSet", "TableSet", "SelectSourceDBSchemaDlg"},
    {"Dest", "Table", "SetTableDlg"},
    {"DestSet", "TableSet", "SelectDestDBSchemaDlg"},
};

} // namespace

QString DatabasePageForm(const QString &itemType, const QString &pageName)
{
    for (const TPageForm &row : PageForms) {
        if (pageName == QLatin1String(row.PageName) && itemType == QLatin1String(row.ItemType))
            return QString::fromLatin1(row.Form);
    }
    return {};
}
