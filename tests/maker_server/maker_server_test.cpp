// The reference maker's server (tools/maker-server) as the program meets it: it serves its
// folder and nothing outside it, and stores the error reports the program sends in SQLite.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/error_report.h"
#include "common/http_transfer.h"
#include "tests/support/temp_env.h"

// Declared here so that posix_spawnp hands the child the test's own environment.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// tools/maker-server on a free port of 127.0.0.1, serving root and storing reports in db.
class MakerServer {
  public:
    // The port file sits beside the database, so each TempEnv gets its own file and parallel runs
    // do not read each other's port.
    MakerServer(const fs::path& root, const fs::path& db) : portFile_(db.string() + ".port") {
        // With port 0 the server picks a free port and writes it to the port file. That file is
        // the only way the test learns the address.
        std::vector<std::string> args{"python3",     NIMBRELLE_SOURCE_DIR "/tools/maker-server",
                                      "--root",      root.string(),
                                      "--port",      "0",
                                      "--port-file", portFile_.string(),
                                      "--db",        db.string()};
        std::vector<char*> argv;
        // The argv pointers point into the strings of args, so args must stay alive until
        // posix_spawnp returns.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // If the spawn fails, pid_ stays -1 and port_ stays empty, so running() is false and the
        // destructor does nothing.
        if (posix_spawnp(&pid_, "python3", nullptr, nullptr, argv.data(), environ) != 0) return;
        // Polls up to 500 times, sleeping 20 ms after each empty read, which gives about ten
        // seconds. Trailing newlines are stripped, so a file holding "41234\n" yields the port
        // "41234".
        for (int i = 0; i < 500 && port_.empty(); ++i) {
            port_ = testsupport::readFile(portFile_);
            while (!port_.empty() && port_.back() == '\n') port_.pop_back();
            if (port_.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ~MakerServer() {
        if (pid_ <= 0) return;
        // SIGTERM stops the server, and waitpid reaps it so that no zombie child outlives the
        // test.
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    bool running() const { return !port_.empty(); }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + port_ + path; }

  private:
    fs::path portFile_;
    pid_t pid_ = -1;
    std::string port_;
};

// The columns of every stored report, one row a vector.
std::vector<std::vector<std::string>> Reports(const fs::path& db, const char* columns) {
    std::vector<std::vector<std::string>> rows;
    sqlite3* store = nullptr;
    // Opens read-only, so a missing database gives no rows. sqlite3_close runs even after a failed
    // open, because a failed open can still hand back a handle, and closing a null handle is a
    // no-op.
    if (sqlite3_open_v2(db.c_str(), &store, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        // The column list is pasted into the SQL. Ordering by rowid returns reports in insertion
        // order, so rows[0] is the first report sent.
        const std::string sql = std::string("SELECT ") + columns + " FROM reports ORDER BY rowid";
        if (sqlite3_prepare_v2(store, sql.c_str(), -1, &query, nullptr) == SQLITE_OK) {
            while (sqlite3_step(query) == SQLITE_ROW) {
                std::vector<std::string>& row = rows.emplace_back();
                for (int i = 0; i < sqlite3_column_count(query); ++i) {
                    const unsigned char* text = sqlite3_column_text(query, i);
                    // A SQL NULL reads as "<null>". The empty string expected for error_code_win
                    // therefore shows the server stored empty text, not NULL.
                    row.push_back(text ? reinterpret_cast<const char*>(text) : "<null>");
                }
            }
        }
        sqlite3_finalize(query);
    }
    sqlite3_close(store);
    return rows;
}

TEST(MakerServer, ServesItsFolderAndStoresTheProgramsReports) {
    testsupport::TempEnv env;
    const fs::path site = env.root() / "site";
    const fs::path db = env.root() / "reports.sqlite";
    testsupport::writeFile(site / "skins" / "list.txt", "Aqua.zip\tA blue skin\n");
    // This file lies outside the served folder, so it must never be delivered.
    testsupport::writeFile(env.root() / "secret.txt", "secret");
    MakerServer server(site, db);
    ASSERT_TRUE(server.running());

    EXPECT_EQ(HttpGetText(server.url("/skins/list.txt"), 0), "Aqua.zip\tA blue skin\n");
    // %2e%2e is ".." percent-encoded, so this asks for the parent folder in encoded form. An empty
    // answer means nothing was served.
    EXPECT_EQ(HttpGetText(server.url("/%2e%2e/secret.txt"), 0), "");
    // A folder request gets no listing back.
    EXPECT_EQ(HttpGetText(server.url("/skins/"), 0), "");

    // Sends the program's error reports to this server.
    env.set("NIMBRELLE_REPORT_SERVER", server.url("/"));
    ReportFacts facts = GatherReportFacts(kProgramVersion);
    facts.screen = "240x400";
    ASSERT_TRUE(
        SendErrorReportAndWait(facts, "ERROR_CANT_INSTALL_SKIN", "Aqua.zip link a b&c#d\n", 2));
    ASSERT_TRUE(SendErrorReportAndWait(facts, "ERROR_GET_FORECAST_REMOTE", "", kNoWindowsError));
    const auto rows =
        Reports(db, "id, os, screen, app_ver, error_code_app, error_code_win, error_data, mno");
    ASSERT_EQ(rows.size(), 2u);
    // The id column holds the systemId gathered from the facts.
    EXPECT_EQ(rows[0], (std::vector<std::string>{facts.systemId, facts.os, "240x400",
                                                 kProgramVersion, "ERROR_CANT_INSTALL_SKIN", "2",
                                                 "Aqua.zip link a b&c#d\n", facts.mno}));
    EXPECT_EQ(rows[1][4], "ERROR_GET_FORECAST_REMOTE");
    EXPECT_EQ(rows[1][5], "");  // no Windows error code
}

}  // namespace
