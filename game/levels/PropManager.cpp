#include "game/levels/PropManager.h"
