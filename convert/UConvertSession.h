// A conversion session: its six option models in a fixed order, saved into and
// loaded from ONE section of an INI session file, and the one convert item
// that is pointed at each item of the session in turn.
#pragma once

#include "convert/UTaskSession.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TConvertItem;
class TConvertMiscOptions;
class TConvertRowsSelectOptions;
class TConvertSessionObjectFactory;
class TConvertTypeOptions;
class TDataConvertModel;
class TDestSetOptions;
class TItemMapOptions;
class TSourceOptions;
class TSourceSetOptions;

class TConvertSession : public TTaskSession
{
public:
    // Takes the convert-type options over; the set options and the item map
    // come from the factory (the process-wide one when none is given).
    explicit TConvertSession(std::unique_ptr<TConvertTypeOptions> options,
                             TConvertSessionObjectFactory *factory = nullptr);
    ~TConvertSession() override;

    // The file is copied to "<name>.bak" first; then every model updates its
    // keys in place, so other sections and keys of the file stay.
    // Each model loads and runs its after-load step before the next one
    // loads; an empty convert type then comes from the file's extension.
    void LoadFromFile(const QString &fileName) override;
    bool IsEqual(const TTaskSession *other) const override;
    void SaveModels(const QString &fileName) const override;
    bool IsEmpty() const override;
    std::unique_ptr<TTaskSession> NewEmptySession() const override;
    // "From : " + source text + CR LF + "To : " + destination text.
    QString GetDescription() const override;

    // The section the models write into: the kind's, or "Convert".
    QString EffectiveSectionName() const;

    // --- Items, as the executor walks them
    int GetItemCount() const;
    // Points the item map, the set options and the convert item at item i.
    void ConfigOne(int itemIndex);
    // The item ConfigOne last selected, -1 when the selection failed.
    int ConfiguredItem() const { return FConfiguredItem; }
    bool NeedConvertItem() const;
    void AfterConvertOne(int itemIndex);
    QString GetSourceItemName() const;
    QString GetDestItemName() const;

    // The models in saving order.
    const std::vector<TDataConvertModel *> &Models() const { return FModelOrder; }
    TConvertTypeOptions *ConvertTypeOptions() const { return FConvertTypeOptions; }
    TSourceSetOptions *SourceSetOptions() const { return FSourceSetOptions; }
    TDestSetOptions *DestSetOptions() const { return FDestSetOptions; }
    TItemMapOptions *ItemMapOptions() const { return FItemMapOptions; }
    TConvertRowsSelectOptions *RowsSelectOptions() const { return FRowsSelectOptions; }
    TConvertMiscOptions *MiscOptions() const { return FMiscOptions; }
    TConvertItem *ConvertItem() const { return FConvertItem.get(); }
    TConvertSessionObjectFactory *Factory() const { return FFactory; }

    // Whether the file is the data file of the current item's file source:
    // a log written there would change the rows under the copy.
    bool IsSourceDataFile(const QString &fileName) const;

private:
    TConvertSessionObjectFactory *FFactory;
    std::vector<std::unique_ptr<TDataConvertModel>> FModels;
    std::vector<TDataConvertModel *> FModelOrder;
    TConvertTypeOptions *FConvertTypeOptions = nullptr;
    TSourceSetOptions *FSourceSetOptions = nullptr;
    TDestSetOptions *FDestSetOptions = nullptr;
    TItemMapOptions *FItemMapOptions = nullptr;
    TConvertRowsSelectOptions *FRowsSelectOptions = nullptr;
    TConvertMiscOptions *FMiscOptions = nullptr;
    std::unique_ptr<TConvertItem> FConvertItem;
    int FConfiguredItem = -1;
};

// The process-wide current convert-type options: what the wizards and the
// command line run now; parts that need the current convert type read it.
// Not owned: the session that holds the options clears it when it goes.
TConvertTypeOptions *CurrentConvertTypeOptions();
void SetCurrentConvertTypeOptions(TConvertTypeOptions *options);
