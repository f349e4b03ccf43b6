// The database-to-database copy application of the product family: the GUI
// run (title and main window), the product's session object factory, the
// date-as-text reading of the database reader and the two database kinds,
// both "Access".
//
// This unit holds no window code, so the unattended program links it without
// Qt Widgets: the GUI run is the window road the window program plugs in at
// its start-up (SetWindowRoad), and a program without it has none. So are
// the makers of the session manager and the batch-file creator, whose save
// and batch-file dialogs are windows (SetSessionMakers): the application
// object makes both at its start when they are plugged in, and the
// unattended program, which saves no session, makes neither.
#pragma once

#include "database/UDBConvertApp.h"

#include <QString>

#include <functional>
#include <memory>

class TPlintford : public TDBConvertApp
{
public:
    ~TPlintford() override;

    // The window road: sets the application title to "Tarnwick", shows the
    // main window and runs the event loop until it closes. Raises when no
    // window road is plugged in.
    void RunGUI() override;

    // What RunGUI runs; the window program sets it at its start-up and
    // empties it at its shut-down (an empty function takes it out).
    using TWindowRoad = std::function<void()>;
    static void SetWindowRoad(TWindowRoad road);

    // What makes the batch-file creator (over both logon options) and the
    // session manager (over the creator); the window program sets them at its
    // start-up, before the application object is made, and empties them at
    // its shut-down.
    struct TSessionMakers
    {
        std::function<std::unique_ptr<TObject>(TObject *sourceLogonOption, TObject *targetLogonOption)>
            MakeBatchFileCreator;
        std::function<std::unique_ptr<TObject>(TObject *batchFileCreator)> MakeSessionManager;
    };
    static void SetSessionMakers(TSessionMakers makers);

    // Both database kinds of this product.
    static QString KindName() { return QStringLiteral("Access"); }
    void SetSourceKindName() override;
    void SetTargetKindName() override;

protected:
    TPlintford() = default;

    std::unique_ptr<TObject> CreateSessionObjectFactory() override;
    std::unique_ptr<TObject> CreateBatchFileCreator(TObject *sourceLogonOption, TObject *targetLogonOption) override;
    std::unique_ptr<TObject> CreateSessionManager(TObject *batchFileCreator) override;
    bool UseStandardDateTimeText() const override { return true; }
};
