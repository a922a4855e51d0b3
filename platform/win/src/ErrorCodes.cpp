// ErrorCodes: message texts of the system error codes.
#include "win/ErrorCodes.h"

#include <cerrno>
#include <map>

namespace win {

// Looks the code up in a fixed table and returns an empty string for one that is not there, so a
// caller can tell an unknown code from a known one. The texts carry no line break at the end,
// unlike those of the Windows function.
std::string FormatMessageText(LONG code) {
  // Built once, on the first call; C++ makes that initialisation safe between threads, and the map
  // is only read afterwards.
  static const std::map<LONG, const char*> kTexts = {
      {ERROR_SUCCESS, "The operation completed successfully."},
      {ERROR_INVALID_FUNCTION, "Incorrect function."},
      {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified."},
      {ERROR_PATH_NOT_FOUND, "The system cannot find the path specified."},
      {ERROR_ACCESS_DENIED, "Access is denied."},
      {ERROR_INVALID_HANDLE, "The handle is invalid."},
      {ERROR_NOT_ENOUGH_MEMORY,
       "Not enough memory resources are available to process this command."},
      {ERROR_INVALID_DATA, "The data is invalid."},
      {ERROR_OUTOFMEMORY, "Not enough memory resources are available to complete this operation."},
      {ERROR_WRITE_PROTECT, "The media is write protected."},
      {ERROR_SHARING_VIOLATION,
       "The process cannot access the file because it is being used by another process."},
      {ERROR_HANDLE_EOF, "Reached the end of the file."},
      {ERROR_FILE_EXISTS, "The file exists."},
      {ERROR_INVALID_PARAMETER, "The parameter is incorrect."},
      {ERROR_DISK_FULL, "There is not enough space on the disk."},
      {ERROR_INSUFFICIENT_BUFFER, "The data area passed to a system call is too small."},
      {ERROR_MOD_NOT_FOUND, "The specified module could not be found."},
      {ERROR_DIR_NOT_EMPTY, "The directory is not empty."},
      {ERROR_BAD_PATHNAME, "The specified path is invalid."},
      {ERROR_ALREADY_EXISTS, "Cannot create a file when that file already exists."},
      {ERROR_ENVVAR_NOT_FOUND,
       "The system could not find the environment option that was entered."},
      {ERROR_FILENAME_EXCED_RANGE, "The filename or extension is too long."},
      {ERROR_MORE_DATA, "More data is available."},
      {ERROR_NO_MORE_ITEMS, "No more data is available."},
      {ERROR_BADDB, "The configuration registry database is corrupt."},
      {ERROR_BADKEY, "The configuration registry key is invalid."},
      {ERROR_CANTOPEN, "The configuration registry key could not be opened."},
      {ERROR_CANTREAD, "The configuration registry key could not be read."},
      {ERROR_CANTWRITE, "The configuration registry key could not be written."},
      {ERROR_REGISTRY_CORRUPT,
       "The registry is corrupted. The structure of one of the files containing registry data is "
       "corrupted, or the system's memory image of the file is corrupted, or the file could not "
       "be recovered because the alternate copy or log was absent or corrupted."},
      {ERROR_KEY_DELETED,
       "Illegal operation attempted on a registry key that has been marked for deletion."},
      {ERROR_INVALID_WINDOW_HANDLE, "Invalid window handle."},
      {ERROR_RESOURCE_TYPE_NOT_FOUND,
       "The specified resource type cannot be found in the image file."},
      {ERROR_RESOURCE_NAME_NOT_FOUND,
       "The specified resource name cannot be found in the image file."},
  };
  const auto it = kTexts.find(code);
  return it == kTexts.end() ? std::string() : std::string(it->second);
}

// Maps an errno value to the nearest Windows code, and the result can be given to
// FormatMessageText: ENOSPC becomes ERROR_DISK_FULL, "There is not enough space on the disk."
// Several errno values share one code, so the mapping cannot be reversed. Pass a saved errno,
// since calls made in between may change it.
LONG Win32ErrorFromErrno(int err) {
  switch (err) {
    case 0:
      return ERROR_SUCCESS;
    // ENOENT does not tell whether the file or a folder on the way is missing, so both are
    // reported as a missing file.
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    // A part of the path that should be a folder is something else, hence the path and not the
    // file.
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    // Windows also answers with access denied when a folder is opened as a file.
    case EISDIR:
      return ERROR_ACCESS_DENIED;
    case EBADF:
      return ERROR_INVALID_HANDLE;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case EROFS:
      return ERROR_WRITE_PROTECT;
    case EBUSY:
    // Writing to a program that is running; Windows reports that as a file in use.
    case ETXTBSY:
      return ERROR_SHARING_VIOLATION;
    case EEXIST:
      return ERROR_FILE_EXISTS;
    case EINVAL:
      return ERROR_INVALID_PARAMETER;
    case ENOSPC:
    // A used-up quota looks like a full disk to the user.
    case EDQUOT:
      return ERROR_DISK_FULL;
    case ENOTEMPTY:
      return ERROR_DIR_NOT_EMPTY;
    case ENAMETOOLONG:
      return ERROR_FILENAME_EXCED_RANGE;
    // Everything unlisted, negative values included, ends here, so a failure is not taken for
    // success. EAGAIN, which ReplaceFileWhole returns when the target was exchanged meanwhile, is
    // one of these.
    default:
      return ERROR_INVALID_FUNCTION;
  }
}

}  // namespace win
