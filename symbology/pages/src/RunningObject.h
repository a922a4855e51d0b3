// The pages reach the running-object helper through symbology/framework.
#pragma once

#include "symbology/framework/RunningObject.h"
