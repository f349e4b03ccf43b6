// Base of every option model of a session: each model saves its keys into one
// section of the session's INI file and loads them back, compares itself with
// another model of its class, and describes itself for the run log.
#pragma once

#include "platform/rtl/Exception.h"
#include "platform/rtl/RtlObject.h"

#include <QList>
#include <QString>
#include <QStringList>

class TDataConvertModel : public TObject
{
public:
    TDataConvertModel() = default;
    TDataConvertModel(const TDataConvertModel &) = delete;
    TDataConvertModel &operator=(const TDataConvertModel &) = delete;
    ~TDataConvertModel() override;

    // Writes the model's keys into the section; opens and closes the file itself.
    virtual void SaveToFile(const QString &fileName, const QString &sectionName) const = 0;
    // Reads the model's keys from the section, each with its default.
    virtual void LoadFromFile(const QString &fileName, const QString &sectionName) = 0;
    // True when the other model (of the same class) holds the same persisted
    // values; a model of another class raises the invalid-cast error.
    virtual bool IsEqual(const TDataConvertModel *other) const = 0;
    // Runs right after the model has loaded, before the next model loads.
    virtual void AfterLoad();
    // "DataConvertModel class <class>"; subclasses append their own lines.
    virtual QString GetDescription() const;

protected:
    // The other model as this model's class, or the invalid-cast error.
    template <class T>
    static const T &SameClass(const TDataConvertModel *other)
    {
        const T *same = dynamic_cast<const T *>(other);
        if (!same)
            throw Exception(QStringLiteral("Invalid class typecast"));
        return *same;
    }
};

class TIniFile;

// A key that changed its name: the current key first, the older key when the
// current one reads empty. Only the current key is ever written.
QString ReadStringWithFallback(const TIniFile &ini, const QString &sectionName, const QString &key,
                               const QString &oldKey, const QString &defaultValue);

// One accepted spelling of a stored choice and the value it stands for: a key
// that the program once wrote as a number and now as a word lists both.
struct TStoredForm
{
    QString Stored;
    QString Value;
};

// A key whose value must be one of its accepted forms. Words are matched
// ignoring ASCII case and give the form's value; a missing or empty key gives
// the default. Any other value raises: a session that ran as something else
// than the file says (an unknown load type run as Append) reports success
// while the target is wrong.
QString ReadStoredChoice(const TIniFile &ini, const QString &fileName, const QString &sectionName,
                         const QString &key, const QList<TStoredForm> &forms, const QString &defaultValue);
// The same for a key without a default: a missing or empty key raises too.
QString ReadRequiredChoice(const TIniFile &ini, const QString &fileName, const QString &sectionName,
                           const QString &key, const QList<TStoredForm> &forms);
// Raises: The session file "<file>" holds "<value>" in [<section>] <key>, which
// is none of its accepted values: <accepted>.
[[noreturn]] void RaiseUnknownStoredValue(const QString &fileName, const QString &sectionName, const QString &key,
                                          const QString &value, const QStringList &accepted);
// Raises: The session file "<file>" holds "<value>" in [<section>] <key>, which
// <why> (the value cut to a readable length).
[[noreturn]] void RaiseBadStoredValue(const QString &fileName, const QString &sectionName, const QString &key,
                                      const QString &value, const QString &why);

// A whole number from minValue to maxValue (decimal, or hexadecimal as the
// run time reads it); a missing or blank key gives the default, which is only
// right where the key has one. Any other text raises: a count that is no
// number must not silently become 0 or "all rows".
int ReadStoredInteger(const TIniFile &ini, const QString &fileName, const QString &sectionName, const QString &key,
                      int minValue, int maxValue, int defaultValue);
// A flag stored as a number (0 is false, any other number true); a missing or
// blank key gives the default. A text that is no number raises.
bool ReadStoredBool(const TIniFile &ini, const QString &fileName, const QString &sectionName, const QString &key,
                    bool defaultValue);

// A value as a message quotes it: a value of some hundred characters or more
// is cut, with the count of the characters left out, so that a huge value
// cannot flood the log and standard error.
QString ValueForMessage(const QString &value);
