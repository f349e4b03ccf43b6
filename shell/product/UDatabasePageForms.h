// Which form a table or query item's own page is made from: the "Source",
// "SourceSet", "Dest" and "DestSet" pages of the database items. The session
// object factory of the program makes its pages from this choice, and so do
// the wizard tests' factories, so a test sees the forms the program shows.
#pragma once

#include <QString>

// The form's short name in the class registry ("OpenTableDlg" ...), or an
// empty text when the item type has no form of its own for that page (the
// Summary and Convert pages, and the file items, come from elsewhere).
QString DatabasePageForm(const QString &itemType, const QString &pageName);
