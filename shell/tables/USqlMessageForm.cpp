#include "shell/tables/USqlMessageForm.h"

#include "platform/gui/USqlHighlighter.h"
#include "ui_USqlMessageForm.h"

#include <QFontDatabase>

TSqlMessageForm::TSqlMessageForm(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::SqlMessageForm>())
{
    m_ui->setupUi(this);
    m_ui->edtSql->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    new TSqlHighlighter(m_ui->edtSql->document());  // owned by the document
    connect(m_ui->btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

TSqlMessageForm::~TSqlMessageForm() = default;

void TSqlMessageForm::SetMessage(const QString &text, bool isError)
{
    m_isError = isError;
    m_ui->txtMessage->setText(text);
    QPalette palette = m_ui->txtMessage->palette();
    palette.setColor(QPalette::WindowText, isError ? Qt::red : Qt::black);
    m_ui->txtMessage->setPalette(palette);
}

void TSqlMessageForm::SetSql(const QString &text)
{
    m_ui->edtSql->setPlainText(text);
}

QString TSqlMessageForm::Message() const
{
    return m_ui->txtMessage->text();
}

QString TSqlMessageForm::Sql() const
{
    return m_ui->edtSql->toPlainText();
}
