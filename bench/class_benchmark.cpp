// The class server under a class: N pupils (30, 100, 300) join at once, then each sends
// its rows one after another as fast as the server confirms them, each on a connection of
// its own, as the pages do. Prints answers per second and an answer's latency (median,
// p99) per class size; the server runs in this process on 127.0.0.1 with its database in
// a temporary folder (synchronous to the disk, as in a lesson).
//   class_benchmark [ROWS_PER_PUPIL]   (default 20)
#include "klasse/class_server.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <latch>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::string rowLine(int pupil, int n) {
    ResultRow r;
    r.date = "18.12.2026";
    r.time = "10:00";
    r.name = "Kind " + std::to_string(pupil);
    r.question = "Frage " + std::to_string(n % 20 + 1);
    r.answer = "EIS";
    r.solved = n % 3 != 0;
    r.tries = 1;
    r.seconds = 20 + n % 60;
    r.reason = r.solved ? REASON_SOLVED : REASON_TIME;
    const std::string line = resultsLine(r);
    return line.substr(0, line.size() - 2);
}

void classOf(int pupils, int rows) {
    std::string folder =
        (std::filesystem::temp_directory_path() / "tobralux-class-bench-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) return;
    std::string problem;
    auto store = ClassStore::open(folder + "/k.db", "bench", "0123456789abcdef", &problem);
    if (!store) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return;
    }
    ClassSetup setup;
    setup.store = store.get();
    ClassServer server(setup);
    if (!server.bind("127.0.0.1", 0, &problem)) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return;
    }
    std::thread serving([&server] { server.run(); });
    const int port = server.port();
    const std::string code = store->code();
    std::vector<std::vector<double>> latencies(pupils);
    std::vector<std::thread> threads;
    // The answers are timed from the moment the whole class has joined.
    std::latch joinedAll(pupils + 1);
    Clock::time_point started;
    for (int p = 0; p < pupils; ++p)
        threads.emplace_back([&, p] {
            httplib::Client client("127.0.0.1", port);
            char device[17];
            std::snprintf(device, sizeof device, "%016x", p + 1);
            const std::string join = nlohmann::json{
                {"code", code},
                {"name", "Kind " + std::to_string(p)},
                {"device", device}}.dump();
            // All pupils come from one address here: over its rate they join again a
            // moment later, as a pupil would press "Mitmachen" again.
            auto joined = client.Post("/klasse/anmelden", join, "application/json");
            while (joined && joined->status == 429) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                joined = client.Post("/klasse/anmelden", join, "application/json");
            }
            const bool in = joined && joined->status == 200;
            joinedAll.count_down();
            joinedAll.wait();
            if (!in) return;
            const std::string token = nlohmann::json::parse(joined->body)["token"];
            for (int n = 0; n < rows; ++n) {
                const std::string body = nlohmann::json{
                    {"code", code},
                    {"token", token},
                    {"id", "k" + std::to_string(p) + "-" + std::to_string(n)},
                    {"zeile", rowLine(p, n)}}.dump();
                const auto t = Clock::now();
                auto r = client.Post("/klasse/zeile", body, "application/json");
                // A pupil over its rate waits as the page does, and sends again.
                while (r && r->status == 429) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    r = client.Post("/klasse/zeile", body, "application/json");
                }
                if (r && r->status == 200)
                    latencies[p].push_back(
                        std::chrono::duration<double, std::milli>(Clock::now() - t).count());
            }
        });
    joinedAll.arrive_and_wait();
    started = Clock::now();
    for (std::thread& t : threads) t.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    server.stop();
    serving.join();
    std::vector<double> all;
    for (const auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    const auto at = [&](double q) {
        return all.empty() ? 0.0
                           : all[std::min(all.size() - 1, static_cast<size_t>(q * all.size()))];
    };
    std::printf("%4d pupils: %6zu answers in %5.1f s, %6.0f answers/s, latency median %5.1f ms, "
                "p99 %6.1f ms, stored %zu\n",
                pupils, all.size(), seconds, all.size() / seconds, at(0.5), at(0.99),
                store->rows().size());
    std::filesystem::remove_all(folder);
}

} // namespace

int main(int argc, char** argv) {
    const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    for (const int pupils : {30, 100, 300}) classOf(pupils, rows);
    return 0;
}
