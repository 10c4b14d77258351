// Which backend the program runs on: each program links one definition of ChooseBackend.
#pragma once

#include "platform/plat_init.h"

// The backend for the command line's options (--headless or not).
plat::BackendMaker ChooseBackend(const plat::Options& options);
