/*
 * Puts file-related failures into Spanish: one function explains an errno value, the other names
 * the kind of a path that is not a regular file. Both return fragments without capital or full
 * stop, to be placed inside a longer message.
 */
#include "analysis/common/system_error.h"

#include <cerrno>
#include <sys/stat.h>

namespace analysis {

// Takes the error number as an argument rather than reading errno, which later calls may change.
// Codes that mean the same to the user share a text.
std::string spanish_reason(int errnum)
{
    switch (errnum) {
    case ENOENT: return "no existe ese archivo o carpeta";
    case ENOTDIR: return "una parte de la ruta no es una carpeta";
    case EISDIR: return "es una carpeta, no un archivo";
    case EACCES:
    case EPERM: return "no tiene permiso";
    case EROFS: return "el disco es de solo lectura";
    case ENOSPC: return "el disco está lleno";
    case EDQUOT: return "se agotó su cuota de disco";
    case EFBIG: return "el archivo supera el tamaño que el sistema admite";
    case ENAMETOOLONG: return "el nombre es demasiado largo";
    case ELOOP: return "la ruta tiene demasiados enlaces simbólicos";
    case EIO: return "error de lectura o escritura en el disco";
    case EBADF: return "la salida está cerrada";
    case EPIPE: return "quien leía la salida la cerró";
    case EMFILE:
    case ENFILE: return "hay demasiados archivos abiertos";
    case ENOMEM: return "no hay memoria suficiente";
    case EBUSY:
    case ETXTBSY: return "el archivo está en uso";
    case EEXIST: return "el archivo ya existe";
    case EXDEV: return "el archivo temporal quedó en otro disco";
    case ENXIO:
    case ENODEV: return "el dispositivo no está disponible";
    // Unlisted codes still show their number, so the cause can be looked up.
    default: return "error del sistema número " + std::to_string(errnum);
    }
}

// Expects the st_mode of a stat call. A null result means a regular file, so callers must test for
// it before using the text.
const char* special_file_kind(mode_t mode)
{
    if (S_ISDIR(mode))
        return "una carpeta";
    if (S_ISFIFO(mode))
        return "una tubería (FIFO)";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "un dispositivo";
    if (S_ISSOCK(mode))
        return "un socket";
    // Catches whatever type the tests above did not name.
    if (!S_ISREG(mode))
        return "un archivo especial";
    return nullptr;
}

}  // namespace analysis
