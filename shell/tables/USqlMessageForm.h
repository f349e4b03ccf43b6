// The small window that tells how a table creation went and shows the
// statements that were run.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class SqlMessageForm;
}

class TSqlMessageForm : public QDialog
{
public:
    explicit TSqlMessageForm(QWidget *parent = nullptr);
    ~TSqlMessageForm() override;

    // The text in red when it reports an error, else in black.
    void SetMessage(const QString &text, bool isError);
    void SetSql(const QString &text);

    QString Message() const;
    bool MessageIsError() const { return FIsError; }
    QString Sql() const;

    Ui::SqlMessageForm &ui() { return *FUi; }

private:
    std::unique_ptr<Ui::SqlMessageForm> FUi;
    bool FIsError = false;
};
