// The class server on 127.0.0.1: a pupil joins and sends rows, the teacher's state and
// CSV hold each row once, and bad requests are refused with a 4xx, storing nothing,
// the server answering on.
#include "klasse/class_server.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <thread>

using nlohmann::json;

// Each test gets its own class database in a temporary folder, a real server running on its own
// thread and a client talking to it over HTTP, so a test sees just what a browser would. Tests
// also look straight into store_ to check what was kept.
class ClassServerTest : public ::testing::Test {
  protected:
    // The order matters: the server takes a bare pointer to the store, so the store is opened
    // first, and the client needs port(), which is known only after bind. A failed ASSERT here
    // leaves SetUp early and gtest skips the test body, but TearDown still runs.
    void SetUp() override {
        std::string problem;
        store_ = ClassStore::open((dir_ / "k.db").string(), "Wasser", "1234567890abcdef", &problem);
        ASSERT_TRUE(store_) << problem;
        ClassSetup setup;
        setup.store = store_.get();
        // The keys are paths without the leading slash, so the empty key is the page that "/"
        // answers with.
        setup.files = {{"", "<!DOCTYPE html><title>Seite</title>"}, {"tobralux.js", "// js"}};
        setup.teacherPage = "<!DOCTYPE html><title>Lehrer</title>";
        setup.questions = {{"Was ist gefrorenes Wasser?", "EIS"}, {"Welches Tier bellt?", "HUND"}};
        setup.threads = 8;
        server_ = std::make_unique<ClassServer>(setup);
        // Port 0 lets the system pick a free port, so test runs side by side don't collide.
        ASSERT_TRUE(server_->bind("127.0.0.1", 0, &problem)) << problem;
        thread_ = std::thread([this] { server_->run(); });
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
    }
    // run() holds its thread until stop(), so joining first would wait forever, and destroying a
    // thread that is still joinable ends the program. Both checks are for a SetUp that broke off:
    // server_ is null if the store didn't open, and the thread was never started if bind failed.
    void TearDown() override {
        if (server_) server_->stop();
        if (thread_.joinable()) thread_.join();
    }
    // The result is empty when no answer came at all, so it has to be tested before its status is
    // read.
    httplib::Result post(const std::string& path, const std::string& body,
                         const char* type = "application/json") {
        return client_->Post(path.c_str(), body, type);
    }
    // A results line as the page sends it.
    static std::string line(const char* question, const char* answer, bool solved) {
        ResultRow r;
        r.date = "18.12.2026";
        r.time = "10:00";
        r.name = "Lea";
        r.question = question;
        r.answer = answer;
        r.solved = solved;
        r.tries = 1;
        r.seconds = 30;
        // An unsolved row carries the wrong letter X, which the teacher's state later has to show
        // under that question.
        r.reason = solved ? REASON_SOLVED : REASON_MONSTER;
        r.wrongEaten = solved ? "" : "X";
        const std::string text = resultsLine(r);
        // The two characters that end the line are cut, because a row travels alone inside a JSON
        // string.
        return text.substr(0, text.size() - 2);
    }
    // Gives the pupil's token, or an empty string if there was no answer or any status but 200;
    // callers assert that it isn't empty before they go on.
    std::string join(const std::string& name, const std::string& device) {
        auto r = post("/klasse/anmelden",
                      json{{"code", store_->code()}, {"name", name}, {"device", device}}.dump());
        if (!r || r->status != 200) return {};
        return json::parse(r->body)["token"].get<std::string>();
    }
    // Members are destroyed from the last to the first, so the server goes before the store it
    // points to, and the store before the folder its database lies in. Keep this order.
    TempFolder dir_;
    std::unique_ptr<ClassStore> store_;
    std::unique_ptr<ClassServer> server_;
    std::thread thread_;
    std::unique_ptr<httplib::Client> client_;
};

TEST(ClassRules, OnlyTheMachineItselfIsLoopback) {
    for (const char* yes : {"127.0.0.1", "127.3.4.5", "::1", "::ffff:127.0.0.1"})
        EXPECT_TRUE(isLoopback(yes)) << yes;
    for (const char* no : {"192.168.1.23", "10.0.0.127", "::ffff:192.168.1.2", "", "1.127.0.0"})
        EXPECT_FALSE(isLoopback(no)) << no;
}

// The time is passed in, so nothing sleeps: 20 calls at one instant find a bucket of 5 and no
// refill, and 150 ms later there is room for at least one more.
TEST(ClassRules, ADeviceOverItsRateWaitsForItsBucket) {
    RateLimit limit(10, 5);
    const auto t = std::chrono::steady_clock::now();
    int allowed = 0;
    for (int i = 0; i < 20; ++i) allowed += limit.allow("a", t) ? 1 : 0;
    EXPECT_EQ(allowed, 5);
    EXPECT_TRUE(limit.allow("b", t));                                  // another device
    EXPECT_TRUE(limit.allow("a", t + std::chrono::milliseconds(150))); // refilled a little
}

TEST_F(ClassServerTest, APupilJoinsAndEveryRowArrivesOnce) {
    ASSERT_EQ(client_->Get("/")->body, "<!DOCTYPE html><title>Seite</title>");
    const std::string token = join("Lea", "aaaaaaaaaaaaaaaa");
    ASSERT_FALSE(token.empty());
    for (int i = 0; i < 2; ++i) { // the second send of each is a resend after a lost answer
        for (const auto& [id, text] :
             {std::pair{"run1-1", line("Was ist gefrorenes Wasser?", "EIS", false)},
              std::pair{"run1-2", line("Welches Tier bellt?", "HUND", true)}}) {
            auto r =
                post("/klasse/zeile",
                     json{{"code", store_->code()}, {"token", token}, {"id", id}, {"zeile", text}}
                         .dump());
            ASSERT_TRUE(r);
            EXPECT_EQ(r->status, 200) << r->body;
            // The id marks a row as known: the first pass reports it as new, the second gets 200
            // again but "neu" false. Four posts leave two rows.
            EXPECT_EQ(json::parse(r->body)["neu"].get<bool>(), i == 0);
        }
    }
    const json state = json::parse(client_->Get("/lehrer/stand.json")->body);
    EXPECT_EQ(state["quiz"], "Wasser");
    EXPECT_EQ(state["code"], store_->code());
    ASSERT_EQ(state["pupils"].size(), 1u);
    EXPECT_EQ(state["pupils"][0]["name"], "Lea");
    EXPECT_EQ(state["pupils"][0]["answered"], 2);
    EXPECT_EQ(state["pupils"][0]["solved"], 1);
    ASSERT_EQ(state["questions"].size(), 2u);
    EXPECT_EQ(state["questions"][0]["answered"], 1);
    EXPECT_EQ(state["questions"][0]["solved"], 0);
    EXPECT_EQ(state["questions"][0]["wrong"], "X");
    const std::string csv = client_->Get("/lehrer/ergebnisse.csv")->body;
    std::vector<ResultRow> rows;
    std::string problem;
    ASSERT_TRUE(readResultsFile(csv, "ergebnisse.csv", &rows, &problem)) << problem;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].reason, REASON_SOLVED);
    // A name in the class from another device asks; closed joining says so.
    auto taken = post(
        "/klasse/anmelden",
        json{{"code", store_->code()}, {"name", "LEA"}, {"device", "bbbbbbbbbbbbbbbb"}}.dump());
    // Names are compared without regard to case, and the message gives the name as it was first
    // entered.
    EXPECT_EQ(taken->status, 409);
    EXPECT_EQ(json::parse(taken->body)["fehler"], "Lea gibt es schon \u2013 bist du das?");
    EXPECT_EQ(post("/lehrer/anmeldung", R"({"offen": false})")->status, 200);
    auto closed = post(
        "/klasse/anmelden",
        json{{"code", store_->code()}, {"name", "Tom"}, {"device", "bbbbbbbbbbbbbbbb"}}.dump());
    EXPECT_EQ(closed->status, 403);
    EXPECT_EQ(json::parse(closed->body)["fehler"], "Die Anmeldung ist geschlossen.");
    // The teacher's buttons: two names made one, a pupil taken out with the rows.
    EXPECT_EQ(post("/lehrer/anmeldung", R"({"offen": true})")->status, 200);
    ASSERT_FALSE(join("Lea M", "cccccccccccccccc").empty());
    EXPECT_EQ(post("/lehrer/zusammenfuehren", R"({"von": "Lea M", "nach": "Lea"})")->status, 200);
    EXPECT_EQ(json::parse(client_->Get("/lehrer/stand.json")->body)["pupils"].size(), 1u);
    EXPECT_EQ(post("/lehrer/zusammenfuehren", R"({"von": "Niemand", "nach": "Lea"})")->status, 404);
    // Removing the pupil has to take both rows along, so the state is empty afterwards.
    EXPECT_EQ(post("/lehrer/entfernen", R"({"name": "Lea"})")->status, 200);
    const json empty = json::parse(client_->Get("/lehrer/stand.json")->body);
    EXPECT_TRUE(empty["pupils"].empty());
    EXPECT_TRUE(empty["rows"].empty());
}

TEST_F(ClassServerTest, BadRequestsAreRefusedAndStoreNothing) {
    const std::string token = join("Lea", "aaaaaaaaaaaaaaaa");
    ASSERT_FALSE(token.empty());
    const std::string code = store_->code();
    // Differs from the real code whatever that is: "0000", or "1111" should the code be "0000".
    const std::string wrongCode = code == "0000" ? "1111" : "0000";
    const std::string good = line("Welches Tier bellt?", "HUND", true);
    const auto rowBody = [&](const std::string& c, const std::string& t, const std::string& id,
                             const std::string& text) {
        return json{{"code", c}, {"token", t}, {"id", id}, {"zeile", text}}.dump();
    };
    // Apart from its one fault a row request here is valid, with a real token and a good line, so
    // the status tells which check refused it: 403 for code or token, 400 for malformed content,
    // 413 for size, 415 for the content type.
    const struct {
        const char* what;
        std::string path, body, type;
        int status;
    } cases[] = {
        {"no code", "/klasse/zeile", json{{"token", token}, {"id", "x"}, {"zeile", good}}.dump(),
         "application/json", 403},
        {"a wrong code", "/klasse/zeile", rowBody(wrongCode, token, "x1", good), "application/json",
         403},
        {"a wrong token", "/klasse/zeile", rowBody(code, "feedfeed", "x2", good),
         "application/json", 403},
        {"junk JSON", "/klasse/zeile", "{\"code\": ", "application/json", 400},
        {"JSON that is no object", "/klasse/anmelden", "[1, 2]", "application/json", 400},
        {"no results line", "/klasse/zeile", rowBody(code, token, "x3", "Name;Punkte"),
         "application/json", 400},
        {"two lines in one", "/klasse/zeile", rowBody(code, token, "x4", good + "\r\n" + good),
         "application/json", 400},
        {"an id that could be anything", "/klasse/zeile", rowBody(code, token, "../x", good),
         "application/json", 400},
        {"a 10 MB body", "/klasse/zeile", std::string(10 << 20, ' '), "application/json", 413},
        {"not JSON at all", "/klasse/anmelden", "code=1234", "application/x-www-form-urlencoded",
         415},
        {"a name outside the rule", "/klasse/anmelden",
         json{{"code", code}, {"name", "=1+1"}, {"device", "bbbbbbbbbbbbbbbb"}}.dump(),
         "application/json", 400},
        {"a device that is no id", "/klasse/anmelden",
         json{{"code", code}, {"name", "Tom"}, {"device", "../../etc"}}.dump(), "application/json",
         400},
    };
    for (const auto& c : cases) {
        auto r = post(c.path, c.body, c.type.c_str());
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->status, c.status) << c.what << ": " << r->body;
    }
    for (const char* path :
         {"/../etc/passwd", "/%2e%2e/k.db", "/k.db", "/lehrer/../k.db", "/tobralux.wasm"})
        EXPECT_EQ(client_->Get(path)->status, 404) << path;
    // Another site's page may neither send nor read.
    httplib::Headers foreign = {{"Origin", "http://boese.example"}};
    // Code, token and row are all good, so only the Origin header can cause the 403.
    EXPECT_EQ(
        client_
            ->Post("/klasse/zeile", foreign, rowBody(code, token, "x5", good), "application/json")
            ->status,
        403);
    EXPECT_EQ(client_->Get("/lehrer/stand.json", foreign)->status, 403);
    // A flood from one device: most refused (429), the server still answering.
    int refused = 0;
    // Each request has a new id, f0 to f99, so every one let through adds a row and none passes as
    // a resend.
    for (int i = 0; i < 100; ++i) {
        auto r = post("/klasse/zeile", rowBody(code, token, "f" + std::to_string(i), good));
        refused += r && r->status == 429 ? 1 : 0;
    }
    // A loose bound, since the bucket refills during the loop and a slow machine gets more
    // requests through.
    EXPECT_GT(refused, 40);
    EXPECT_EQ(client_->Get("/klasse/info")->status, 200);
    // Nothing of the refused requests was stored: only the flood's first rows, each once.
    const std::vector<ResultRow> rows = store_->rows();
    // With 60 refused, say, exactly 40 rows must be there. One more would mean a bad request above
    // had been stored, one fewer that an accepted row was lost.
    EXPECT_EQ(static_cast<int>(rows.size()), 100 - refused);
    EXPECT_EQ(store_->pupils().size(), 1u);
}

// A second server started on the port of a running one is refused: sharing the port
// would split the class between two databases.
TEST_F(ClassServerTest, ASecondServerCannotTakeTheRunningOnesPort) {
    ClassSetup setup;
    setup.store = store_.get();
    ClassServer second(setup);
    std::string problem;
    // Some systems let two sockets share a port, with SO_REUSEPORT on Linux for instance, so the
    // refusal isn't a matter of course. The message must say that the port is taken.
    EXPECT_FALSE(second.bind("127.0.0.1", server_->port(), &problem));
    EXPECT_NE(problem.find("taken"), std::string::npos) << problem;
    EXPECT_EQ(client_->Get("/klasse/info")->status, 200);
}
