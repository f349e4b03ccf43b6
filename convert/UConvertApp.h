// The application level every conversion program shares: it owns, for the
// whole run, the session object factory, the batch-file creator and the
// session manager, and publishes the factory and the date-as-text flag.
//
// C++ constructors cannot call the overrides of derived classes, so the
// object is built in two steps: construct, then Create() runs the set-up
// steps in their order; a failed step is cleaned up explicitly. The pieces
// are made by the levels below this one (database application, product) and
// are held here as plain objects.
#pragma once

#include "convert/UApp.h"

#include <memory>

class TConvertApp : public TApp
{
public:
    ~TConvertApp() override;

    // The application object as a TConvertApp; raises "TConvertApp not
    // create." when there is none (or it is of another kind).
    static TConvertApp *Instance();

    // Registers the new object as the single application object and runs
    // its set-up. A second object while one exists is refused with EAbort
    // (the first stays). A failing set-up step shows the exception report
    // with its message (log and standard error on the command line), tears
    // down what was made and raises EAbort. On success the process-wide
    // owner keeps the object until FreeInstance().
    static TConvertApp *Create(std::unique_ptr<TConvertApp> app);
    // Frees the application object kept by Create (after Run).
    static void FreeInstance();

    // TApp::Run, then the shut-down of the application object: afterwards
    // the accessors raise their "not create." messages.
    int Run() override;

    // The shut-down steps in their order (session object factory, Done,
    // session manager, batch-file creator, the process-wide object); runs
    // once, from Run or from the destructor.
    void Shutdown();

    TObject *SessionObjectFactory() const { return FSessionObjectFactory.get(); }
    TObject *SessionManager() const { return FSessionManager.get(); }
    TObject *BatchFileCreator() const { return FBatchFileCreator.get(); }

    // The published session object factory (nullptr when none).
    static TObject *PublishedSessionObjectFactory();
    // The published date-as-text flag: dates, times and date-times are read
    // as text in fixed formats.
    static bool DateAsText();

protected:
    TConvertApp() = default;

    // The database application level sets up its sides and factories here
    // and frees them in Done (which must cope with a half-made start).
    virtual void Init() = 0;
    virtual void Done() = 0;
    virtual std::unique_ptr<TObject> CreateSessionObjectFactory() = 0;
    virtual bool UseStandardDateTimeText() const { return false; }
    virtual TObject *GetSourceLogonOption() const = 0;
    virtual TObject *GetTargetLogonOption() const = 0;
    // The batch-file creator (given both logon options) and the session
    // manager (given the creator); made by the layers that own those classes.
    virtual std::unique_ptr<TObject> CreateBatchFileCreator(TObject *sourceLogonOption,
                                                            TObject *targetLogonOption);
    virtual std::unique_ptr<TObject> CreateSessionManager(TObject *batchFileCreator);

private:
    void Setup();

    std::unique_ptr<TObject> FSessionObjectFactory;
    std::unique_ptr<TObject> FSessionManager;
    std::unique_ptr<TObject> FBatchFileCreator;
    bool m_initRan = false;
    bool m_shutDown = false;
};
