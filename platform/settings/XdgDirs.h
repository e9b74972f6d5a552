#pragma once

#include <string>

// The user's base folders as the XDG base-directory rules give them. Paths are UTF-8, without a
// trailing slash, and read from the environment at each call (tests change it). Empty when no
// home folder can be found.
namespace XdgDirs {

// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config.
std::string ConfigHome();
// $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share.
std::string DataHome();
// The user's documents folder (XDG user dirs, else $HOME/Documents).
std::string DocumentsDir();

}  // namespace XdgDirs
