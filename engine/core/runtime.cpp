#include "engine/core/runtime.h"
