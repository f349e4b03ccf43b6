// The SQL window on the sample source database: a select's rows in the grid,
// a script's affected rows and time, and a statement the database refused.
#include "app/screenshots/Screenshots.h"

#include "database/UDBObjectFactory.h"
#include "shell/sql/USqlForm.h"
#include "platform/dac/Uni.h"

#include <memory>

namespace {

// Opens a new connection to the scene's copy of the source database. The caller owns the side and
// disconnects it.
std::unique_ptr<TDBObjectFactory> sourceSide(TScreenshotContext &ctx)
{
    auto side = std::make_unique<TDBObjectFactory>(QStringLiteral("Access"));
    side->GetConnection()->SetDatabase(ctx.SourceDatabase());
    side->GetConnection()->Connect();
    return side;
}

// Runs the SQL text in a window of its own and saves the picture once the run has returned.
void shoot(TScreenshotContext &ctx, const QString &sql, const QString &name)
{
    auto side = sourceSide(ctx);
    {
        // The window works on a plain pointer to the side, so the inner block destroys it before
        // the connection is closed.
        std::unique_ptr<TSqlForm> form = TSqlForm::Create(side.get());
        form->setWindowTitle(QStringLiteral("Source Access: Query"));
        form->resize(900, 560);
        form->SetSqlText(sql);
        form->show();
        form->RunSql();
        ctx.Save(form.get(), name);
    }
    side->GetConnection()->Disconnect();
}

const TScreenshotScene gridScene("SqlWindowGrid", [](TScreenshotContext &ctx) {
    shoot(ctx, QStringLiteral("-- Customers and their balance\n"
                              "select * from [Customers] order by [ID]"),
          QStringLiteral("SqlForm-grid"));
});

// The statements depend on their order: the name city is defined in the first line and used in the
// last, and the insert fills the table that the statement before it creates.
const TScreenshotScene scriptScene("SqlWindowScript", [](TScreenshotContext &ctx) {
    shoot(ctx, QStringLiteral("DEFINE city=Cork\n"
                              "update [Customers] set [Balance] = [Balance] + 10 where [Active] = -1;\n"
                              "create table [Archive] ([ID] LONG, [Name] TEXT(50));\n"
                              "insert into [Archive] select [ID], [Name] from [Customers] where [City] <> '&&city'"),
          QStringLiteral("SqlForm-script"));
});

// The middle statement names a table that must not exist in the samples. The update and the delete
// touch only this scene's copy of the database.
const TScreenshotScene errorScene("SqlWindowError", [](TScreenshotContext &ctx) {
    shoot(ctx, QStringLiteral("update [Customers] set [Balance] = 0 where [ID] = 3;\n"
                              "insert into [Nowhere] values (1);\n"
                              "delete from [Customers]"),
          QStringLiteral("SqlForm-error"));
});

} // namespace
