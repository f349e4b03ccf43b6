// Registers the Access classes of the database layer with the class
// registry at start-up, in this order: the data-access layer's Access
// provider ("AccessUniProvider.TAccessUniProvider"), the logon option, then
// the table creator, dialect helper and dictionary. The logon form lives
// with the forms and registers itself from their layer's own init. Calling
// it again does no harm.
#pragma once

void AccessDBClassInit();
