// The class server's HTTP side: the pupils' page (the browser game's page with the quiz)
// with their joins and results rows, and the teacher's page and data, answered to the
// laptop itself only. Rules a request meets, in this order: the page's own files only;
// no cross-origin request; bodies of at most MAX_BODY_BYTES; the class code, then the
// pupil's token; a device's rate; names and rows by the results module's rules.
#pragma once

#include "klasse/class_store.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

constexpr size_t MAX_BODY_BYTES = 16 * 1024;

struct ClassSetup {
    ClassStore* store = nullptr;
    // The files pupils may load, by the name in the address ("" is the page itself).
    std::map<std::string, std::string> files;
    std::string teacherPage;
    std::vector<std::pair<std::string, std::string>> questions; // the quiz's (question, answer)
    std::vector<std::string> addresses;                         // "http://A.B.C.D:PORT/"
    // The pool's threads: each pupil's request and each teacher's live connection holds one
    // while it lasts, so it is well above a class.
    size_t threads = 96;
};

// Whether a request's address is the machine itself (127.0.0.0/8, ::1, ::ffff:127.x.y.z).
bool isLoopback(const std::string& address);

// A bucket of requests per key (a device's token, an address): burst at once, then rate a
// second; a key over it is refused until the bucket fills again.
class RateLimit {
  public:
    RateLimit(double rate, double burst) : rate_(rate), burst_(burst) {}
    bool allow(const std::string& key, std::chrono::steady_clock::time_point now);

  private:
    struct Bucket {
        double tokens;
        std::chrono::steady_clock::time_point at;
    };
    double rate_, burst_;
    std::mutex mutex_;
    std::map<std::string, Bucket> buckets_;
};

class ClassServer {
  public:
    explicit ClassServer(ClassSetup setup);
    ~ClassServer();
    // Binds the address and port (0: any free port); false with the problem.
    bool bind(const std::string& address, int port, std::string* problem);
    int port() const { return port_; }
    // The addresses pupils use (shown to the teacher, in the QR code); set before run().
    void setAddresses(std::vector<std::string> addresses) {
        setup_.addresses = std::move(addresses);
    }
    // Serves until stop() (from another thread or a signal's watcher).
    void run();
    void stop();
    // The teacher's view as JSON (what /lehrer/stand.json answers).
    std::string stateJson();

  private:
    void routes();
    void changed();
    ClassSetup setup_;
    std::unique_ptr<httplib::Server> http_;
    int port_ = 0;
    RateLimit joins_{20, 60}, rows_{10, 40};
    std::mutex versionMutex_;
    std::condition_variable versionChanged_;
    uint64_t version_ = 0;
    std::atomic<bool> stopping_{false};
};
