// Where the settings and the saved game are kept when the command line does not say: the XDG
// folders, else the home folder's .config and .local/share, with the home folder from HOME or,
// when HOME is unset or empty, from the password database.
#pragma once

#include <string>

namespace plat::detail {

struct StorePlaces {
  std::string settingsDir;  // empty when there is nowhere to keep them
  std::string dataDir;
  std::string unusual;  // what made a place other than the usual one, to be said; else empty
};

StorePlaces DefaultStorePlaces();

}  // namespace plat::detail
