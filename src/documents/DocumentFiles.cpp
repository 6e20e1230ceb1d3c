/*
 * Reads documents from files and writes them back, and copies, moves and finds files for the
 * documents' tabs, all through POSIX calls. A load opens the file as a TFileSource and decodes it
 * piece by piece into the caller's sink. It then tells the user by dialog what the decoded text
 * changed or why the load failed. A save first counts the characters the target code cannot hold
 * and asks when there are any; only then does it stream the encoded pieces to the writer. Copies
 * go to a temporary file beside the destination, which takes the destination's name only by the
 * final rename.
 */
#include "documents/DocumentFiles.h"

#include "documents/DocumentCodes.h"
#include "documents/MessageDialog.h"
#include "documents/MessageTexts.h"
#include "platform/Exception.h"
#include "platform/FileBytes.h"
#include "platform/SystemError.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qx {

namespace {

// Owns a file descriptor and closes it on destruction, with -1 meaning none. Close answers close's
// result and leaves -1 behind, so the destructor does not close the descriptor a second time.
struct Descriptor {
    int Fd = -1;
    Descriptor() = default;
    explicit Descriptor(int Fd) : Fd(Fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { Close(); }
    int Close()
    {
        const int Result = Fd >= 0 ? ::close(Fd) : 0;
        Fd = -1;
        return Result;
    }
};

// Opens a file for reading without ever blocking (a FIFO with no writer) and without taking a terminal.
int OpenForReading(const std::string& FileName)
{
    return ::open(FileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

// A write may take fewer bytes than asked or be interrupted by a signal. The loop goes on from
// where it stopped and retries on EINTR; any other error answers false with errno left set.
bool WriteAll(int Fd, const char* Data, std::size_t Size)
{
    while (Size > 0) {
        const ssize_t N = ::write(Fd, Data, Size);
        if (N < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        Data += N;
        Size -= static_cast<std::size_t>(N);
    }
    return true;
}

// Two stats name the same file when their device and inode agree, whatever the paths are.
bool SameFile(const struct stat& A, const struct stat& B) { return A.st_dev == B.st_dev && A.st_ino == B.st_ino; }

// Renames From to To; without Replace an existing To is refused (EEXIST), never replaced.
bool RenameFile(const std::string& From, const std::string& To, bool Replace)
{
    // With Replace, a plain rename overwrites To.
    if (Replace) return ::rename(From.c_str(), To.c_str()) == 0;
    // With RENAME_NOREPLACE, an existing To fails with EEXIST within the rename itself, with no
    // gap between a check and the move.
    if (::renameat2(AT_FDCWD, From.c_str(), AT_FDCWD, To.c_str(), RENAME_NOREPLACE) == 0) return true;
    // Any error other than the flag not being supported, EEXIST included, is the answer, and errno
    // is left for the caller.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the no-replace rename: a hard link also refuses an existing name.
    if (::link(From.c_str(), To.c_str()) != 0) return false;
    ::unlink(From.c_str());
    return true;
}

// Copies the regular file Source into a fresh temporary file beside Dest (with Source's permissions,
// flushed), then renames it to Dest.
bool CopyRegularFile(const std::string& Source, const std::string& Dest, bool Overwrite)
{
    Descriptor In(OpenForReading(Source));
    struct stat SourceStat;
    // Only a regular file is copied; a directory, FIFO or device fails here.
    if (In.Fd < 0 || ::fstat(In.Fd, &SourceStat) != 0 || !S_ISREG(SourceStat.st_mode)) return false;
    std::string Temp;
    Descriptor Out;
    // CreateSaveTempFile reports failure by exception, which becomes false here like the other
    // failures.
    try {
        Out.Fd = CreateSaveTempFile(Dest, Temp);
    } catch (const Exception&) {
        return false;
    }
    bool Ok = true;
    char Buffer[1 << 16];
    for (;;) {
        const ssize_t N = ::read(In.Fd, Buffer, sizeof Buffer);
        if (N == 0) break;
        if (N < 0) {
            if (errno == EINTR) continue;
            Ok = false;
            break;
        }
        if (!WriteAll(Out.Fd, Buffer, static_cast<std::size_t>(N))) {
            Ok = false;
            break;
        }
    }
    // The permissions and the flush come before the rename, so Dest never names a file whose bytes
    // have not been flushed. The && stops at the first failure.
    Ok = Ok && ::fchmod(Out.Fd, SourceStat.st_mode & 07777) == 0 && ::fsync(Out.Fd) == 0;
    // Close runs even after a failure, so the descriptor does not outlive the copy. Its result
    // counts as well, since a write error may surface only at close.
    Ok = Out.Close() == 0 && Ok;
    Ok = Ok && RenameFile(Temp, Dest, Overwrite);
    if (!Ok) {
        // errno is kept around the unlink, so the caller sees the error of the step that failed
        // rather than unlink's.
        const int Error = errno;
        ::unlink(Temp.c_str());
        errno = Error;
    }
    return Ok;
}

} // namespace

// Answers otNotFound for a missing name or a directory. It answers otOpenError for a name that
// cannot be reached or is not a regular file. It answers otLocked when another open file
// description holds an flock on the file, and otNormal otherwise.
int TestOpenFile(const std::string& FileName)
{
    struct stat St;
    // A name that exists but cannot be reached (no permission, a link loop) is an open error. Any
    // other stat failure counts as not found.
    if (::stat(FileName.c_str(), &St) != 0) return errno == EACCES || errno == ELOOP ? otOpenError : otNotFound;
    if (S_ISDIR(St.st_mode)) return otNotFound;
    if (!S_ISREG(St.st_mode)) return otOpenError;
    Descriptor File(OpenForReading(FileName));
    if (File.Fd < 0) return errno == ENOENT ? otNotFound : otOpenError;
    // The name may have changed hands since the stat: judge the file that was opened.
    if (::fstat(File.Fd, &St) != 0 || !S_ISREG(St.st_mode)) return otOpenError;
    // The exclusive lock is only a probe, released at once. EWOULDBLOCK means someone else holds a
    // lock; any other flock failure is not taken as a lock.
    if (::flock(File.Fd, LOCK_EX | LOCK_NB) != 0) return errno == EWOULDBLOCK ? otLocked : otNormal;
    ::flock(File.Fd, LOCK_UN);
    return otNormal;
}

namespace {

// A regular file, read through one descriptor (a FIFO or a device is refused at the open).
class TFileSource : public TByteSource {
public:
    // FileName is kept for the error texts. Progress is held by reference, so the callback must
    // outlive the source.
    TFileSource(const std::string& FileName, const TLoadProgress& Progress)
        : FFileName(FileName), FFile(OpenRegularFile(FileName)), FProgress(Progress)
    {
        if (FFile.Fd < 0) throw EFOpenError(FileOpenErrorText(FileName, errno));
        struct stat St;
        // The size is read only when there is progress to report. A failed fstat leaves it 0.
        if (FProgress && ::fstat(FFile.Fd, &St) == 0) FSize = static_cast<std::uint64_t>(St.st_size);
    }

    std::size_t Read(char* Into, std::size_t Size) override
    {
        for (;;) {
            const ssize_t N = ::read(FFile.Fd, Into, Size);
            if (N >= 0) {
                FDone += static_cast<std::uint64_t>(N);
                // FDone is capped at FSize, so a file that grew after the fstat is never reported
                // as further along than its size.
                if (FProgress) FProgress(std::min(FDone, FSize), FSize);
                return static_cast<std::size_t>(N);
            }
            // EINTR is retried. Any other error raises EInOutError with the file's name, as
            // TByteSource::Read requires.
            if (errno != EINTR) Failed();
        }
    }

    void Seek(std::uint64_t Offset) override
    {
        if (::lseek(FFile.Fd, static_cast<off_t>(Offset), SEEK_SET) < 0) Failed();
        // After a seek the progress counts from the new offset, so a restart from 0 reports the
        // progress from the beginning again.
        FDone = Offset;
    }

private:
    [[noreturn]] void Failed() const
    {
        throw EInOutError(FileReadErrorText(FFileName, errno));
    }

    std::string FFileName;
    Descriptor FFile;
    const TLoadProgress& FProgress;
    std::uint64_t FSize = 0, FDone = 0;
};

} // namespace

TDecodedDocument LoadDocumentFile(const std::string& FileName, int OpenCode, TPrompter& Prompter, TTextSink& Sink,
                                  const TLoadProgress& Progress)
{
    TDecodedDocument Result;
    try {
        TFileSource Source(FileName, Progress);
        // Any Exception from opening or reading is shown as a read error. The result is answered
        // as ReadError with its counts reset, while Sink keeps whatever was appended, for the
        // caller to drop.
        Result = DecodeDocument(Source, OpenCode, Prompter, Sink);
    } catch (const Exception& E) {
        ShowMessageDialog(Prompter, MsgFileReadError(FileName, E.what()), "", TMsgDlgType::mtError,
                          {TMsgDlgBtn::mbOK});
        Result = {};
        Result.Status = TLoadStatus::ReadError;
        return Result;
    }
    // A loaded result may bring up to three warnings, in the order lost, rewritten, NUL. Cancelled
    // shows nothing because the user declined, and ReadError already had its message.
    switch (Result.Status) {
    case TLoadStatus::Loaded:
        // What the text holds that the file did not, before anything is saved.
        if (Result.Lost > 0)
            ShowMessageDialog(Prompter,
                              MsgCharactersReplaced(FileName, Result.Lost, LostCharacterMark(Result.CharType),
                                                    Result.LostLines),
                              "", TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK});
        if (Result.Rewritten > 0)
            ShowMessageDialog(Prompter, MsgCharactersRewritten(FileName, Result.Rewritten, Result.RewrittenLines), "",
                              TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK});
        if (Result.Nuls > 0)
            ShowMessageDialog(Prompter, MsgNulBytesReplaced(FileName, Result.Nuls), "", TMsgDlgType::mtWarning,
                              {TMsgDlgBtn::mbOK});
        break;
    // NotInCode comes from a forced UTF-8 choice, hence the code named in the message.
    case TLoadStatus::NotInCode:
        ShowMessageDialog(Prompter, MsgNotInCharCode(FileName, "UTF-8"), "", TMsgDlgType::mtError,
                          {TMsgDlgBtn::mbOK});
        break;
    case TLoadStatus::BadChoice:
        ShowMessageDialog(Prompter, MsgFileOpenError(FileName), "", TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
        break;
    case TLoadStatus::Cancelled:
    case TLoadStatus::ReadError: break;
    }
    return Result;
}

// Gathers the whole text in one string. Only a loaded text is handed back in Result.Text.
TDecodedDocument LoadDocumentFile(const std::string& FileName, int OpenCode, TPrompter& Prompter)
{
    TStringSink Sink;
    TDecodedDocument Result = LoadDocumentFile(FileName, OpenCode, Prompter, Sink);
    if (Result.Status == TLoadStatus::Loaded) Result.Text = std::move(Sink.Text);
    return Result;
}

TFileWriter SafeFileWriter()
{
    // The default writer hands the path and the piece producer to WriteFileBytesSafely.
    return [](const std::string& Path, const TBytePieces& Bytes) { WriteFileBytesSafely(Path, Bytes); };
}

bool WriteTextFile(TPrompter& Prompter, const std::string& FileName, const TBytePieces& Text, int CharType,
                   int RtrnType, const TFileWriter& Writer, bool Utf8Mark)
{
    // Counted over the pieces before Writer is called, so a declined question writes nothing and
    // leaves the file as it was.
    const std::size_t Lost = CountLostCharacters(Text, CharType);
    if (Lost > 0 && ShowMessageDialog(Prompter, MsgCharactersWillBeLost(FileName, Lost), "",
                                      TMsgDlgType::mtConfirmation,
                                      {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) != mr::Yes)
        return false;
    try {
        // The encoding runs inside the writer, when it asks for the bytes. Lost is not asked for
        // again, since it was counted above.
        Writer(FileName, [&](const TBytePut& Put) { EncodeDocument(Text, CharType, RtrnType, Put, nullptr, Utf8Mark); });
    } catch (const Exception& E) {
        ShowMessageDialog(Prompter, MsgFileWriteError(FileName, E.what()), "", TMsgDlgType::mtError,
                          {TMsgDlgBtn::mbOK});
        return false;
    }
    return true;
}

bool WriteTextFile(TPrompter& Prompter, const std::string& FileName, std::string_view Text, int CharType,
                   int RtrnType, const TFileWriter& Writer)
{
    // The whole text goes as a single piece, with no UTF-8 mark.
    return WriteTextFile(Prompter, FileName, [Text](const TBytePut& Put) { Put(Text); }, CharType, RtrnType, Writer);
}

bool CopyFileTo(const std::string& Source, const std::string& Dest, bool Overwrite)
{
    struct stat S, D;
    if (::stat(Source.c_str(), &S) != 0) return false;
    // stat follows links, so a Dest that links to Source counts as the same file.
    if (::stat(Dest.c_str(), &D) == 0) {
        if (!Overwrite) return false;
        if (SameFile(S, D)) return true;  // the file is already there, and a copy onto itself would empty it
    }
    return CopyRegularFile(Source, Dest, Overwrite);
}

bool MoveFileTo(const std::string& Source, const std::string& Dest, bool Overwrite)
{
    struct stat S, D;
    if (::lstat(Source.c_str(), &S) != 0) return false;
    // lstat judges the names themselves, so a link is moved and not its target. A Dest that
    // already is Source answers true even without Overwrite.
    if (::lstat(Dest.c_str(), &D) == 0) {
        if (SameFile(S, D)) return true;
        if (!Overwrite) return false;
    }
    if (RenameFile(Source, Dest, Overwrite)) return true;
    // Only a move across file systems falls back to a copy; any other rename failure is the
    // answer.
    if (errno != EXDEV) return false;
    // Another file system: the copy is in place and flushed before the source goes.
    return CopyRegularFile(Source, Dest, Overwrite) && ::unlink(Source.c_str()) == 0;
}

std::string NormalizeDocumentName(const std::string& FileName)
{
    if (FileName.empty()) return FileName;
    std::error_code Ignored;
    // The name is made absolute and then lexically normalized, without resolving links. For
    // example, "a/../b.txt" under /home becomes "/home/b.txt". When absolute fails, the name is
    // normalized as given.
    std::filesystem::path Path = std::filesystem::absolute(FileName, Ignored);
    if (Path.empty()) Path = FileName;
    return Path.lexically_normal().string();
}

int FindTabByFileName(const std::string& FileName, const std::vector<std::string>& TabFileNames)
{
    const std::string Wanted = NormalizeDocumentName(FileName);
    for (std::size_t I = 0; I < TabFileNames.size(); ++I)
        if (!TabFileNames[I].empty() && NormalizeDocumentName(TabFileNames[I]) == Wanted) return static_cast<int>(I) + 1;
    return 0;
}

} // namespace qx
