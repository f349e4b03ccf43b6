// A database kind's classes in one place. Each kind the program serves has
// one descriptor: its kind word, the qualified class name of every role it
// fills ("DBHelper" -> "UAccessDBHelper.TAccessDBHelper"), its provider's
// class name and the init that registers those classes with the class
// registry. The lookups that make a kind's class for a role read the
// descriptor, so a role the descriptor lists but its init forgets shows in
// the test that walks every role of every registered kind, not at run time.
//
// A kind nobody registered keeps the naming rule ("U" + kind + role + "." +
// "T" + kind + role): making its class then fails in the class registry with
// that name, as the logs and the messages expect.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

struct TDBKindRole
{
    QString Role;       // a role word of DBKindRoleWords()
    QString ClassName;  // the qualified class name the class registry makes it by
    // Registered by the window layers' own init, not by the kind's init
    // (an unattended run has no display to make forms on).
    bool RegisteredByWindows = false;
};

struct TDBKindDescriptor
{
    QString Kind;               // the kind word ("Access")
    QString ProviderClassName;  // the data-access provider's qualified class name
    std::vector<TDBKindRole> Roles;
    // Registers the kind's classes (all but the windows' roles); calling it
    // again does no harm.
    void (*Init)() = nullptr;

    // The role's entry, or null when the kind has no class of its own for it.
    const TDBKindRole *FindRole(const QString &role) const;
};

// Every role word a kind may fill, in the order the database layer names them.
const QStringList &DBKindRoleWords();

// Records the descriptor (replacing one of the same kind word) and runs its
// init.
void RegisterDBKind(const TDBKindDescriptor &descriptor);
// The registered descriptor of a kind word (letter case ignored), or null.
const TDBKindDescriptor *FindDBKind(const QString &kind);
// The registered descriptors, in the order of their first registration.
std::vector<TDBKindDescriptor> RegisteredDBKinds();

// The qualified class name of a kind's class for a role: the descriptor's
// entry when the kind is registered and lists the role, else the naming rule.
// The kind word is taken as it is (the database layer normalises it first).
QString DBKindClassName(const QString &kind, const QString &role);
