#pragma once

#include "../screens/Hud.h"
