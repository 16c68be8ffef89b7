/*
 * Answers the HTTP requests of a class quiz: pupils load the page's files, join with the class
 * code and send results rows, and the teacher watches and steers the session from the same
 * machine. The routes are registered once, in the constructor, and their handlers run on the
 * pool's threads against one shared ClassStore. A handler that alters what the teacher sees calls
 * changed(), which raises version_ and wakes the live connections, and each of those then sends a
 * fresh stateJson(). bind() must succeed before run(), which blocks until another thread calls
 * stop().
 */
#include "klasse/class_server.h"

#include "klasse/class_system.h"
#include "klasse/qr_code.h"
#include "quiz/results_overview.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <ctime>

using nlohmann::json;

namespace {

constexpr const char* JSON_TYPE = "application/json; charset=utf-8";

// Wall-clock seconds, the unit of the store's joined and seen columns. The rate limits take the
// steady clock instead, so setting the laptop's clock neither fills nor drains a bucket.
int64_t now() {
    return static_cast<int64_t>(std::time(nullptr));
}

void answer(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), JSON_TYPE);
}

// Refusals share one shape, an object with the reason under "fehler", so a client reads a 400, 403
// or 429 the same way.
void refuse(httplib::Response& res, int status, const std::string& why) {
    answer(res, status, json{{"fehler", why}});
}

// The JSON object of a request's body; false (answered 400) when it is none.
bool bodyObject(const httplib::Request& req, httplib::Response& res, json* body) {
    *body = json::parse(req.body, nullptr, false);
    // The last argument of parse turns exceptions off, so broken text comes back as a discarded
    // value. Valid JSON such as [1] or 5 is refused as well, because the handlers look up fields
    // by name.
    if (body->is_discarded() || !body->is_object()) {
        refuse(res, 400, "Die Anfrage ist kein JSON-Objekt.");
        return false;
    }
    return true;
}

// A missing field and one of another type both give the empty string, so handlers need no extra
// test: an empty device then fails hexId and an empty id fails rowId.
std::string textField(const json& body, const char* key) {
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool hexId(const std::string& text, size_t length) {
    return text.size() == length && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// A row's id as the page makes it: 1 to 64 letters, digits and hyphens.
bool rowId(const std::string& text) {
    return !text.empty() && text.size() <= 64 &&
           text.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz"
                                  "ABCDEFGHIJKLMNOPQRSTUVWXYZ-") == std::string::npos;
}

} // namespace

// rfind with position 0 can match only at the start, so these are prefix tests. The ::ffff: form
// is how an IPv4 client shows up on an IPv6 socket. The teacher's pages hang on this answer, so a
// wider prefix would open them to other machines.
bool isLoopback(const std::string& address) {
    return address.rfind("127.", 0) == 0 || address == "::1" ||
           address.rfind("::ffff:127.", 0) == 0;
}

// A token bucket. With rate 10 and burst 40, forty requests at one instant pass and the next is
// refused; 0.25 s later 2.5 tokens have come back, so two more pass and 0.5 stays. The lock is
// needed because handlers on several threads share the map.
bool RateLimit::allow(const std::string& key, std::chrono::steady_clock::time_point at) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (buckets_.size() > 100000) buckets_.clear(); // a flood of made-up keys forgets all
    // try_emplace leaves an existing bucket as it is. A new key starts with the full burst and so
    // skips the refill.
    auto [it, fresh] = buckets_.try_emplace(key, Bucket{burst_, at});
    Bucket& b = it->second;
    if (!fresh) {
        const double seconds = std::chrono::duration<double>(at - b.at).count();
        b.tokens = std::min(burst_, b.tokens + seconds * rate_);
        // The time moves on even if the request is refused below. What was earned up to now is
        // already in tokens, fractions included, so repeated refused tries do not lose the refill.
        b.at = at;
    }
    if (b.tokens < 1) return false;
    b.tokens -= 1;
    return true;
}

// The store must be set and outlive the server: routes() dereferences it at once and the handlers
// keep a reference to it. setup_ has to be filled before routes() runs, since the file routes are
// made from it.
ClassServer::ClassServer(ClassSetup setup)
    : setup_(std::move(setup)), http_(std::make_unique<httplib::Server>()) {
    routes();
}

// Defined here because the header only forward-declares httplib::Server, and unique_ptr needs the
// complete type to delete it.
ClassServer::~ClassServer() = default;

bool ClassServer::bind(const std::string& address, int port, std::string* problem) {
    // Every answer at once (Nagle would hold each small answer about 40 ms).
    http_->set_tcp_nodelay(true);
    // The socket type of httplib differs between platforms, so the lambda is generic and casts to
    // one integer type.
    http_->set_socket_options(
        [](auto socket) { setListenOptions(static_cast<std::uintptr_t>(socket)); });
    const size_t threads = setup_.threads;
    // httplib calls this when it starts serving and takes ownership of the pool, so the plain new
    // needs no delete here. The thread count is captured by value for that later call.
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // One request per connection: a kept-alive connection would hold a thread of the pool.
    http_->set_keep_alive_max_count(1);
    http_->set_payload_max_length(MAX_BODY_BYTES);
    http_->set_read_timeout(10);
    if (port == 0) {
        // bind_to_any_port gives a negative number on failure and a failed bind_to_port leaves
        // port_ at 0, so the one test port_ > 0 below covers both ways.
        port_ = http_->bind_to_any_port(address);
    } else if (http_->bind_to_port(address, port)) {
        port_ = port;
    }
    if (port_ > 0) {
        widenListenBacklog(port_);
        return true;
    }
    *problem = "cannot listen on " + address + ":" + std::to_string(port) +
               " (the port is taken, or the address is not this machine's)";
    return false;
}

void ClassServer::run() {
    http_->listen_after_bind();
}

// stopping_ is set before changed(), so a live connection that wakes up finds it set and ends.
// Otherwise it would send another state and wait again, holding its thread.
void ClassServer::stop() {
    stopping_ = true;
    changed(); // the teacher's live connections end
    http_->stop();
}

// The version rises under the mutex the waiters hold while they test it. Without that, the
// notification could fall between a waiter's test and its sleep, and the news would wait for the
// 15 s timeout.
void ClassServer::changed() {
    {
        std::lock_guard<std::mutex> lock(versionMutex_);
        ++version_;
    }
    versionChanged_.notify_all();
}

// Rows and pupils are two separate reads of the store, so a change between them can show in one
// and not the other until the next state is built. The rows are fetched once and then scanned for
// each pupil and each question.
std::string ClassServer::stateJson() {
    ClassStore& store = *setup_.store;
    const std::vector<ResultRow> rows = store.rows();
    const int64_t t = now();
    json pupils = json::array();
    for (const ClassPupil& p : store.pupils()) {
        int answered = 0, solved = 0;
        // Comparing names is enough because the store's rows() puts the pupil's current name in
        // each row, also after a merge.
        for (const ResultRow& r : rows)
            if (r.name == p.name) {
                ++answered;
                solved += r.solved ? 1 : 0;
            }
        pupils.push_back({{"name", p.name},
                          {"answered", answered},
                          {"solved", solved},
                          {"devices", p.devices},
                          {"silentSeconds", t - p.lastSeen}});
    }
    json questions = json::array();
    for (const auto& [question, answerText] : setup_.questions) {
        int answered = 0, solved = 0, tries = 0, seconds = 0;
        std::map<char, int> wrong;
        // Question and answer must both match, so two items with the same question text but
        // different answers are counted apart. A row that matches no item still counts for its
        // pupil and appears in the grid.
        for (const ResultRow& r : rows)
            if (r.question == question && r.answer == answerText) {
                ++answered;
                solved += r.solved ? 1 : 0;
                tries += r.tries;
                seconds += r.seconds;
                for (const char c : r.wrongEaten) ++wrong[c];
            }
        std::vector<std::pair<char, int>> common(wrong.begin(), wrong.end());
        // The map hands the letters over in character order and the stable sort keeps that order
        // among equal counts. With A 2, B 5, C 2 and D 1 the result is "BAC".
        std::stable_sort(common.begin(), common.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        std::string letters;
        for (size_t i = 0; i < common.size() && i < 3; ++i) letters += common[i].first;
        questions.push_back({{"question", question},
                             {"answer", answerText},
                             {"answered", answered},
                             {"solved", solved},
                             {"tries", tries},
                             {"seconds", seconds},
                             {"wrong", letters}});
    }
    json grid = json::array();
    for (const ResultRow& r : rows)
        grid.push_back({{"name", r.name},
                        {"question", r.question},
                        {"solved", r.solved},
                        {"reason", r.reason},
                        {"tries", r.tries}});
    return json{{"quiz", store.quiz()},
                {"code", store.code()},
                {"open", store.joiningOpen()},
                {"addresses", setup_.addresses},
                {"pupils", pupils},
                {"questions", questions},
                {"rows", grid}}
        .dump();
}

void ClassServer::routes() {
    httplib::Server& s = *http_;
    ClassStore& store = *setup_.store;
    s.set_default_headers({{"X-Content-Type-Options", "nosniff"}, {"Cache-Control", "no-store"}});
    // No request of another site's page: a page elsewhere must not join or send rows for
    // the class, nor read the teacher's data. The page's own requests name its origin.
    s.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        // A request without an Origin header, such as a plain page load, passes this test. One
        // that has it must name exactly the host and port it was sent to.
        const std::string origin = req.get_header_value("Origin");
        if (!origin.empty() && origin != "http://" + req.get_header_value("Host")) {
            refuse(res, 403, "Anfragen anderer Seiten werden nicht angenommen.");
            return httplib::Server::HandlerResponse::Handled;
        }
        // An HTML form cannot send this content type, and a script of another origin would need a
        // CORS preflight first. The prefix test lets a charset follow the type.
        if (req.method == "POST" &&
            req.get_header_value("Content-Type").rfind("application/json", 0) != 0) {
            refuse(res, 415, "Die Anfrage muss JSON sein.");
            return httplib::Server::HandlerResponse::Handled;
        }
        // The slash in the second test keeps a path like /lehrerzimmer out of the teacher's side.
        // A new teacher route must lie below /lehrer/ to be covered by this check.
        const bool teacher = req.path == "/lehrer" || req.path.rfind("/lehrer/", 0) == 0;
        if (teacher && !isLoopback(req.remote_addr)) {
            refuse(res, 403, "Die Seite der Lehrkraft gibt es nur am Rechner der Lehrkraft.");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // httplib calls this for error statuses. Refusals made by the handlers already have a body
        // and keep it.
        if (res.body.empty()) refuse(res, res.status, "Nicht gefunden.");
    });
    // The page's own files, from a fixed table: no part of an address becomes a path.
    for (const auto& [name, bytes] : setup_.files) {
        const std::string path = "/" + name;
        // The handler keeps a pointer into setup_.files instead of a copy. Map entries do not
        // move, and setup_ is declared before http_ and so destroyed after it, but the map must
        // not be changed once the routes exist.
        const std::string* content = &bytes;
        // Each size test must come before its substr: for a shorter name the subtraction would
        // wrap round and substr would throw. "a.js" has 4 characters, so it fails the .html test
        // and passes the .js one.
        const std::string type =
            name.empty() || (name.size() > 5 && name.substr(name.size() - 5) == ".html")
                ? "text/html; charset=utf-8"
            : name.size() > 3 && name.substr(name.size() - 3) == ".js"   ? "text/javascript"
            : name.size() > 5 && name.substr(name.size() - 5) == ".wasm" ? "application/wasm"
            : name.size() > 4 && name.substr(name.size() - 4) == ".png"
                ? "image/png"
                : "application/octet-stream";
        s.Get(path, [content, type](const httplib::Request&, httplib::Response& res) {
            res.set_header("Cache-Control", "no-cache");
            res.set_content(*content, type);
        });
    }
    s.Get("/klasse/info", [&store](const httplib::Request&, httplib::Response& res) {
        answer(res, 200, json{{"quiz", store.quiz()}});
    });
    s.Post("/klasse/anmelden", [this, &store](const httplib::Request& req, httplib::Response& res) {
        // There is no token yet, so the limit goes by address: 60 at once, then 20 a second. It
        // stands before the parsing so that tries with a wrong code count too.
        if (!joins_.allow(req.remote_addr, std::chrono::steady_clock::now()))
            return refuse(res, 429, "Zu viele Anfragen: bitte einen Augenblick warten.");
        json body;
        if (!bodyObject(req, res, &body)) return;
        if (textField(body, "code") != store.code())
            return refuse(res, 403, "Der Code stimmt nicht.");
        std::string name;
        if (!pupilNameOf(textField(body, "name"), &name))
            return refuse(res, 400,
                          "Ein Name hat 1 bis 20 Buchstaben (mit Ä, Ö, Ü, ß), Ziffern, "
                          "Leerzeichen oder Bindestriche.");
        const std::string device = textField(body, "device");
        if (!hexId(device, 16)) return refuse(res, 400, "Das Gerät ist nicht zu erkennen.");
        const auto same = body.find("same");
        ClassPupil pupil;
        switch (store.join(name, device, textField(body, "token"),
                           same != body.end() && same->is_boolean() && same->get<bool>(), now(),
                           &pupil)) {
        // join() has filled pupil with the entry already there, so the text shows the stored
        // spelling. "frage" marks this as a question; the same request with "same" set to true
        // then gets through.
        case JoinResult::NameTaken:
            return answer(res, 409,
                          json{{"fehler", pupil.name + " gibt es schon \u2013 bist du das?"},
                               {"frage", true}});
        case JoinResult::Closed:
            return refuse(res, 403, "Die Anmeldung ist geschlossen.");
        case JoinResult::Joined:
            break;
        }
        changed();
        answer(res, 200, json{{"token", pupil.token}, {"name", pupil.name}});
    });
    s.Post("/klasse/zeile", [this, &store](const httplib::Request& req, httplib::Response& res) {
        json body;
        if (!bodyObject(req, res, &body)) return;
        if (textField(body, "code") != store.code())
            return refuse(res, 403, "Der Code stimmt nicht.");
        const std::string token = textField(body, "token");
        // The bucket is taken before the token is looked up, so a refused request costs no
        // database query.
        if (!rows_.allow(token, std::chrono::steady_clock::now()))
            return refuse(res, 429, "Zu viele Anfragen: bitte einen Augenblick warten.");
        ClassPupil pupil;
        if (token.empty() || !store.pupilOfToken(token, now(), &pupil))
            return refuse(res, 403, "Dieses Gerät ist nicht angemeldet.");
        const std::string id = textField(body, "id"), line = textField(body, "zeile");
        std::vector<ResultRow> rows;
        std::string problem;
        // Line breaks are refused first so that the text put under the header cannot bring in a
        // second row. The row then goes through the same reader as a results file.
        if (!rowId(id) || line.find_first_of("\r\n") != std::string::npos ||
            !readResultsFile(resultsHeader() + line + "\r\n", "", &rows, &problem) ||
            rows.size() != 1)
            return refuse(res, 400, "Das ist keine Ergebniszeile.");
        // The name in the sent line is replaced by that of the token's pupil, so a device cannot
        // file rows under another name.
        rows[0].name = pupil.name;
        const RowResult stored = store.addRow(pupil, id, rows[0]);
        // A row sent twice is answered with ok as well, but with "neu" false and without waking
        // the teacher's page.
        if (stored == RowResult::Stored) changed();
        answer(res, 200, json{{"ok", true}, {"neu", stored == RowResult::Stored}});
    });
    // The teacher's side (the pre-routing handler answers it to loopback only).
    s.Get("/lehrer", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(setup_.teacherPage, "text/html; charset=utf-8");
    });
    s.Get("/lehrer/stand.json", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(stateJson(), JSON_TYPE);
    });
    s.Get("/lehrer/ergebnisse.csv", [&store](const httplib::Request&, httplib::Response& res) {
        res.set_header("Content-Disposition", "attachment; filename=\"ergebnisse.csv\"");
        res.set_content(resultsWithRows("", store.rows()), "text/csv; charset=utf-8");
    });
    s.Get("/lehrer/uebersicht.html", [&store](const httplib::Request&, httplib::Response& res) {
        std::vector<ResultRow> rows = store.rows();
        for (ResultRow& r : rows) r.file = "klasse";
        res.set_content(overviewHtml(summarise(rows), {"die Klasse im Netz"}),
                        "text/html; charset=utf-8");
    });
    s.Get("/lehrer/qr.svg", [this](const httplib::Request&, httplib::Response& res) {
        const std::string address =
            setup_.addresses.empty() ? std::string() : setup_.addresses.front();
        res.set_content(qrSvg(address + "?code=" + setup_.store->code()), "image/svg+xml");
    });
    // Server-Sent Events: the teacher's page gets the state whenever it changes (and every
    // 15 s, so that it knows the connection stands).
    s.Get("/lehrer/ereignisse", [this](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider(
            "text/event-stream",
            [this, sent = uint64_t(-1)](size_t, httplib::DataSink& sink) mutable {
                // sent starts as the largest uint64_t while version_ starts at 0, so a new
                // connection gets its first state without waiting.
                uint64_t version;
                {
                    std::unique_lock<std::mutex> lock(versionMutex_);
                    versionChanged_.wait_for(lock, std::chrono::seconds(15),
                                             [&] { return version_ != sent || stopping_.load(); });
                    // The version is copied before the state is built. A change that arrives
                    // during stateJson() leaves version_ ahead of sent, so the next call sends
                    // again instead of missing it.
                    version = version_;
                }
                if (stopping_) {
                    sink.done();
                    return false;
                }
                // Built outside the lock, so that changed() does not wait for database reads.
                // dump() without indentation puts out no line break, so one data line holds the
                // whole state, and the empty line ends the event. After a quiet 15 s this still
                // brings new silentSeconds.
                const std::string event = "data: " + stateJson() + "\n\n";
                sent = version;
                return sink.write(event.data(), event.size());
            });
    });
    s.Post("/lehrer/anmeldung",
           [this, &store](const httplib::Request& req, httplib::Response& res) {
               json body;
               if (!bodyObject(req, res, &body)) return;
               const auto open = body.find("offen");
               // Only a real JSON boolean counts; a missing field or the text "false" is refused
               // rather than taken as closing.
               if (open == body.end() || !open->is_boolean())
                   return refuse(res, 400, "offen: true oder false");
               store.setJoiningOpen(open->get<bool>());
               changed();
               answer(res, 200, json{{"ok", true}});
           });
    s.Post("/lehrer/entfernen",
           [this, &store](const httplib::Request& req, httplib::Response& res) {
               json body;
               if (!bodyObject(req, res, &body)) return;
               // The pupil's tokens go too, so the next row from one of its devices is answered
               // with 403 until it joins again.
               if (!store.removePupil(textField(body, "name")))
                   return refuse(res, 404, "Diesen Namen gibt es nicht.");
               changed();
               answer(res, 200, json{{"ok", true}});
           });
    s.Post("/lehrer/zusammenfuehren",
           [this, &store](const httplib::Request& req, httplib::Response& res) {
               json body;
               if (!bodyObject(req, res, &body)) return;
               if (!store.mergePupils(textField(body, "von"), textField(body, "nach")))
                   return refuse(res, 404, "Diese Namen gibt es nicht (oder es ist derselbe).");
               changed();
               answer(res, 200, json{{"ok", true}});
           });
}
