// The controller of a field map: it moves the grid of the field map view to
// and from the two option models it edits (the source options keep the
// column selection and the map-columns flag, the destination options one
// item per selected column), and keeps the one-line text form of a whole map
// for the maps that store one per table. What a row may choose as its target
// and which format applies is up to the destination's subclass.
#pragma once

#include "wizards/frame/UDataConvertController.h"
#include "wizards/frame/USessionControllerIntf.h"

#include <QString>

class TDestOptions;
class TFieldMapView;
class TSourceOptions;

class TFieldMapController : public TDataConvertController, public TFieldMapControllerIntf
{
public:
    TFieldMapController();
    ~TFieldMapController() override;

    void SaveSessionOptions() override;
    void LoadSessionOptions() override;

    // The format the destination's date-format matcher finds for the column
    // in the source's sample rows; empty when it finds none.
    virtual QString MatchFormat(const QString &columnName, int columnIndex);
    // Puts the source columns into the grid.
    virtual void FillSourceFields() = 0;
    // Offers the destination fields to the rows.
    virtual void FillDestFields() = 0;
    // Keeps the options; fills the format choices when their matcher can match.
    void SetDestOptions(TDestOptions *options) override;
    void SetSourceOptions(TSourceOptions *options) override;

    // The view's format choices := the matcher's, when there are a view and
    // destination options.
    void FillFormatChoices();
    void ApplyMatchedFormat(const QString &columnName, int row);
    // Every ".", ":" and "\" becomes "_".
    static QString NormalizeFieldName(const QString &name);

    // Text plus the map in its one-line form.
    QString GetMapText(const QString &text) const;
    // The grid from a one-line map; raises for a text that is no map.
    void SetMapText(const QString &text);

    TFieldMapView *FieldMapView() const { return FFieldMapView; }
    TSourceOptions *SourceOptions() const { return FSourceOptions; }
    TDestOptions *DestOptions() const { return FDestOptions; }

protected:
    // Keeps the view (the controller owns it) and its typed reference.
    void SetFieldMapView(std::unique_ptr<TFieldMapView> view);
    // Keeps the options and nothing else.
    void KeepDestOptions(TDestOptions *options) { FDestOptions = options; }

private:
    TFieldMapView *FFieldMapView = nullptr;
    TSourceOptions *FSourceOptions = nullptr;
    TDestOptions *FDestOptions = nullptr;
};
