/*
 * Looks up the page's controls by object name and holds them for the column views. The pointers
 * are null until Bind has run, while the column configuration exists from construction on.
 */
#include "wizards/itemmap/UItemMapUIPackage.h"

#include "wizards/frame/UFindComponent.h"
#include "wizards/itemmap/UItemMapColumnConfig.h"

#include <QPushButton>
#include <QTableWidget>

TItemMapUIPackage::TItemMapUIPackage() : FColumnConfig(std::make_unique<TItemMapColumnConfig>()) {}

TItemMapUIPackage::~TItemMapUIPackage() = default;

void TItemMapUIPackage::Bind(QObject *owner)
{
    // A control that is not found raises here, at binding, rather than showing up later as a null
    // pointer in a view.
    grdTables = FindComponentOrRaise<QTableWidget>(owner, QStringLiteral("grdTables"));
    btnSelectAll = FindComponentOrRaise<QPushButton>(owner, QStringLiteral("btnSelectAll"));
    btnSelectNone = FindComponentOrRaise<QPushButton>(owner, QStringLiteral("btnSelectNone"));
}

// Leaves the three control pointers null; the column configuration is still there, made by the
// base constructor.
void TNullItemMapUIPackage::Bind(QObject *) {}
