#pragma once
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Files in the DOS manner over POSIX. A file is named by its folder and a
// plain name ("run/DEMO.NAM"); the name is looked up whatever its case, and
// a folder that is not there is a disk not ready. Every failure is a
// DosError with the DOS error number, naming the file as it was given.
struct DosError : std::exception {
  // `cause` words what really went wrong; without one, the DOS text.
  DosError(int code, std::string file, std::string cause = "");
  int code;
  std::string file;
  std::string cause;
  std::string message;
  const char* what() const noexcept override { return message.c_str(); }
};
// Another process held a file's lock and the user chose not to wait longer.
struct DosBusy : DosError {
  explicit DosBusy(std::string file);
};
std::string DosErrorText(int code);

namespace doserr {
constexpr int kDeviceFault = 25, kFileNotFound = 53, kDeviceIo = 57, kDiskFull = 61,
              kInputPastEnd = 62, kBadFileName = 64, kDeviceUnavailable = 68,
              kPermissionDenied = 70, kDiskNotReady = 71, kPathFileAccess = 75,
              kPathNotFound = 76;
}

// Which questions a lock asks while it waits.
using RetryQuestion = std::function<bool(const std::string& question)>;

std::vector<std::string> DosFind(const std::string& pattern);  // "run/*.nam": regular files
// Whether any directory entry at all (file, folder, link, even a dangling
// one) is named `base` or `base.anything`, whatever the case: "run/NEWLG".
bool DosNameTaken(const std::string& base);
// How many regular files' names equal `name` but for case.
int DosCaseTwins(const std::string& name);
bool DosFileExists(const std::string& name);
// Whether anything at all stands under the name (a folder, a dangling link).
bool DosEntryExists(const std::string& name);
long DosEnsureFile(const std::string& name);  // created empty when absent
// The file in one read, at most `maxBytes` of it, whatever its size. Only a
// regular file is read: anything else (a device, a pipe) is refused at once.
std::string DosReadFile(const std::string& name, long maxBytes);
std::string DosReadRecord(const std::string& name, int recLen, long recNo);
// The one way records are written: a change of a file of records, of any
// size, under its exclusive lock (the file made when absent): `plan` is
// shown the file as it is (its first `maxRecords` records and
// one byte more at most) and gives the records to write by number (one
// past the end appends), or nothing to refuse; what it writes elsewhere
// first (the log) is its own. All are written and the file flushed once;
// should a write or the flush fail, every record goes back, the file to
// its length before, `undoOnFailure` runs, and the error is thrown.
using RecordWrites = std::map<long, std::string>;
bool DosWriteRecords(const std::string& name, const RetryQuestion& ask, int recLen, long maxRecords,
                     const std::function<std::optional<RecordWrites>(const std::string& existing)>& plan,
                     const std::function<void()>& undoOnFailure);
// Appends whole lines (each LF-ended) to a text file, created when absent,
// in one write, and flushes it once before returning. `compose` is shown the
// complete lines of the file's last 64 KiB ("" for none; the first may be
// cut at its start) and gives the new lines. A torn last line (no line end)
// was never finished: the new lines are written in its place (one longer
// than 64 KiB is closed and kept, as damage). A failed
// write or flush puts the file back as it was. The mark says where the new
// lines start, for DosCutBack.
struct AppendMark {
  long at = 0;        // where the new lines start
  std::string torn;   // the torn line they replaced
};
AppendMark DosAppendLines(const std::string& name, const std::function<std::string(const std::string& tail)>& compose);
// Takes appended lines back: the file as it was before them, flushed.
void DosCutBack(const std::string& name, const AppendMark& mark);
// Every LF-ended line of a text file, in order, read a piece at a time so
// that a file of any length is read whole in little memory. A line longer
// than `maxLine` is handed over empty with `tooLong` set (it is never held
// whole); a last line without its LF is not handed over: the result says
// whether there was one. Nothing happens when the file does not exist.
struct LineScan {
  bool tornLastLine = false;
  long end = 0;  // the byte after the last LF
};
LineScan DosForEachLine(const std::string& name, size_t maxLine,
                        const std::function<void(std::string_view line, bool tooLong)>& each);
// The same from byte `start` (a line's first), telling each line's offset.
LineScan DosForEachLineFrom(const std::string& name, long start, size_t maxLine,
                            const std::function<void(std::string_view line, bool tooLong, long offset)>& each);
// Pieces of a file (offset, size) read through one open; fewer bytes at its end.
std::vector<std::string> DosReadPieces(const std::string& name, const std::vector<std::pair<long, size_t>>& pieces);
// Bytes `from` to `to` of a file, a piece at a time in one buffer (a piece
// may come short), until `each` says stop.
void DosForEachPiece(const std::string& name, long from, long to, size_t pieceSize,
                     const std::function<bool(std::string_view piece, long offset)>& each);
// Runs `read` while no other copy changes the file: under its shared lock,
// which every change of it takes exclusively (straight away when there is
// no such file, or this process's own change holds it).
void DosWhileUnchanging(const std::string& name, const RetryQuestion& ask, const std::function<void()>& read);
// A regular file's length, or -1 when there is none.
long DosFileLength(const std::string& name);
// What tells one state of a file from another: its size, time of change
// and inode, as text ("" when it is not there).
std::string DosFileStamp(const std::string& name);
// The same of every file in a folder, by name, in one line.
std::string DosFolderStamp(const std::string& dir);
// For a file the program can always make again from others: `bytes` written
// at `length` when the file is that long under its lock (made when absent
// and `length` is 0), unflushed; a failed write is cut back to `length`.
// False when another copy holds the lock or the length differs: the
// caller's view is out of date.
bool DosAppendAt(const std::string& name, long length, const std::string& bytes);
// The LF-ended lines of a text file from its last one back, until `each`
// says stop (false); a line longer than `maxLine` comes empty with `tooLong`
// set, and a torn last line (no LF) is passed over.
void DosForEachLineBackward(const std::string& name, size_t maxLine,
                            const std::function<bool(std::string_view line, bool tooLong)>& each);
// The last `maxBytes` of a file ("" when it does not exist).
std::string DosReadTail(const std::string& name, long maxBytes);
// A new file holding `bytes`, never over an existing one: "NAME.pdf", else
// "NAME-2.pdf", "NAME-3.pdf" ... beside it. Returns the path written.
std::string DosWriteNewFile(const std::string& path, const std::string& bytes);
// The first line, cut at `maxChars`.
std::string DosReadFirstLine(const std::string& name, size_t maxChars);
// Writes the bytes to a new file of a unique name, renamed over the old.
void DosReplaceFile(const std::string& name, const std::string& bytes);
// The same unflushed, for a file made again from others when it is lost.
void DosReplaceDerivedFile(const std::string& name, const std::string& bytes);
// The lines, each ended by CR LF, as DosReplaceFile.
void DosReplaceTextFile(const std::string& name, const std::vector<std::string>& lines);
void DosDeleteFile(const std::string& name);
// Runs `work` holding the file's exclusive lock, as every change of it
// does (the file must be there). Should another copy rename a new file into
// its place meanwhile, that one is the file locked.
void DosWhileLocked(const std::string& name, const RetryQuestion& ask, const std::function<void()>& work);
// A new folder, never an existing one, flushed into its parent.
void DosMakeFolder(const std::string& path);
// A new file holding `bytes`, flushed, never over anything at the path; a
// failure leaves nothing there.
void DosCreateFile(const std::string& path, const std::string& bytes);
void DosRemoveFolder(const std::string& path);  // an empty one
// A folder renamed to a name nothing has yet, flushed into its parent.
void DosRenameFolder(const std::string& from, const std::string& to);
// The folders in a folder, by name (none when it is not there); links are
// not followed.
std::vector<std::string> DosFolders(const std::string& dir);
// The folder's absolute path with no link in it (the path itself when it
// cannot be worked out).
std::string DosRealFolder(const std::string& dir);

// Files the user names by path on the command line, outside the drives: a
// regular file read (at most `maxBytes` of it), or an output written whole:
// to a temporary beside it, flushed and renamed over it, so that a failure
// leaves the old file as it was. Only a regular file (or nothing) may stand
// at the path, and never a link.
std::string HostReadFile(const std::string& path, long maxBytes);
// Unflushed (`flush` false), for many files of one folder that
// HostFlushFolder then flushes at once.
void HostReplaceFile(const std::string& path, const std::string& bytes, bool flush = true);
void HostFlushFolder(const std::string& dir);
// A folder for outputs: made, with its parents, when missing; never a link.
// Returns the names of everything in it.
std::vector<std::string> HostOutputFolder(const std::string& dir);
// Removes a regular file (never a link or a folder).
void HostDeleteFile(const std::string& path);
// Whether the path names a folder (through links).
bool HostIsFolder(const std::string& path);
// Whether the path is a folder itself, not a link to one.
bool DosIsRealFolder(const std::string& path);
// Whether two paths name the same existing file.
bool HostSameFile(const std::string& a, const std::string& b);
bool HostStdoutIsTerminal();

// Files of the start directory itself, named by their plain name in messages.
bool StartDirFileExists(const std::string& startDir, const std::string& file);
std::string StartDirReadFirstLine(const std::string& startDir, const std::string& file, size_t maxChars);
void StartDirReplaceTextFile(const std::string& startDir, const std::string& file,
                             const std::vector<std::string>& lines);
