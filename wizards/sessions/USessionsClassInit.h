// Registers the save/load agent that every wizard's view configuration uses.
#pragma once

void SessionsClassInit();
