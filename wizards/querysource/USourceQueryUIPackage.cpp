/*
 * Looks up the SQL editor's controls by object name under the owner and keeps plain pointers to
 * them.
 */
#include "wizards/querysource/USourceQueryUIPackage.h"

#include "wizards/frame/UFindComponent.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

void TSourceQueryUIPackage::Bind(QObject *owner)
{
    edtSql = FindComponentOrRaise<QPlainTextEdit>(owner, QStringLiteral("edtSql"));
    // Either button pointer may stay null, so code that uses them has to test first.
    btnGetFields = FindComponentByName<QPushButton>(owner, QStringLiteral("btnGetFields"));
    btnRun = FindComponentByName<QToolButton>(owner, QStringLiteral("btnRun"));
}
