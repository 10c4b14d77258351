// Stand-ins for the menu refresh and the name-entry dialog that other branches are adding;
// removed when those are merged.
#pragma once

void AppRefreshMenuBar();
