// Registers the parts of the source and destination sides, the table source
// page and the source page's data grid with the session object factory.
#pragma once

void SidesClassInit();
