#include "shell/objects/UDBInfoDlg.h"

#include "database/UDBConvertApp.h"
#include "ui_UDBInfoDlg.h"

#include <QApplication>
#include <QClipboard>

namespace {

TDBConvertApp *CurrentDBConvertApp()
{
    return dynamic_cast<TDBConvertApp *>(TApp::CurrentInstance());
}

} // namespace

TDBInfoDlg::TDBInfoDlg(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::DBInfoDlg>())
{
    m_ui->setupUi(this);
    m_sourceInfo = [] {
        const TDBConvertApp *app = CurrentDBConvertApp();
        return app ? app->GetSourceDBInfo() : QString();
    };
    m_targetInfo = [] {
        const TDBConvertApp *app = CurrentDBConvertApp();
        return app ? app->GetTargetDBInfo() : QString();
    };
    connect(m_ui->btnClose, &QPushButton::clicked, this, &TDBInfoDlg::btnCloseClick);
    connect(m_ui->btnCopy, &QPushButton::clicked, this, &TDBInfoDlg::btnCopyClick);
}

TDBInfoDlg::~TDBInfoDlg() = default;

void TDBInfoDlg::SetInfoSources(std::function<QString()> source, std::function<QString()> target)
{
    m_sourceInfo = std::move(source);
    m_targetInfo = std::move(target);
}

void TDBInfoDlg::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TDBInfoDlg::FormShow()
{
    m_ui->memInfo->clear();
    const auto addBlock = [this](const QString &header, const QString &text) {
        if (text.isEmpty())
            return;
        m_ui->memInfo->appendPlainText(header);
        // The texts separate their lines with CR LF; the memo takes lines.
        m_ui->memInfo->appendPlainText(QString(text).remove(QLatin1Char('\r')));
        m_ui->memInfo->appendPlainText(QString());
    };
    addBlock(QStringLiteral("[Source DB]"), m_sourceInfo ? m_sourceInfo() : QString());
    addBlock(QStringLiteral("[Target DB]"), m_targetInfo ? m_targetInfo() : QString());
}

void TDBInfoDlg::btnCloseClick()
{
    close();
}

void TDBInfoDlg::btnCopyClick()
{
    m_ui->memHide->clear();
    m_ui->memHide->appendPlainText(m_ui->memInfo->toPlainText());
    m_ui->memHide->selectAll();
    m_ui->memHide->copy();
}

void ShowDBInfo(QWidget *parent)
{
    TDBInfoDlg dialog(parent);
    dialog.exec();
}
