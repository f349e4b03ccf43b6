#include "wizards/itemmap/UItemMapUIPackage.h"

#include "wizards/frame/UFindComponent.h"
#include "wizards/itemmap/UItemMapColumnConfig.h"

#include <QPushButton>
#include <QTableWidget>

TItemMapUIPackage::TItemMapUIPackage() : FColumnConfig(std::make_unique<TItemMapColumnConfig>()) {}

TItemMapUIPackage::~TItemMapUIPackage() = default;

void TItemMapUIPackage::Bind(QObject *Owner)
{
    grdTables = FindComponentOrRaise<QTableWidget>(Owner, QStringLiteral("grdTables"));
    btnSelectAll = FindComponentOrRaise<QPushButton>(Owner, QStringLiteral("btnSelectAll"));
    btnSelectNone = FindComponentOrRaise<QPushButton>(Owner, QStringLiteral("btnSelectNone"));
}

void TNullItemMapUIPackage::Bind(QObject *) {}
