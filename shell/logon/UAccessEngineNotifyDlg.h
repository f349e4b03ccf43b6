// Tells the user that no ODBC driver for the file's extension is installed
// and where to get the Microsoft Access Database Engine.
#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class AccessEngineNotifyDlg;
}

class TAccessEngineNotifyDlg : public QDialog
{
    Q_OBJECT

public:
    explicit TAccessEngineNotifyDlg(QWidget *parent = nullptr);
    ~TAccessEngineNotifyDlg() override;

    QString Message;
    // The download page the link opens.
    QString DownloadUrl = DefaultDownloadUrl();

    static QString DefaultDownloadUrl();
    // "Can not open file: <file>. No ODBC driver for <ext> file."
    static QString MessageFor(const QString &fileName);
    // The first step: the engine's 64-bit download unless the build is x86.
    static QString NotifyText(const QString &arch);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::AccessEngineNotifyDlg> ui;
};

// Makes the dialog for the file, shows it modally and frees it; the button
// pressed does not matter.
void ShowAccessEngineNotify(const QString &fileName);
