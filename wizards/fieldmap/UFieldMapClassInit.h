// Registers the field map's parts by the names the session object factory
// asks for.
#pragma once

void FieldMapClassInit();
