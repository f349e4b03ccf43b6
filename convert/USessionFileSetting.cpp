#include "USessionFileSetting.h"
