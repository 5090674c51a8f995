#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"
