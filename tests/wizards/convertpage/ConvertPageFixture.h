// Real Summary and Convert page forms over a session of real Access files:
// the rows selection and run options bound to the Summary page, the execute
// controller to the Convert page, and a source table of numbered rows.
#pragma once

#include "tests/support/wizards/ModelsFixture.h"

#include "tests/support/RecordingDialogs.h"
#include "wizards/convertpage/UConvertMiscController.h"
#include "convert/UConvertMiscOptions.h"
#include "wizards/convertpage/UConvertRowsSelectController.h"
#include "convert/UConvertRowsSelectOptions.h"
#include "wizards/convertpage/UConvertRowsSelectView.h"
#include "wizards/convertpage/UConvertSessionExecuteController.h"
#include "wizards/frame/UConvertUIPackage.h"
#include "wizards/forms/UFileNameEdit.h"
#include "wizards/forms/UOutputDlg.h"
#include "wizards/forms/USimpleSummaryDlg.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

namespace convertpagetest {

class ConvertPageTest : public modelstest::ModelsTest
{
protected:
    void SetUp() override
    {
        ModelsTest::SetUp();
        Summary = std::make_unique<TSimpleSummaryDlg>();
        RowsPackage.Bind(Summary.get());
        MiscPackage.Bind(Summary.get());
    }

    void TearDown() override
    {
        Execute.reset();
        Rows.reset();
        Misc.reset();
        Convert.reset();
        Summary.reset();
        Session.reset();
        ModelsTest::TearDown();
    }

    QStringList Header() const
    {
        return {"[Load]", "ConvertType=TableToTable", "SourceType=Table", "DestType=Table"};
    }

    // Rows 1..count in "s" (id, a text, a number; qty = id + 0.5); the same columns in "t".
    void MakeTables(int count, const QString &targetKey = QStringLiteral("primary key"))
    {
        Source->Exec("create table s (id integer, name text(30), qty double)");
        Target->Exec("create table t (id integer " + targetKey + ", name text(30), qty double)");
        if (count <= 0)
            return;
        // Doubling inserts keep a large table quick to make.
        Source->Exec("insert into s values (1, 'row', 1.5)");
        int have = 1;
        while (have < count) {
            const int add = std::min(have, count - have);
            Source->Exec(QStringLiteral("insert into s select id + %1, name, qty + %1 from s where id <= %2")
                             .arg(have)
                             .arg(add));
            have += add;
        }
    }

    // A session of the lines after the header, loaded from its file.
    void LoadSession(const QStringList &lines)
    {
        SessionFile = WriteSession(QStringLiteral("copy.uld"), Header() + lines);
        Session = NewSession(QStringLiteral("TableToTable"), SessionFile);
    }

    // Both Summary page controllers on the session's models.
    void BindSummary()
    {
        Rows = std::make_unique<TConvertRowsSelectController>();
        Rows->SetModel(Session->RowsSelectOptions());
        Rows->BindUIPackage(&RowsPackage);
        Misc = std::make_unique<TConvertMiscController>();
        Misc->SetModel(Session->MiscOptions());
        Misc->BindUIPackage(&MiscPackage);
    }

    // The Convert page with its execute controller; Stop reaches it as in
    // the wizard.
    void BindConvert()
    {
        Convert = std::make_unique<TOutputDlg>();
        ExecutePackage.Bind(Convert.get());
        Execute = std::make_unique<TConvertSessionExecuteController>();
        Execute->SetSession(Session.get());
        Execute->BindUIPackage(&ExecutePackage);
        Convert->OnStop = [this](QObject *) { Execute->Stop(); };
        Convert->show();
    }

    // The run as the wizard makes it: the save walk, the page's run state,
    // the run itself.
    bool RunFromSummary()
    {
        Rows->SaveSessionOptions();
        Misc->SaveSessionOptions();
        Convert->BeginConvert();
        const bool ran = Execute->Execute();
        Convert->EndConvert();
        return ran;
    }

    QStringList MemoLines() const
    {
        return ExecutePackage.Output()->memOutput->toPlainText().split(QLatin1Char('\n'));
    }

    int TargetCount() const { return Target->Rows("select count(*) from t").value(0).toInt(); }

    TRecordingDialogServices Dialogs;
    std::unique_ptr<TSimpleSummaryDlg> Summary;
    TConvertRowsSelectUIPackage RowsPackage;
    TConvertMiscUIPackage MiscPackage;
    std::unique_ptr<TOutputDlg> Convert;
    TConvertExecuteUIPackage ExecutePackage;
    QString SessionFile;
    std::unique_ptr<TConvertSession> Session;
    std::unique_ptr<TConvertRowsSelectController> Rows;
    std::unique_ptr<TConvertMiscController> Misc;
    std::unique_ptr<TConvertSessionExecuteController> Execute;
};

} // namespace convertpagetest
