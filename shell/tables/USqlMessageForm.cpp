/*
 * Puts a message and its SQL into a dialog and reads both back from the widgets; only the error
 * flag is kept apart.
 */
#include "shell/tables/USqlMessageForm.h"

#include "platform/gui/USqlHighlighter.h"
#include "ui_USqlMessageForm.h"

#include <QFontDatabase>

TSqlMessageForm::TSqlMessageForm(QWidget *parent)
    : QDialog(parent)
    , FUi(std::make_unique<Ui::SqlMessageForm>())
{
    FUi->setupUi(this);
    FUi->edtSql->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    new TSqlHighlighter(FUi->edtSql->document());  // owned by the document
    connect(FUi->btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

// Defined here because unique_ptr needs the complete Ui::SqlMessageForm to delete it, and the
// header only declares that class.
TSqlMessageForm::~TSqlMessageForm() = default;

void TSqlMessageForm::SetMessage(const QString &text, bool isError)
{
    FIsError = isError;
    FUi->txtMessage->setText(text);
    QPalette palette = FUi->txtMessage->palette();
    // Black is set explicitly: without it a form that has shown an error would stay red for the
    // next message.
    palette.setColor(QPalette::WindowText, isError ? Qt::red : Qt::black);
    FUi->txtMessage->setPalette(palette);
}

void TSqlMessageForm::SetSql(const QString &text)
{
    FUi->edtSql->setPlainText(text);
}

QString TSqlMessageForm::Message() const
{
    return FUi->txtMessage->text();
}

QString TSqlMessageForm::Sql() const
{
    return FUi->edtSql->toPlainText();
}
