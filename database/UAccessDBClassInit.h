// The Access kind: its descriptor (the class of every role, the provider and
// the init) and its registration at start-up. The init registers, in this
// order, the data-access layer's Access provider
// ("AccessUniProvider.TAccessUniProvider"), the logon option, the table
// creator, dialect helper and dictionary, then the writer and the date
// format parser. The logon form lives with the forms and registers itself
// from their layer's own init. Calling it again does no harm.
#pragma once

struct TDBKindDescriptor;

// The Access kind's descriptor.
const TDBKindDescriptor &AccessDBKind();

// Registers the Access kind: records its descriptor and runs its init.
void AccessDBClassInit();
