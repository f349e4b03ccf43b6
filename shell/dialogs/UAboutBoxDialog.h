// The About box: product name with the build's width, the running program's
// version, the copyright line and an optional link.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class AboutBox;
}
class QLabel;
class QPushButton;
class THyperLink;
class TVersionLabel;

class TAboutBox : public QDialog
{
public:
    explicit TAboutBox(QWidget *parent = nullptr);
    ~TAboutBox() override;

    QLabel *ProductName() const;
    QLabel *Copyright() const;
    QLabel *Comments() const;
    QLabel *HyperType() const;
    TVersionLabel *VersionLabel1() const;
    THyperLink *HyperLink1() const;
    QLabel *ProgramIcon() const;
    QPushButton *OKButton() const;

    // "Homepage:" opens the link's text, "Support:" mails to it, any other
    // kind does nothing.
    void HyperLink1Click();

private:
    std::unique_ptr<Ui::AboutBox> ui;
};

class TAboutBoxDialog : public TObject
{
public:
    QString ProductName;
    QString Copyright;
    QString Comments;
    QString HyperType;
    QString URL;

    // Fills a new About box; the caller shows it.
    std::unique_ptr<TAboutBox> CreateBox(QWidget *parent = nullptr) const;
    // Shows the box modally; always true.
    bool Execute(QWidget *parent = nullptr) const;
};

// The copyright line with the current year.
QString AboutCopyright();
// The Help menu's "About": the product's About box, modal.
void ShowAbout(QWidget *parent = nullptr);
