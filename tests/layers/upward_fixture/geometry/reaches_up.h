// A geometry header that reaches up into the shell: the layer check must refuse it.
#pragma once

#include "app/app_state.h"
