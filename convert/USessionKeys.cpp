/*
 * Builds the function pairs through which a key table turns a member into stored text or a typed
 * registry value and back. The lambdas hold their own copies of defaults, limits and accepted
 * forms, so a table can outlive the arguments it was built from. Nothing is read or written until
 * a table's save or load calls them, passing in the place to use.
 */
#include "convert/USessionKeys.h"

#include "platform/rtl/SysUtils.h"

QString ExpandSessionFileName(const QString &fileName)
{
    return ExpandFileName(fileName);
}

// The reader ignores the current value, so loading a file without the key puts the default into
// the member instead of keeping what it held.
TKeyForm<QString> TextKeyForm(const QString &defaultValue)
{
    return {[](const QString &value) { return value; },
            [defaultValue](const TStoredKey &key, const QString &) {
                return key.Ini.ReadString(key.Section, key.Key, defaultValue);
            }};
}

// Only the reader knows the old key. The table writes under its own key name, so a load followed
// by a save carries the value over to the current name.
TKeyForm<QString> RenamedTextKeyForm(const QString &oldKey)
{
    return {[](const QString &value) { return value; },
            [oldKey](const TStoredKey &key, const QString &) {
                return ReadStringWithFallback(key.Ini, key.Section, key.Key, oldKey, QString());
            }};
}

// The forms and the default bind reading only; the writer puts out the member's text unchecked.
TKeyForm<QString> ChoiceKeyForm(const QList<TStoredForm> &forms, const QString &defaultValue)
{
    return {[](const QString &value) { return value; },
            [forms, defaultValue](const TStoredKey &key, const QString &) {
                return ReadStoredChoice(key.Ini, key.FileName, key.Section, key.Key, forms, defaultValue);
            }};
}

TKeyForm<QString> RequiredChoiceKeyForm(const QList<TStoredForm> &forms)
{
    return {[](const QString &value) { return value; },
            [forms](const TStoredKey &key, const QString &) {
                return ReadRequiredChoice(key.Ini, key.FileName, key.Section, key.Key, forms);
            }};
}

// The limits apply when reading; the writer turns whatever number the member holds into digits.
TKeyForm<int> IntegerKeyForm(int minValue, int maxValue, int defaultValue)
{
    return {[](const int &value) { return IntToStr(value); },
            [minValue, maxValue, defaultValue](const TStoredKey &key, const int &) {
                return ReadStoredInteger(key.Ini, key.FileName, key.Section, key.Key, minValue, maxValue,
                                         defaultValue);
            }};
}

TKeyForm<bool> FlagKeyForm(bool defaultValue)
{
    return {[](const bool &value) { return value ? QStringLiteral("1") : QStringLiteral("0"); },
            [defaultValue](const TStoredKey &key, const bool &) {
                return ReadStoredBool(key.Ini, key.FileName, key.Section, key.Key, defaultValue);
            }};
}

// Takes no file name along, unlike IntegerKeyForm: an unusable text gives the default, so there is
// no refusal to word.
TKeyForm<int> LenientIntegerKeyForm(int defaultValue)
{
    return {[](const int &value) { return IntToStr(value); },
            [defaultValue](const TStoredKey &key, const int &) {
                return key.Ini.ReadInteger(key.Section, key.Key, defaultValue);
            }};
}

TKeyForm<bool> LenientFlagKeyForm(bool defaultValue)
{
    return {[](const bool &value) { return value ? QStringLiteral("1") : QStringLiteral("0"); },
            [defaultValue](const TStoredKey &key, const bool &) {
                return key.Ini.ReadBool(key.Section, key.Key, defaultValue);
            }};
}

// The value's name arrives with each call and is not captured, which lets InRegistryAs rename the
// value after the form was attached.
TRegistryForm<QString> RegistryTextForm()
{
    return {[](TRegistry &registry, const QString &name, const QString &value) { registry.WriteString(name, value); },
            [](const TRegistry &registry, const QString &name) { return registry.ReadString(name); }};
}

TRegistryForm<int> RegistryIntegerForm()
{
    return {[](TRegistry &registry, const QString &name, const int &value) { registry.WriteInteger(name, value); },
            [](const TRegistry &registry, const QString &name) { return registry.ReadInteger(name); }};
}

TRegistryForm<bool> RegistryFlagForm()
{
    return {[](TRegistry &registry, const QString &name, const bool &value) { registry.WriteBool(name, value); },
            [](const TRegistry &registry, const QString &name) { return registry.ReadBool(name); }};
}

TRegistryForm<bool> RegistryFlagForm(bool defaultValue)
{
    return {[](TRegistry &registry, const QString &name, const bool &value) { registry.WriteBool(name, value); },
            [defaultValue](const TRegistry &registry, const QString &name) {
                // ReadBool raises for a missing value, so existence is asked first. A value that
                // exists with another type still reaches ReadBool and raises.
                return registry.ValueExists(name) ? registry.ReadBool(name) : defaultValue;
            }};
}
