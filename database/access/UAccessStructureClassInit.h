// Registers the Access table creator, dialect helper and dictionary with the
// class registry, in that order, so the database layer finds them by their
// qualified names ("UAccessDBHelper.TAccessDBHelper" ...). Called from the
// Access classes' registration at start-up; calling it again does no harm.
#pragma once

void RegisterAccessStructureClasses();
