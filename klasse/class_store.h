// A class session's database (SQLite in WAL mode, one file per session): the class code,
// the quiz, whether joining is open, the pupils (a name with the device and token it
// joined with) and every results row a pupil's device sent, once by the row's id. What it
// confirmed stays: each change is one transaction, synchronous to the disk.
#pragma once

#include "quiz/results_file.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;

struct ClassPupil {
    int64_t id = 0;
    std::string name;
    std::string device, token;          // the device and token of the request (join, row)
    int64_t joinedAt = 0, lastSeen = 0; // seconds since 1970
    int devices = 0;                    // the devices it joined from (pupils())
};

// What a join came to.
enum class JoinResult {
    Joined,    // a new pupil, or the same device with its token again
    NameTaken, // the name is in the class already, from another device (ask "bist du das?")
    Closed,    // joining is closed and this is no pupil of the class
};

// What a sent row came to.
enum class RowResult { Stored, AlreadyStored };

class ClassStore {
  public:
    // Opens (or makes) the database at path. A new one gets a random four-digit code and
    // the quiz's name and key; an existing one keeps its own (a server started again goes
    // on with its class). False with the problem (naming the file) when it cannot be used.
    static std::unique_ptr<ClassStore> open(const std::string& path, const std::string& quiz,
                                            const std::string& key, std::string* problem);
    ~ClassStore();
    ClassStore(const ClassStore&) = delete;
    ClassStore& operator=(const ClassStore&) = delete;

    std::string code() const { return code_; }
    std::string quiz() const { return quiz_; }
    std::string key() const { return key_; }
    bool joiningOpen();
    void setJoiningOpen(bool open);

    // A pupil joins with a name (checked by the results module's rule), the device's id
    // and, from a device that joined before, its token. sameName: the pupil said "yes,
    // that is me" to a name already in the class: the pupil goes on from this device.
    JoinResult join(const std::string& name, const std::string& device, const std::string& token,
                    bool sameName, int64_t now, ClassPupil* pupil);
    // The pupil of a token (its last contact set to now); false for no pupil.
    bool pupilOfToken(const std::string& token, int64_t now, ClassPupil* pupil);
    // A results row of the pupil, by its id (a second send of the same id stores nothing).
    RowResult addRow(const ClassPupil& pupil, const std::string& rowId, const ResultRow& row);

    std::vector<ClassPupil> pupils();
    // Every row in the order it arrived, under its pupil's name.
    std::vector<ResultRow> rows();
    // The teacher's actions: a pupil taken out (with its rows), two names made one (the
    // first's rows go to the second).
    bool removePupil(const std::string& name);
    bool mergePupils(const std::string& from, const std::string& into);

  private:
    ClassStore() = default;
    bool exec(const char* sql, std::string* problem = nullptr);
    // The pupil of a token, its last contact set (the caller holds the lock).
    bool tokenPupil(const std::string& token, int64_t now, ClassPupil* pupil);
    sqlite3* db_ = nullptr;
    std::string path_, code_, quiz_, key_;
    std::mutex mutex_;
};
