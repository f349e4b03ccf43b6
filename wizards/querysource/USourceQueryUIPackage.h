// The controls of the SQL editor part of a query page: the editor itself, and
// the buttons that show the query's first rows and open it in a query window
// (pages may leave either button out).
#pragma once

#include "wizards/frame/UUIPackage.h"

class QPlainTextEdit;
class QPushButton;
class QToolButton;

class TSourceQueryUIPackage : public TPartUIPackage
{
public:
    // "edtSql" is required; "btnGetFields" and "btnRun" may be absent.
    void Bind(QObject *owner) override;

    QPlainTextEdit *edtSql = nullptr;
    QPushButton *btnGetFields = nullptr;
    QToolButton *btnRun = nullptr;
};
