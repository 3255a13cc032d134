#pragma once
// The developer log lives in engine/base/ so that every service, the store included, can write to
// it without reaching up into core; this path stays for code written against it.
#include "engine/base/log.h"
