// Registers the Summary and Convert page parts (rows selection, run options
// and the execute controllers) under the names the session view
// configuration and the session object factory ask for.
#pragma once

void ConvertPageClassInit();
