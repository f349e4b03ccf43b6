// The one place where the form manager makes an SQL window. Until the SQL
// query window exists, a plain child stands in for it, carrying what the
// window would have been given; the SQL window replaces this function's
// body (AddForm of the window, SetDBObject, LoadSqlFile or SetSqlText and
// RunSql).
#include "UDBConvertFormManager.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QVariant>

QWidget *OpenSqlWindow(TMDIPager &pager, TDBObjectFactory *side, const QString &title, const TSqlWindowStart &start)
{
    return pager.AddForm(
        [&]() -> std::unique_ptr<QWidget> {
            auto form = std::make_unique<QWidget>();
            form->setObjectName(QStringLiteral("SqlFormPlaceholder"));
            form->setProperty("sqlFile", start.SqlFile);
            form->setProperty("sqlText", start.SqlText);
            form->setProperty("runAtOnce", start.Run);
            form->setProperty("side", QVariant::fromValue(static_cast<void *>(side)));
            auto *layout = new QVBoxLayout(form.get());
            auto *label = new QLabel(QStringLiteral("The SQL query window is not available yet."), form.get());
            label->setObjectName(QStringLiteral("lblNotAvailable"));
            label->setAlignment(Qt::AlignCenter);
            layout->addWidget(label);
            return form;
        },
        title);
}
