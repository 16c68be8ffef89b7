// tobralux-klasse: a quiz served to a class on the school network.
//   tobralux-klasse QUIZ [--port N] [--listen ADDRESS] [--db FILE]
// QUIZ is a question file or a pack folder. Pupils open the address it prints (or scan
// its QR code) and join with the class code and their name; every answer arrives live in
// the class's database, and the teacher's page at /lehrer (on this machine only) shows
// the class.
#include "klasse/class_quiz.h"
#include "klasse/class_server.h"
#include "klasse/class_system.h"
#include "klasse/qr_code.h"
#include "klasse/teacher_page.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "platform/quit_signal.h"
#include "platform/user_folders.h"
#include "quiz/quiz_page.h"
#include "tools/klasse/class_host.h"
#include "tools/tool_options/standard_options.h"
#include "tools/tool_options/web_page_file.h"

#include <atomic>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

constexpr const char* USAGE =
    "usage: tobralux-klasse QUIZ [--port N] [--listen ADDRESS] [--db FILE]\n"
    "Serves the quiz (a question file or a pack folder) to a class on the local network:\n"
    "pupils open the address shown (or scan the QR code) on any device, enter the class\n"
    "code and their name and play; every answer arrives at once and is kept. The\n"
    "teacher's page, http://127.0.0.1:PORT/lehrer, opens on this machine only.\n"
    "  --port N        the port (default 8080)\n"
    "  --listen ADDR   listen on this address only (default: every address of the machine)\n"
    "  --db FILE       the class's database; started again on it, the class goes on\n"
    "                  (default: a new one under the user's data folder)\n"
    "  --help, --version\n"
    "Ctrl+C (or closing the window) ends it; everything sent is kept.\n";

constexpr size_t MAX_PAGE_BYTES = 64 * 1024 * 1024;
// The four-file page's parts beside its index.html; the one-file page needs none.
constexpr const char* PAGE_PARTS[] = {"tobralux.js",          "tobralux.wasm", "tobralux.data",
                                      "tobralux.webmanifest", "icon-128.png",  "icon-256.png"};

// The page pupils load, with the quiz inside, and its parts: the four-file page where the
// web build left it, else the one-file page.
bool pageFiles(const ClassQuiz& quiz, std::map<std::string, std::string>* files,
               std::string* problem) {
    std::string looked, page;
    const std::string single = findWebPageFile(QUIZ_PAGE_FILE, &looked);
    if (single.empty()) {
        *problem = "the web game's page " + std::string(QUIZ_PAGE_FILE) +
                   " is not there (make web builds it); looked in:" + looked;
        return false;
    }
    const std::string folder = utf8OfPath(pathOfUtf8(single).parent_path());
    std::string index = single;
    std::map<std::string, std::string> parts;
    bool four = true;
    for (const char* part : PAGE_PARTS) {
        std::string bytes, unread;
        if (readFileBounded(folder + "/" + part, MAX_PAGE_BYTES, &bytes, &unread))
            parts[part] = bytes;
        else if (std::string(part).rfind("tobralux.", 0) == 0 &&
                 std::string(part) != "tobralux.webmanifest")
            four = false;
    }
    if (four) index = folder + "/index.html";
    if (!readFileBounded(index, MAX_PAGE_BYTES, &page, problem)) {
        *problem = index + ": " + *problem;
        return false;
    }
    std::string withQuiz;
    if (!pageWithQuiz(page, quiz.name, quiz.files, &withQuiz, problem)) {
        *problem = index + ": " + *problem;
        return false;
    }
    // The page learns that a class server serves it (and joins the class first).
    const std::string mark = "<script type=\"application/json\" id=\"tobralux-klasse\">";
    const size_t at = withQuiz.find(mark + "</script>");
    if (at == std::string::npos) {
        *problem =
            index + ": the page has no element \"tobralux-klasse\" (an older page; make web)";
        return false;
    }
    withQuiz.insert(at + mark.size(), "{\"quiz\":" + jsonString(quiz.name) + "}");
    (*files)[""] = withQuiz;
    (*files)["index.html"] = withQuiz;
    if (four) files->insert(parts.begin(), parts.end());
    return true;
}

// Where the class's database goes without --db: a new file per session under the user's
// data folder, named by the quiz and the time.
std::string newDatabasePath(const ClassQuiz& quiz, std::string* problem) {
    const std::string folder = userDataFolder() + "/klasse";
    if (!makeFolders(folder, problem)) return {};
    char stamp[32];
    const std::time_t t = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", std::localtime(&t));
    std::string name;
    for (const char c : quiz.name)
        name += (static_cast<unsigned char>(c) >= 0x80 ||
                 std::isalnum(static_cast<unsigned char>(c)) || c == '-')
                    ? c
                    : '_';
    return folder + "/" + name + "-" + stamp + ".db";
}

bool number(const std::string& text, long low, long high, long* value) {
    if (text.empty() || text.size() > 6 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    *value = std::stol(text);
    return *value >= low && *value <= high;
}

} // namespace

int main(int argc, char** argv) {
    std::string quizPath, listen = "0.0.0.0", db;
    long port = 8080;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (answerStandardOption(a, USAGE, "tobralux-klasse")) return 0;
        if ((a == "--port" || a == "--listen" || a == "--db") && i + 1 >= argc) {
            std::fprintf(stderr, "tobralux-klasse: %s needs a value\n%s", a.c_str(), USAGE);
            return 2;
        }
        if (a == "--port") {
            if (!number(argv[++i], 0, 65535, &port)) {
                std::fprintf(stderr, "tobralux-klasse: --port %s: a port is 0 to 65535\n", argv[i]);
                return 2;
            }
        } else if (a == "--listen") {
            listen = argv[++i];
        } else if (a == "--db") {
            db = argv[++i];
        } else if (a.rfind("--", 0) == 0 || !quizPath.empty()) {
            std::fprintf(stderr, "tobralux-klasse: %s %s\n%s",
                         a.rfind("--", 0) == 0 ? "unknown option" : "one quiz only:", a.c_str(),
                         USAGE);
            return 2;
        } else {
            quizPath = a;
        }
    }
    if (quizPath.empty()) {
        std::fprintf(stderr, "tobralux-klasse: which quiz? (a question file or a pack folder)\n%s",
                     USAGE);
        // Started from the desktop's menu, in a terminal of its own: say it in German and
        // keep the window until it is read.
        if (::isatty(STDIN_FILENO) && ::isatty(STDERR_FILENO)) {
            std::fputs("\nTobralux Klasse braucht ein Quiz: eine Fragen-Datei (*.tobralux) mit der "
                       "rechten Maustaste \u00f6ffnen, \"\u00d6ffnen mit\" \u2192 Tobralux Klasse. "
                       "Enter schlie\u00dft dieses Fenster.\n",
                       stderr);
            std::getchar();
        }
        return 2;
    }
    ClassQuiz quiz;
    std::string problem;
    if (!classQuizOf(quizPath, &quiz, &problem)) {
        std::fprintf(stderr, "tobralux-klasse: %s\n", problem.c_str());
        return 1;
    }
    ClassSetup setup;
    if (!pageFiles(quiz, &setup.files, &problem)) {
        std::fprintf(stderr, "tobralux-klasse: %s\n", problem.c_str());
        return 1;
    }
    if (db.empty()) db = newDatabasePath(quiz, &problem);
    if (db.empty()) {
        std::fprintf(stderr, "tobralux-klasse: %s\n", problem.c_str());
        return 1;
    }
    std::string kind;
    const std::string dbFolder =
        utf8OfPath(std::filesystem::absolute(pathOfUtf8(db)).parent_path());
    if (onNetworkFileSystem(dbFolder, &kind)) {
        std::fprintf(stderr,
                     "tobralux-klasse: %s lies on a network drive (%s), where the class's answers "
                     "could be lost; give --db a file on this machine's own disk\n",
                     db.c_str(), kind.c_str());
        return 1;
    }
    std::unique_ptr<ClassStore> store = ClassStore::open(db, quiz.name, quiz.key, &problem);
    if (!store) {
        std::fprintf(stderr, "tobralux-klasse: %s\n", problem.c_str());
        return 1;
    }
    setup.store = store.get();
    setup.teacherPage = TEACHER_PAGE;
    setup.questions = quiz.questions;
    // Ctrl+C, the terminal's or the console's close and SIGTERM end the server after its
    // answers (a thread looks for them below).
    installQuitSignals();
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN); // a pupil gone mid-answer is not the server's end
#endif
    const std::vector<std::string> all = machineAddresses();
    std::vector<std::string> hosts;
    if (listen == "0.0.0.0")
        hosts = all;
    else
        hosts.push_back(listen);
    auto server = std::make_unique<ClassServer>(setup);
    if (!server->bind(listen, static_cast<int>(port), &problem)) {
        std::fprintf(stderr, "tobralux-klasse: %s\n", problem.c_str());
        return 1;
    }
    // The addresses name the port, known once it is bound (--port 0 takes a free one).
    port = server->port();
    for (const std::string& h : hosts)
        setup.addresses.push_back("http://" + h + ":" + std::to_string(port) + "/");
    server->setAddresses(setup.addresses);
    prepareConsole();
    std::printf("Tobralux Klasse: %s\nCode: %s\n", quiz.name.c_str(), store->code().c_str());
    for (const std::string& address : setup.addresses)
        if (address.find("//127.") == std::string::npos) std::printf("%s\n", address.c_str());
    if (!setup.addresses.empty()) {
        const std::string& first = setup.addresses.front();
        std::printf("%s", qrTerminal(first + "?code=" + store->code()).c_str());
    }
    const std::string teacher = "http://127.0.0.1:" + std::to_string(port) + "/lehrer";
    std::printf("Die Seite der Lehrkraft: %s\nDatenbank: %s\nBeenden mit Strg+C.\n",
                teacher.c_str(), db.c_str());
    std::fflush(stdout);
    std::fputs(networkPermissionNote().c_str(), stdout);
    std::fflush(stdout);
    std::atomic<bool> ended{false};
    std::thread watcher([&ended, &server] {
        while (!ended && !quitSignalled())
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        server->stop();
    });
    std::thread browser([teacher] { openTeacherPage(teacher); });
    browser.detach();
    server->run();
    // Ended by a signal, or the listener failed: the watcher ends either way.
    ended = true;
    watcher.join();
    std::printf("Beendet; alle Antworten sind in %s.\n", db.c_str());
    return 0;
}
