/*
 * Connects the Convert page's buttons to the wizard's handlers and keeps two flags about the run.
 * BeginConvert and EndConvert enclose a run and swap the enabled buttons. A close request in
 * between is only noted, and TakePendingClose hands it over once.
 */
#include "wizards/forms/UConvertDlg.h"

#include "wizards/frame/UControlEvents.h"
#include "wizards/frame/UFindComponent.h"

#include <QPlainTextEdit>
#include <QPushButton>

void TConvertDlg::InitConvertFrame()
{
    InitFrame();
    // The buttons looked up here are required, unlike the optional ones in InitFrame.
    auto *stop = FindComponentOrRaise<QPushButton>(this, QStringLiteral("btnStop"));
    connect(stop, &QPushButton::clicked, this, [this] {
        CallGuarded([this] {
            if (OnStop)
                OnStop(this);
            FindComponentOrRaise<QPlainTextEdit>(this, QStringLiteral("memOutput"))
                ->appendPlainText(QStringLiteral("Stopped"));
            // SetRunButtons disabled Close for the run. Enabling it here lets the user ask to
            // close before the run has returned, and CloseClicked then postpones the request.
            FindComponentOrRaise<QPushButton>(this, QStringLiteral("btnClose"))->setEnabled(true);
        });
    });
    connect(FindComponentOrRaise<QPushButton>(this, QStringLiteral("btnClose")), &QPushButton::clicked, this,
            [this] { CallGuarded([this] { CloseClicked(); }); });
    connect(FindComponentOrRaise<QPushButton>(this, QStringLiteral("btnSaveConfig")), &QPushButton::clicked, this,
            [this] {
                CallGuarded([this] {
                    if (OnSaveSession)
                        OnSaveSession(this);
                });
            });
    connect(FindComponentOrRaise<QPushButton>(this, QStringLiteral("btnView")), &QPushButton::clicked, this, [this] {
        CallGuarded([this] {
            if (OnView)
                OnView(this);
        });
    });
}

void TConvertDlg::CloseClicked()
{
    if (FConverting) {
        FPendingClose = true;
        return;
    }
    // Without a close question the page may close. With one the answer starts as false, so a
    // handler that leaves it alone keeps the page open.
    bool canClose = !OnCloseQuery;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    if (canClose)
        ClosePage();
}

bool TConvertDlg::TakePendingClose()
{
    const bool pending = FPendingClose;
    FPendingClose = false;
    return pending;
}

void TConvertDlg::SetRunButtons(bool running)
{
    for (const char *name : {"btnBack", "btnClose", "btnSaveConfig", "btnView"})
        FindComponentOrRaise<QPushButton>(this, QLatin1String(name))->setEnabled(!running);
    FindComponentOrRaise<QPushButton>(this, QStringLiteral("btnStop"))->setEnabled(running);
}

void TConvertDlg::BeginConvert()
{
    FConverting = true;
    SetRunButtons(true);
}

void TConvertDlg::EndConvert()
{
    FConverting = false;
    SetRunButtons(false);
}
