#pragma once

#include "platform/sdl/Window.h"
