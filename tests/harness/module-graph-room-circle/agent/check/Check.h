#pragma once
#include "agent/install/Install.h"
