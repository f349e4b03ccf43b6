/*
 * Gives a package without controls a Bind that does nothing.
 */
#include "wizards/frame/UUIPackage.h"

TUIPackage::~TUIPackage() = default;

void TUIPackage::Bind(QObject *)
{
}
