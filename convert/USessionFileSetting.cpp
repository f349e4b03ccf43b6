#include "convert/USessionFileSetting.h"
