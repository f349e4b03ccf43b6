// Makes the session models of the database copies available by the names
// the session object factory asks for: the one-item and many-item set options
// and item maps as part makers (they take the type or the convert-type
// options), and the registered part classes of the product (table and query
// sources, schema choice, table destination, schema container, the table
// item-map columns) in the class registry under "U" + name + ".T" + name.
// The wizard frame's page forms and packages are registered apart
// (WizardFrameClassInit), by the window program only.
// Called once by the program entry before the first session is made; calling
// it again does no harm.
#pragma once

void WizardModelClassInit();
