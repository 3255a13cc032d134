#pragma once
// The page-layout helpers live in game/ui/ so that components outside the scene builders (the test
// drive's overlay) can use them; this path stays for builders written against it.
#include "game/ui/ui_builders.h"
