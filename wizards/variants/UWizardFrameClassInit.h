// Makes the wizard frame's parts available by the names the session object
// factory asks for: the page forms in the class registry ("UOpenTableDlg.
// TOpenTableDlg" ...), and the composite UI packages, the Summary and Convert
// page packages, the empty part and the session view configuration as part
// makers. Called by the program's class init; calling it again does no harm.
#pragma once

void WizardFrameClassInit();
