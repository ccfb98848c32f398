#pragma once
// Which folder the program keeps options.ini and Datenbank/ in. A program
// folder with its own options.ini (a build folder, a portable copy) is used as it
// is while it can be written; an installed program always gets a folder of the
// user's own under $XDG_DATA_HOME, seeded from the installed files, root included.
#include <functional>
#include <string>

namespace tz {

// The bundled databases' folder inside the program folder.
inline constexpr const char* kDatabaseFolder = "Datenbank/";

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

// The folder, with its trailing '/', that stands for the program's folder.
// - options.ini beside the program file: that folder, as long as canWrite
//   accepts it;
// - else, when the installed data folder holds options.ini: always the per-user
//   folder, whoever runs the program;
// - else the program file's folder while canWrite accepts it.
// The per-user folder is created and, while it holds no options.ini yet, seeded
// with copies of options.ini and the files of Datenbank/ from the folder found
// above (never replacing one the user has). Nothing here fails: without a usable
// per-user folder the folder found above is returned as it is.
std::string chooseProgramFolder(const std::string& exeFolder, const UserFolders& env,
                                const FolderProbe& canWrite = canCreateFiles);

}  // namespace tz
