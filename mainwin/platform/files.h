// What the program asks of the file system for the user's own files, behind one seam: files
// and folders made for the user alone whatever the umask (as shells keep their history), a
// file held under a lock that every writer of it takes, whole-file writes that take the old
// file's place only once every byte is on the disk, and second names that need no room.
// Its side here is POSIX.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>

namespace abacor::files {

// Between a file's name and the random part of its temporary files' names.
inline constexpr char kTemporaryMark[] = ".tmp-";

// Which file a name led to: two names of one file have one identity.
struct Identity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const Identity&) const = default;
};

// An open file, closed (and its lock let go) when this goes.
class File {
  public:
    File() = default;
    ~File();
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool is_open() const noexcept { return handle_ >= 0; }
    // Whether it was opened for writing too.
    bool writable() const noexcept { return writable_; }
    Identity identity() const;
    // Its size now; -1 when it cannot be told.
    std::int64_t size() const;
    // Exactly `size` bytes from `at`; false when fewer are there.
    bool read_at(char* to, std::size_t size, std::int64_t at) const;
    // What `read_at` gives of at most `size` bytes from `at`: how many, or -1.
    std::int64_t read_some(char* to, std::size_t size, std::int64_t at) const;
    // At the end for a file opened by `open_locked`, else where the last write ended.
    bool write(std::string_view bytes);
    bool sync();
    bool truncate(std::int64_t size);
    // Narrowed to the user alone when others could read or write it.
    void narrow();

  private:
    friend File open_locked(const QString&, bool, int);
    friend File open_plain(const QString&);
    friend File make_temporary(const QString&, QString&);
    friend bool nobody_holds(const QString&);
    explicit File(int handle, bool writable) : handle_(handle), writable_(writable) {}
    int handle_ = -1;
    bool writable_ = false;
};

// Opens a plain file (never through a link, never a pipe or a device) for reading and writing,
// or for reading where writing is refused, and locks it against every other writer that locks:
// one that replaces the file while we wait is noticed, and the new file is locked instead.
// `create`: made 0600 when not there. Closed (not open) when it cannot be had within `wait_ms`.
File open_locked(const QString& path, bool create, int wait_ms);
// Opens what `path` names, following a link, for reading, if it is a plain file.
File open_plain(const QString& path);
// True when the file at `path` is locked by no one (and so may be removed as left over).
bool nobody_holds(const QString& path);
// A 0600 temporary file beside `path`, open for writing; its name in `name`.
File make_temporary(const QString& path, QString& name);

// The identity of what `path` names, not following a link.
std::optional<Identity> identity_of(const QString& path);
// A second name for a file, which needs no room on the disk. `unsupported` is set when the
// file system has no second names at all.
bool link(const QString& from, const QString& to, bool* unsupported = nullptr);
bool rename(const QString& from, const QString& to);
bool remove(const QString& path);
// This program's process number, to keep names of its own apart from another's.
std::int64_t process_id();

// Makes `folder` with any missing parents, each one made 0700; narrows `folder` itself to 0700
// when it is wider. False when it is not a folder we can use.
bool make_private_folder(const QString& folder);
// Narrows a file by its path to 0600 when others could read or write it; a link is left alone.
void narrow(const QString& path);
// Makes an empty 0600 file at `path` when there is none, or narrows the one there.
void ensure_private_file(const QString& path);
// Writes `bytes` to `path` through a 0600 temporary file beside it that takes its place only
// once all of it is on the disk. False, and `path` as it was, when any step fails.
bool write_private_file(const QString& path, std::string_view bytes);

}  // namespace abacor::files
