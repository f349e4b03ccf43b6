// Makes the query source parts and the many-tables target parts available by
// the names the session object factory asks for ("UQuerySourceController.
// TQuerySourceController" ...). Called by the wizard frame's class init.
#pragma once

void QueryAndSchemaClassInit();
