#include "wizards/querysource/USourceQueryUIPackage.h"

#include "wizards/frame/UFindComponent.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

void TSourceQueryUIPackage::Bind(QObject *Owner)
{
    edtSql = FindComponentOrRaise<QPlainTextEdit>(Owner, QStringLiteral("edtSql"));
    btnGetFields = FindComponentByName<QPushButton>(Owner, QStringLiteral("btnGetFields"));
    btnRun = FindComponentByName<QToolButton>(Owner, QStringLiteral("btnRun"));
}
