// The rules' outward calls, bound to the real sound, score-panel and music code.
#include "game/rules/game_hooks.h"

GameOutwardCalls gGameCalls = kGameRealCalls;
