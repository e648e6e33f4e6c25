// What the start routine asks of the operating system, behind one seam: the environment Qt
// reads, the requests to end the program, and the lock and local socket that keep one
// calculator per display. Only a POSIX side exists (posix_*.cpp); another system's side goes
// beside it, and nothing outside this room changes for it.
#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <functional>
#include <memory>
#include <string_view>

namespace abacor {

// Sets `name` to `value` in the process environment, replacing what was there. Call while no
// other thread exists to read the environment.
void set_environment(const char* name, const char* value);

// Writes `line` to standard error and ends the process with status 1 at once, running nothing
// on the way out: for a failure while the application object is half made.
[[noreturn]] void fail_at_once(std::string_view line);

// While one exists, the system's requests to end the program (SIGTERM, SIGINT, SIGHUP) no
// longer end it at once but call its callback from the event loop. Destroyed, they end the
// program again as they did. One at a time.
class EndRequestWatch {
  public:
    virtual ~EndRequestWatch() = default;
};

// Null when the requests cannot be watched: they then end the program as they always would.
std::unique_ptr<EndRequestWatch> watch_end_requests(std::function<void()> on_request);

// A folder of this user's, not a link to one, that this process can write in and no one else
// can change (the user's group may, with `group_may_write`).
bool is_own_folder(const QString& path, bool group_may_write = false);

// Makes `path` and its missing parents, each new one private to the user whatever the umask;
// true when the folder is there.
bool make_private_folder(const QString& path);

// The longest request or answer read over an instance socket: a message ends at a newline or
// at this many bytes, whichever comes first.
inline constexpr qsizetype kLongestMessage = 64;

// What a listening instance does with a whole request: the answer to send back, or empty to
// hang up without one.
using InstanceResponder = std::function<QByteArray(const QByteArray& request)>;

// The lock held by the start that runs the calculator. The system lets go of it however its
// holder ends (killed, crashed), so whatever is left where it lies stops no later start.
class InstanceLock {
  public:
    // Lets go of the lock; its file and the socket go too, while the file there is still this
    // lock's (otherwise they are a later start's).
    virtual ~InstanceLock() = default;

    // Listens on the socket beside the lock, only for this user, from the event loop: each
    // request gets `respond`'s answer, and `answered` is called once an answer went out whole.
    // A connection that sends nothing whole in time is dropped. Without a socket, nothing.
    virtual void listen(InstanceResponder respond, std::function<void()> answered) = 0;
};

struct LockAttempt {
    enum class Result {
        taken,   // `lock` holds it
        held,    // another start holds it
        failed,  // it cannot be had here at all
    };
    Result result = Result::failed;
    std::unique_ptr<InstanceLock> lock;
};

// The lock file and its socket, two names in one folder.
class InstancePlace {
  public:
    virtual ~InstancePlace() = default;

    // Whether the socket can be reached at all: a path too long for the system may not be.
    virtual bool reachable() const = 0;
    // Sends `request` to whoever listens on the socket, when that is this user's; what comes
    // back by `deadline` (a whole message, or what came of one), empty when nothing does.
    virtual QByteArray ask(const QByteArray& request, const QDeadlineTimer& deadline) const = 0;
    // Takes the lock without waiting. Whatever lies where the lock goes and is no holder's lock
    // (a link, a pipe) is cleared away first.
    virtual LockAttempt take_lock() const = 0;
};

std::unique_ptr<InstancePlace> instance_place(const QString& folder, const QString& lock_name,
                                              const QString& socket_name);

}  // namespace abacor
