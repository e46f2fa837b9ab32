// One run per output: a run that writes pages into a folder, or the planilla
// or the workbook into a file, holds it from before anything is computed to
// its end, so that a second run aimed there stops at once instead of mixing
// its files with the first one's. The hold is advisory (only liquidar asks
// for it), leaves no file behind and ends with the process, however it ends.
#pragma once

#include <string>

namespace liquidar {

enum class tomacerrojo {
    tomado,   // this run holds it now
    ocupado,  // another process holds it
    fallo,    // it could not be asked for (the reason in `motivo`): the run goes on without it
};

// The folder open as `carpeta` (a descriptor kept open for the whole run): an
// exclusive flock on that very descriptor, released when it is closed.
tomacerrojo tomarcarpeta(int carpeta, std::string &motivo);

// The file `ruta`, which need not exist yet and will be replaced whole: a
// lock on its inode cannot be had before it exists, and one on its folder
// would stop a run that writes another file there. The hold is a socket bound
// in the abstract namespace (no file in any folder) under a name made of the
// user, the folder's device and inode and the file's name, so that two paths
// to the same file meet and two files in one folder do not. Any user can
// bind any such name: one whose listener belongs to another user (asked
// with SO_PEERCRED) is not this user's lock and is passed over, so that no
// other user can stop a run. It guards against two runs of one user writing
// one file; it does not keep runs of two users apart (the file's own
// permissions do), nor any other program. The socket sends and receives
// nothing.
class cerrojoarchivo {
public:
    cerrojoarchivo() = default;
    ~cerrojoarchivo();
    cerrojoarchivo(const cerrojoarchivo &) = delete;
    cerrojoarchivo &operator=(const cerrojoarchivo &) = delete;

    // A folder that cannot be looked at is not held: writing there fails
    // later with its own message, so that counts as `tomado`.
    tomacerrojo tomar(const std::string &ruta, std::string &motivo);

private:
    int fd_ = -1;
};

}  // namespace liquidar
