#pragma once

// Registers the item-map page parts (the generic item maps and the
// many-tables columns with their per-table field maps) with the session
// object factory by the names it asks for.
void ItemMapClassInit();
