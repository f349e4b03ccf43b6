// A read-only window showing a text file, for files the program writes for
// the user to look at (a batch file is shown here, never handed to the
// desktop, whose handler for it might run it).
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TextFileViewDlg;
}

class TTextFileViewDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TTextFileViewDlg(QWidget *parent = nullptr);
    ~TTextFileViewDlg() override;

    // The file's text (UTF-8), or the reason it cannot be read.
    void LoadFile(const QString &fileName);
    QString Text() const;

private:
    std::unique_ptr<Ui::TextFileViewDlg> ui;
};

// Opens a viewer of the file that stays until the user closes it.
TTextFileViewDlg *ShowTextFile(const QString &fileName, QWidget *parent = nullptr);
