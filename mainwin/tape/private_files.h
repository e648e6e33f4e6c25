// The user's figures are nobody else's: the folders and files the program keeps them in are
// made for the user alone whatever the umask, as shells keep their history, and wider modes
// left by earlier versions are narrowed at the next write.
#pragma once

#include <QString>
#include <string_view>

namespace abacor::private_files {

inline constexpr unsigned kFolderMode = 0700;
inline constexpr unsigned kFileMode = 0600;

// Makes `folder` with any missing parents, each one made 0700; narrows `folder` itself to 0700
// when it is wider. False when it is not a folder we can use.
bool make_folder(const QString& folder);
// Narrows an open file to 0600 when others could read or write it.
void narrow(int fd);
// The same for a file by its path; a link is left alone.
void narrow(const QString& path);
// Makes an empty 0600 file at `path` when there is none, or narrows the one there.
void ensure_file(const QString& path);
// Writes `bytes` to `path` through a 0600 temporary file beside it that takes its place only
// once all of it is on the disk. False, and `path` as it was, when any step fails.
bool write_file(const QString& path, std::string_view bytes);
// A temporary file beside `path`, open for writing, made 0600: its descriptor and name, or -1.
int make_temporary(const QString& path, QString& name);

}  // namespace abacor::private_files
