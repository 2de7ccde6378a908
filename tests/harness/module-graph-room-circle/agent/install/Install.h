#pragma once
#include "agent/check/Check.h"
