// What the session view configuration and the wizards call on the top
// controllers of a session, beyond the controller base. The concrete source,
// destination, item-map, field-map, preview and execute controllers (and
// their null forms) implement the interface of their role; the configuration
// reaches them through a checked cast, so a controller of the wrong role
// fails with the cast error when the configuration is made.
#pragma once

#include <QString>

class TConvertSession;
class TDataConvertController;
class TDestOptions;
class TSourceOptions;
class TSourceSetOptions;
class TUIPackage;

class TControllerRoleIntf
{
public:
    virtual ~TControllerRoleIntf() = default;
};

// The source side of one item (1-to-1).
class TSourceSideControllerIntf : public TControllerRoleIntf
{
public:
    // Makes the named file the source item (the URL page's downloaded file).
    virtual void SelectSourceItem(const QString &fileName) = 0;
};

// The source side of many items: its choice of items has a controller of its own.
class TNItemSourceSideControllerIntf : public TControllerRoleIntf
{
public:
    virtual TDataConvertController *ChoiceController() const = 0;
};

class TDestSideControllerIntf : public TControllerRoleIntf
{
public:
    virtual void SetSourceSetOptions(TSourceSetOptions *options) = 0;
    // The source changed: refresh what depends on it.
    virtual void SourceChanged() = 0;
    // Shows the target's data (the Convert page's View button).
    virtual void ViewTarget() = 0;
};

class TItemMapControllerIntf : public TControllerRoleIntf
{
public:
    virtual void SourceSetChanged() = 0;
    virtual void DestSetChanged() = 0;
    // After a run: items "To Be Created" now have their tables.
    virtual void UpdateNewItemNames() = 0;
};

// The field map and the preview follow the current item's options.
class TItemPartControllerIntf : public TControllerRoleIntf
{
public:
    virtual void SetSourceOptions(TSourceOptions *options) = 0;
    virtual void SetDestOptions(TDestOptions *options) = 0;
    virtual void SourceChanged() = 0;
};

class TFieldMapControllerIntf : public TItemPartControllerIntf
{
public:
    virtual void DestChanged() = 0;
};

class TPreviewControllerIntf : public TItemPartControllerIntf
{
public:
    virtual void FieldMapChanged() = 0;
};

class TExecuteControllerIntf : public TControllerRoleIntf
{
public:
    virtual void SetSession(TConvertSession *session) = 0;
    // Runs the session; returns when the run has ended (or was stopped),
    // false when nothing could be run.
    virtual bool Execute() = 0;
    virtual void Stop() = 0;
};

// The source area of a many-item wizard: the choice of items and the part
// of one item, each bound to its own page.
class TNItemSourceSetUIPackageIntf
{
public:
    virtual ~TNItemSourceSetUIPackageIntf() = default;
    virtual TUIPackage *ChoicePart() const = 0;
    virtual TUIPackage *ItemSourcePart() const = 0;
};

class TItemMapColumnConfig;

// The item-map part offers its grid's column configuration to the Convert
// page's per-item grid; it keeps owning it.
class TItemMapColumnConfigHolderIntf
{
public:
    virtual ~TItemMapColumnConfigHolderIntf() = default;
    virtual TItemMapColumnConfig *ColumnConfig() const = 0;
};
