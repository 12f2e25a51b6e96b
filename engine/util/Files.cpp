/*
 * Reads, writes, moves, lists and locks files, reporting failure through return values. Whole-file
 * writes all go through WriteAtomic, which fills a temporary file beside the target and renames it
 * into place; appending writes to the target directly. The temporary name's infix is shared with
 * RemoveStaleTemps, which finds leftovers by it. Claim the folder before cleaning up, or another
 * process's write in progress could lose its temporary file. The folder claim and the
 * simulated-crash switch are shared by the whole process.
 */
#include "engine/util/Files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include "engine/util/Clock.h"
#include "engine/util/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// Read by WriteAtomic between writing and renaming; atomic so that one thread can set it while
// another writes.
std::atomic<bool> g_crashBeforeRename{false};

// Temporary files are "<target>.tmp-" and a random suffix.
constexpr const char* kTempInfix = ".tmp-";

// The lock lasts as long as fd stays open; -1 means no folder is claimed. The mutex guards both
// dir and fd.
struct FolderClaim {
    std::mutex mutex;
    std::string dir;
    int fd = -1;
};

FolderClaim& Claim() {
    static FolderClaim* c = new FolderClaim();  // held until the process ends
    return *c;
}

fs::path P(const std::string& s) {
    return fs::path(s);
}

// Fills a local container and moves it to out only at the end, so a failed read leaves out as it
// was.
template <typename Container>
bool ReadInto(const std::string& path, Container& out) {
    std::error_code ec;
    if (!fs::is_regular_file(P(path), ec)) return false;  // a folder opens but reads nothing
    std::ifstream in(P(path), std::ios::binary);
    if (!in) return false;
    // One read of the whole file; a file that grows meanwhile is read in further chunks.
    Container data;
    // The size is only a hint for reserving memory. If it cannot be had, the loop still reads to
    // the end.
    const auto size = fs::file_size(P(path), ec);
    if (!ec) data.reserve(static_cast<std::size_t>(size));
    char chunk[64 * 1024];
    // The last read usually comes up short and fails, so gcount must be checked too. A file of
    // 100,000 bytes arrives as 65,536 and then 34,464 bytes, the second with the stream already at
    // its end.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        data.insert(data.end(), chunk, chunk + in.gcount());
        if (in.eof()) break;
    }
    if (in.bad()) return false;
    out = std::move(data);
    return true;
}

// A single write may take only part of the data or be interrupted by a signal, hence the loop. On
// failure errno is left for the caller to report.
bool WriteFully(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Flushes the folder's own entries, so that a rename in it survives a power cut. This is best
// effort: a failure is not reported.
void SyncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool Files::ReadAllText(const std::string& path, std::string& out) {
    return ReadInto(path, out);
}

// Goes through a string and then copies, so both copies are in memory for a moment.
bool Files::ReadAllBytes(const std::string& path, std::vector<std::uint8_t>& out) {
    std::string s;
    if (!ReadInto(path, s)) return false;
    out.assign(s.begin(), s.end());
    return true;
}

bool Files::WriteAllText(const std::string& path, std::string_view text) {
    return WriteAtomic(path, text.data(), text.size(), nullptr);
}

bool Files::WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return WriteAtomic(path, bytes.data(), bytes.size(), nullptr);
}

bool Files::WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes,
                          const std::function<bool(const std::string&)>& accept) {
    return WriteAtomic(path, bytes.data(), bytes.size(), accept);
}

// The order is fixed: write, flush, close, accept, rename, then flush the folder. Until the rename
// the old file is untouched, and the error paths before it remove the temporary file.
bool Files::WriteAtomic(const std::string& path, const void* data, std::size_t size,
                        const std::function<bool(const std::string&)>& accept) {
    const fs::path target = P(path);
    const fs::path dir = target.parent_path();
    if (!dir.empty() && !CreateDirectory(dir.string())) return false;
    // A name no leftover can block: mkstemp picks one that does not exist yet.
    std::string temp = target.string() + kTempInfix + "XXXXXX";
    // mkostemp writes the chosen name back into temp. It creates the file readable and writable by
    // the owner only, and the target has those permissions after the rename.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        Log::Warning(fmt::format("Cannot write {}: {}", path, std::strerror(errno)));
        return false;
    }
    // The data must reach the disk before the rename; otherwise a power cut could leave the new
    // name on incomplete contents.
    const bool ok = WriteFully(fd, static_cast<const char*>(data), size) && ::fsync(fd) == 0;
    // Saved now because close and unlink may change errno before it is logged.
    const int err = errno;
    ::close(fd);
    if (!ok) {
        ::unlink(temp.c_str());
        Log::Warning(fmt::format("Cannot write {}: {}", path, std::strerror(err)));
        return false;
    }
    // The file is already closed and complete here, so accept can open it by its path. A refusal
    // is not logged here.
    if (accept && !accept(temp)) {
        ::unlink(temp.c_str());
        return false;
    }
    if (g_crashBeforeRename.load()) return false;  // the temporary file stays, as after a crash
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int renameErr = errno;
        ::unlink(temp.c_str());
        Log::Warning(fmt::format("Cannot replace {}: {}", path, std::strerror(renameErr)));
        return false;
    }
    SyncDirectory(dir);
    return true;
}

// Not atomic: a crash can leave part of the text at the end of the file. The flush hands the data
// to the system but does not force it to disk.
bool Files::AppendText(const std::string& path, std::string_view text) {
    const fs::path target = P(path);
    if (!target.parent_path().empty() && !CreateDirectory(target.parent_path().string())) return false;
    std::ofstream out(target, std::ios::binary | std::ios::app);
    if (!out) return false;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return static_cast<bool>(out.flush());
}

// Follows symbolic links, so a link whose target is missing counts as absent.
bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(P(path), ec);
}

bool Files::FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(P(path), ec);
}

bool Files::DirectoryExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(P(path), ec);
}

bool Files::CreateDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directories(P(path), ec);
    // create_directories also returns false when the folder was already there, so the outcome is
    // checked directly. A regular file at the path makes this fail.
    if (fs::is_directory(P(path), ec)) return true;
    Log::Warning(fmt::format("Cannot create folder {}", path));
    return false;
}

bool Files::Delete(const std::string& path) {
    std::error_code ec;
    fs::remove_all(P(path), ec);
    // Looks at the link itself rather than its target, so a dangling link still counts as
    // something left. A path that never existed gives true.
    return !fs::exists(fs::symlink_status(P(path), ec));
}

bool Files::Move(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(P(from), P(to), ec);
    if (ec) {
        Log::Warning(fmt::format("Cannot move {} to {}: {}", from, to, ec.message()));
        return false;
    }
    return true;
}

std::string Files::SetAside(const std::string& path, const std::string& suffix) {
    if (!Exists(path)) return {};
    std::string base = suffix;
    if (base.empty()) {
        const DateTime now = Clock::Now();
        // Built from the game's clock: 2024-03-05 07:08:09 gives ".bad-20240305070809".
        base = fmt::format(".bad-{:04}{:02}{:02}{:02}{:02}{:02}", now.Year(), now.Month(), now.Day(),
                           now.Hour(), now.Minute(), now.Second());
    }
    std::string dest = path + base;
    // Tries the bare name first, then adds "-1", "-2" and so on until a name is free.
    for (int i = 1; Exists(dest); ++i)
        dest = fmt::format("{}{}-{}", path, base, i);
    // link + unlink never replaces a file that appeared meanwhile.
    if (::link(path.c_str(), dest.c_str()) == 0) {
        ::unlink(path.c_str());
        return dest;
    }
    // Folders cannot be hard-linked, and some file systems have no hard links, so those are
    // renamed instead.
    return Move(path, dest) ? dest : std::string();
}

// A missing folder gives an empty list, and an error midway ends the scan with what was found so
// far.
std::vector<std::string> Files::ListFiles(const std::string& dir, bool recursive) {
    std::vector<std::string> out;
    std::error_code ec;
    if (recursive) {
        for (auto it = fs::recursive_directory_iterator(P(dir), ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_regular_file(ec)) out.push_back(it->path().string());
        }
    } else {
        for (auto it = fs::directory_iterator(P(dir), ec); !ec && it != fs::directory_iterator();
             it.increment(ec)) {
            if (it->is_regular_file(ec)) out.push_back(it->path().string());
        }
    }
    // Directory iteration has no defined order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// An absolute b replaces a altogether: "saves" with "/tmp/x" gives "/tmp/x".
std::string Files::Combine(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    return (P(a) / P(b)).string();
}

// Empty when the path ends in a separator, as in "saves/".
std::string Files::FileName(const std::string& path) {
    return P(path).filename().string();
}

bool Files::IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The explicit length 3 keeps the NUL in the set; without it the literal would end after the
    // backslash.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

int Files::RemoveStaleTemps(const std::string& path) {
    const fs::path target = P(path);
    const std::string prefix = target.filename().string() + kTempInfix;
    // A bare file name has an empty parent, which cannot be iterated, so the current folder stands
    // for it.
    const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    int removed = 0;
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Searching at position 0 only is a starts-with test.
        if (name.rfind(prefix, 0) != 0 || !it->is_regular_file(ec)) continue;
        // A file that cannot be removed is not counted, and the scan goes on.
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

bool Files::ClaimFolder(const std::string& dir) {
    FolderClaim& c = Claim();
    std::lock_guard lock(c.mutex);
    // A second open of the same lock file would conflict even with this process's own flock, so a
    // repeated claim returns early.
    if (c.fd >= 0 && c.dir == dir) return true;
    if (!CreateDirectory(dir)) return false;
    const std::string lockPath = Combine(dir, "instance.lock");
    // The lock is the flock, not the file's existence, so a file left by an earlier run blocks
    // nothing. O_CLOEXEC keeps programs started from here from inheriting the lock.
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // LOCK_NB makes a held lock fail at once instead of waiting.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    // The previous folder is released only once the new one is locked, so a failed claim keeps the
    // old one.
    if (c.fd >= 0) ::close(c.fd);
    c.fd = fd;
    c.dir = dir;
    return true;
}

void Files::SimulateCrashBeforeRename(bool enabled) {
    g_crashBeforeRename.store(enabled);
}

}  // namespace engine
