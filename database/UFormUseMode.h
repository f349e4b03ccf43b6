// How a logon form is used: on its own to test a connection (fumConfig), as
// the one logon of a side (fumSingleLogon), as a page of the two-side logon
// dialog (fumMultiLogon), or to switch a connected side (fumSwitchLogon).
// Declared here, below the forms, so the database layer can name the mode.
#pragma once

enum TFormUseMode { fumConfig, fumSingleLogon, fumMultiLogon, fumSwitchLogon };
