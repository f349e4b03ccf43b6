// Registers the parts of a table destination (and the target schema and
// table parts that the many-tables target reuses) with the class registry,
// under the names the session object factory asks for.
#pragma once

void TableDestClassInit();
