// The SQL editor of a query page. Typing is not an event: the text reaches
// the session when "Show Data" is pressed or the page is saved, so a half
// typed query is never run. The editor hands back LF line ends; the view
// gives the text with CR LF, the one form the session keeps, so that a text
// loaded and shown unchanged compares equal to what was loaded.
#pragma once

#include "wizards/frame/UDataConvertView.h"

#include <QString>

class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TSourceQueryUIPackage;

class TSourceQueryView : public TDataConvertView
{
public:
    explicit TSourceQueryView(TSourceQueryUIPackage *uiPackage);

    // "Please input query." when the text is blank.
    bool Validate() override;

    QString GetSql() const;
    void SetSql(const QString &sql);
    // Says why the text cannot be the copy's source; the editor gets the focus.
    void RefuseQuery(const QString &message);

    QPlainTextEdit *Editor() const { return FEditor; }

private:
    void RunClick();

    QPlainTextEdit *FEditor;
    QPushButton *FGetFieldsButton;
    QToolButton *FRunButton;
};
