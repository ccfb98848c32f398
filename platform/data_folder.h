#pragma once
// Which folder the program keeps options.ini and Datenbank/ in. A folder the
// user can write (a build folder, a copied folder) is used as it is; an installed
// program's folder is not, so the user gets a folder of their own under
// $XDG_DATA_HOME, seeded from the installed files.
#include <functional>
#include <string>

namespace tz {

// Where an installed program's options.ini and Datenbank/ lie, seen from the
// folder of the program file (bin/ -> share/tandorix-zorezorire/).
std::string installedDataFolder(const std::string& exeFolder);

// Whether a file can be created in folder. Found by trying: permission bits
// say nothing when the user is root.
bool canCreateFiles(const std::string& folder);
using FolderProbe = std::function<bool(const std::string& folder)>;

// The environment the per-user folder is derived from.
struct UserFolders {
    std::string xdgDataHome;  // $XDG_DATA_HOME; empty or relative means unset
    std::string home;         // $HOME
    static UserFolders fromEnvironment();
};

// The per-user folder ("<data home>/tandorix-zorezorire/"), or empty when the
// environment names none.
std::string perUserFolder(const UserFolders& env);

// The folder, with its trailing '/', that stands for the program's folder: the
// folder of the program file when options.ini or Datenbank/ lie beside it, else
// the installed data folder when that holds options.ini, else the program file's
// folder. When canWrite refuses it, the per-user folder is created and, while it
// holds no options.ini yet, seeded with copies of options.ini and the files of
// Datenbank/ (never replacing one the user has). Nothing here fails: without a
// usable per-user folder the program folder is returned as it is.
std::string chooseProgramFolder(const std::string& exeFolder, const UserFolders& env,
                                const FolderProbe& canWrite = canCreateFiles);

}  // namespace tz
